#ifndef QDECLARATIVETEXTLAYOUT_P_H
#define QDECLARATIVETEXTLAYOUT_P_H

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtGui/qfont.h>
#include <QtGui/qtextoption.h>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

// Lays out plain text for a Text item: one paragraph a line of the text, wrapped at a width,
// cut to a number of lines and elided where it does not fit. Lines sit at x 0 in the rectangle
// the text takes; the item aligns each of them when it paints.
class QDeclarativeTextLayout
{
public:
    struct Options
    {
        QFont font;
        QTextOption::WrapMode wrapMode = QTextOption::NoWrap;
        qreal width = -1; // where lines wrap and elide; negative: nowhere
        qreal height = -1; // how many wrapped lines fit before the last is elided; negative: all
        int maximumLineCount = -1; // negative: no limit
        Qt::TextElideMode elide = Qt::ElideNone;
        bool justify = false;
        qreal lineHeight = 1; // a factor of the font's, or pixels with fixedLineHeight
        bool fixedLineHeight = false;
    };

    QDeclarativeTextLayout();
    ~QDeclarativeTextLayout();

    void layout(const QString &text, const Options &options);

    // The rectangle the lines take: as wide as the widest.
    QSizeF size() const { return m_size; }
    int lineCount() const { return m_lineCount; }
    // Lines were left out (maximumLineCount, height) or shortened (elide).
    bool truncated() const { return m_truncated; }
    qreal firstAscent() const { return m_firstAscent; }

    // The natural width of each line, top to bottom, for the item to align them.
    QList<qreal> lineWidths() const;
    // Draws every line moved by `xOffsets` (one an line) and `origin`.
    void draw(QPainter *painter, const QPointF &origin, const QList<qreal> &xOffsets) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    QSizeF m_size;
    int m_lineCount = 0;
    bool m_truncated = false;
    qreal m_firstAscent = 0;
};

#endif // QDECLARATIVETEXTLAYOUT_P_H
