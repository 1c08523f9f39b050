/*
 * Draws a picture as a grid of nine parts, with border widths and tile modes set as properties or
 * read from a .sci file. load() either loads the source itself or lets readGridFile() parse the
 * .sci file first and then loads the picture it names. paint() fits the borders to the picture and
 * to the item before it draws. A change of border or tile mode only repaints and loads nothing
 * again.
 */
#include "qdeclarativeborderimage.h"
#include "qdeclarativescalegrid.h"

#include <QtCore/qfile.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qdrawutil.h>

namespace {

// Takes a mode with or without its prefix, so "BorderImage.Round" and "Round" mean the same. The
// match is case-sensitive, and an unknown word returns false and leaves *mode untouched.
bool parseTileMode(QString value, QDeclarativeBorderImage::TileMode *mode)
{
    if (value.startsWith(QLatin1String("BorderImage.")))
        value = value.mid(int(sizeof("BorderImage.")) - 1);
    if (value == QLatin1String("Stretch"))
        *mode = QDeclarativeBorderImage::Stretch;
    else if (value == QLatin1String("Repeat"))
        *mode = QDeclarativeBorderImage::Repeat;
    else if (value == QLatin1String("Round"))
        *mode = QDeclarativeBorderImage::Round;
    else
        return false;
    return true;
}

// The border widths fitted into `size`: two opposite borders never overlap.
QMargins fitted(const QMargins &margins, const QSize &size)
{
    QMargins m = margins;
    if (m.left() + m.right() > size.width()) {
        // The first border is scaled and cut to a whole number, and the second gets what is left,
        // so the two fill the size exactly. Borders of 20 and 20 in a width of 25 give a factor of
        // 0.625, hence 12 and 13.
        const qreal f = qreal(size.width()) / (m.left() + m.right());
        m.setLeft(int(m.left() * f));
        m.setRight(size.width() - m.left());
    }
    if (m.top() + m.bottom() > size.height()) {
        const qreal f = qreal(size.height()) / (m.top() + m.bottom());
        m.setTop(int(m.top() * f));
        m.setBottom(size.height() - m.top());
    }
    return m;
}

} // namespace

QDeclarativeBorderImage::QDeclarativeBorderImage(QDeclarativeItem *parent)
    : QDeclarativeImageBase(parent), m_border(new QDeclarativeScaleGrid(this))
{
    connect(m_border, &QDeclarativeScaleGrid::borderChanged, this, [this] { update(); });
}

QDeclarativeBorderImage::~QDeclarativeBorderImage() = default;

QDeclarativeScaleGrid *QDeclarativeBorderImage::border() const
{
    return m_border;
}

QDeclarativeBorderImage::TileMode QDeclarativeBorderImage::horizontalTileMode() const
{
    return m_horizontalTileMode;
}

void QDeclarativeBorderImage::setHorizontalTileMode(TileMode mode)
{
    if (m_horizontalTileMode == mode)
        return;
    m_horizontalTileMode = mode;
    update();
    Q_EMIT horizontalTileModeChanged();
}

QDeclarativeBorderImage::TileMode QDeclarativeBorderImage::verticalTileMode() const
{
    return m_verticalTileMode;
}

void QDeclarativeBorderImage::setVerticalTileMode(TileMode mode)
{
    if (m_verticalTileMode == mode)
        return;
    m_verticalTileMode = mode;
    update();
    Q_EMIT verticalTileModeChanged();
}

void QDeclarativeBorderImage::load()
{
    const QUrl url = source();
    // Only the path is tested, so a query after the file name does not matter, and neither does
    // ".SCI" in capitals.
    if (!url.path().endsWith(QLatin1String(".sci"), Qt::CaseInsensitive)) {
        loadFile(url);
        return;
    }
    QUrl picture;
    QString error;
    if (!readGridFile(url, &picture, &error)) {
        finish(QPixmap(), error);
        return;
    }
    loadFile(picture);
}

// A .sci file: one "name: value" a line, for border.left/top/right/bottom, horizontalTileMode,
// verticalTileMode and source (relative to the .sci file, quotes optional).
bool QDeclarativeBorderImage::readGridFile(const QUrl &url, QUrl *picture, QString *error)
{
    // A URL without a local path gives an empty file name and ends in the same error as a file
    // that cannot be opened.
    QFile file(localPath(url));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = tr("Cannot open: %1").arg(url.toString());
        return false;
    }
    // Parsing works on copies of the present settings: what the file does not mention stays as it
    // is, and a bad line further down leaves the item unchanged.
    QMargins margins = m_border->margins();
    TileMode horizontal = m_horizontalTileMode;
    TileMode vertical = m_verticalTileMode;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first colon splits the line, so the value may contain more of them. Without a colon
        // the index is -1, and both parts hold the whole line until the check on `colon` below
        // rejects it.
        const int colon = line.indexOf(QLatin1Char(':'));
        const QString name = line.left(colon).trimmed();
        QString value = line.mid(colon + 1).trimmed();
        // The length check keeps a single quote character from counting as both the opening and
        // the closing one.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"'))
            && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        bool ok = colon > 0;
        if (ok && name.startsWith(QLatin1String("border."))) {
            // A value that is not a whole number clears `ok`, which rejects the line even if the
            // name is known.
            const int n = value.toInt(&ok);
            if (name == QLatin1String("border.left"))
                margins.setLeft(n);
            else if (name == QLatin1String("border.top"))
                margins.setTop(n);
            else if (name == QLatin1String("border.right"))
                margins.setRight(n);
            else if (name == QLatin1String("border.bottom"))
                margins.setBottom(n);
            else
                ok = false;
        } else if (ok && name == QLatin1String("horizontalTileMode")) {
            ok = parseTileMode(value, &horizontal);
        } else if (ok && name == QLatin1String("verticalTileMode")) {
            ok = parseTileMode(value, &vertical);
        } else if (ok && name == QLatin1String("source")) {
            *picture = url.resolved(QUrl(value));
        } else {
            // An unknown name is an error like a bad value, and the first such line ends the
            // reading.
            ok = false;
        }
        if (!ok) {
            *error = tr("%1:%2: cannot read \"%3\"").arg(url.toString()).arg(lineNumber).arg(line);
            return false;
        }
    }
    if (picture->isEmpty()) {
        *error = tr("%1: no source given").arg(url.toString());
        return false;
    }
    // Reached only when the whole file was accepted. The setters announce the new tile modes,
    // which replace those set on the item before.
    m_border->setMargins(margins);
    setHorizontalTileMode(horizontal);
    setVerticalTileMode(vertical);
    return true;
}

void QDeclarativeBorderImage::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap pix = pixmap();
    const QSize size(qRound(width()), qRound(height()));
    if (pix.isNull() || size.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    // The origin moves to the right edge and x then runs leftwards: in an item 100 wide, x = 10 is
    // drawn at 90. The translation has to come before the flip.
    if (mirror()) {
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    // The borders are first limited to the picture and the result then to the item, so corners
    // keep their size as long as the item has room. Borders of 20 and 20 on a picture 30 wide
    // become 15 and 15, and in an item 15 wide they are drawn 7 and 8 wide.
    const QMargins source = fitted(m_border->margins(), pix.size());
    const QMargins target = fitted(source, size);
    // The casts hold because TileMode takes its values from Qt::TileRule.
    qDrawBorderPixmap(
        painter, QRect(QPoint(0, 0), size), target, pix, pix.rect(), source,
        QTileRules(Qt::TileRule(m_horizontalTileMode), Qt::TileRule(m_verticalTileMode)));
    painter->restore();
}
