// Draws the observer's icon set into a folder:  iconpainter OUTPUT_FOLDER
//
// The PNGs under resources/images are this program's output, committed so that the build needs no
// painting step. Change a drawing here, run the program into resources/images and commit both.
//
// Every picture is drawn on a 24-unit grid and scaled to its size; rims are given in device pixels
// so that they stay one or two pixels wide in the 16-pixel versions too.

#include <QtCore/qdir.h>
#include <QtCore/qtextstream.h>
#include <QtCore/qvector.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

#include <functional>

namespace {

struct Canvas
{
    QPainter &p;
    int size;
    // One device pixel in grid units.
    qreal px() const { return 24.0 / size; }
    QPen rim(const QColor &color, qreal pixels = 1.0) const
    {
        QPen pen(color, pixels * px());
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    }
};

using Painter = std::function<void(Canvas &)>;

const QColor beetleBody(0x7b, 0x8f, 0xa6);
const QColor beetleRim(0x3b, 0x4a, 0x5c);
const QColor beetleHead(0x26, 0x30, 0x3b);
const QColor leafGreen(0x43, 0xb6, 0x49);
const QColor darkGreen(0x1d, 0x66, 0x22);
const QColor signalRed(0xe2, 0x3b, 0x3b);
const QColor darkRed(0x86, 0x12, 0x12);
const QColor rimGray(0x6e, 0x6e, 0x6e);
const QColor lineGray(0x9a, 0x9a, 0x9a);
const QColor glassBlue(0xbf, 0xe4, 0xf7);
const QColor glassRim(0x5a, 0x8c, 0xa8);

// A beetle seen from above, walking towards the lower right.
void paintBeetle(Canvas &c)
{
    QPainter &p = c.p;
    p.translate(12, 12);
    p.rotate(45);
    const qreal legWidth = c.size < 20 ? 1.0 : 1.5;
    p.setPen(c.rim(beetleHead, legWidth));
    // Three legs a side, the front pair reaching forward, the hind pair back.
    const qreal legX[3] = {-5.0, -1.2, 2.4};
    const qreal legSlant[3] = {-2.2, 0.0, 2.0};
    for (int i = 0; i < 3; ++i) {
        for (int side : {-1, 1}) {
            p.drawLine(QPointF(legX[i], side * 3.5),
                       QPointF(legX[i] + legSlant[i], side * (c.size < 20 ? 9.0 : 8.6)));
        }
    }
    // Feelers.
    p.drawLine(QPointF(7.5, -1.2), QPointF(10.0, -3.8));
    p.drawLine(QPointF(7.5, 1.2), QPointF(10.0, 3.8));

    p.setPen(c.rim(beetleRim));
    p.setBrush(beetleBody);
    p.drawEllipse(QPointF(-1.6, 0), 7.0, 5.4);
    // The seam between the wing cases.
    p.drawLine(QPointF(-8.0, 0), QPointF(2.5, 0));
    p.setBrush(beetleHead);
    p.setPen(c.rim(beetleHead));
    p.drawEllipse(QPointF(6.0, 0), 2.9, 2.9);
}

void paintPlay(Canvas &c)
{
    c.p.setPen(c.rim(darkGreen, c.size < 20 ? 1.0 : 1.5));
    c.p.setBrush(leafGreen);
    c.p.drawPolygon(QPolygonF({QPointF(6.5, 4), QPointF(20, 12), QPointF(6.5, 20)}));
}

// Bars set on whole pixels: a blurred edge reads as a shadow at these sizes.
void paintPause(Canvas &c)
{
    QPainter &p = c.p;
    p.resetTransform();
    p.setPen(QPen(darkRed, 1.0));
    p.setBrush(signalRed);
    const bool small = c.size < 20;
    const int top = small ? 2 : 4;
    const int height = small ? 12 : 16;
    const int width = small ? 4 : 6;
    const int lefts[2] = {small ? 3 : 5, small ? 9 : 13};
    for (int left : lefts)
        p.drawRect(QRectF(left + 0.5, top + 0.5, width - 1, height - 1));
}

void paintPointer(Canvas &c)
{
    const QPolygonF arrow({QPointF(5, 2.5), QPointF(5, 19), QPointF(9, 15.2), QPointF(12, 21.5),
                           QPointF(15, 20.2), QPointF(12.2, 14), QPointF(17.5, 14)});
    c.p.setPen(c.rim(rimGray, c.size < 20 ? 1.0 : 1.5));
    c.p.setBrush(Qt::white);
    c.p.drawPolygon(arrow);
}

// Dashes set pixel by pixel, so that they stay crisp at both sizes.
void paintMarquee(Canvas &c)
{
    QPainter &p = c.p;
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor dash(0xb4, 0xb4, 0xb4);
    const bool small = c.size < 20;
    const int first = small ? 2 : 3;
    const int last = c.size - 1 - first;
    const int thick = small ? 1 : 2;
    const int on = small ? 2 : 3;
    const int period = on + 2;
    for (int t = first; t <= last; ++t) {
        if ((t - first) % period >= on && t != last)
            continue;
        p.fillRect(QRect(t, first, 1, thick), dash);
        p.fillRect(QRect(t, last - thick + 1, 1, thick), dash);
        p.fillRect(QRect(first, t, thick, 1), dash);
        p.fillRect(QRect(last - thick + 1, t, thick, 1), dash);
    }
}

void paintMagnifier(Canvas &c)
{
    QPainter &p = c.p;
    QPen handle(Qt::black, 4.0);
    handle.setCapStyle(Qt::RoundCap);
    p.setPen(handle);
    p.drawLine(QPointF(15, 15), QPointF(20, 20));
    p.setPen(c.rim(Qt::black, 2.0 * c.size / 24.0 + (c.size < 20 ? 0.4 : 0.0)));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
}

struct Dropper
{
    QColor bulb;
    QColor band;
    QColor barrel;
    QColor tip;
    QColor tipRim;
};

// An eyedropper lying from the lower left (glass tip) to the upper right (bulb).
void paintDropper(Canvas &c, const Dropper &d)
{
    QPainter &p = c.p;
    p.translate(12, 12);
    p.rotate(-45);
    const qreal rimWidth = c.size < 20 ? 1.0 : 1.2;

    // Glass tip, tapering to the point.
    p.setPen(c.rim(d.tipRim, rimWidth));
    p.setBrush(d.tip);
    p.drawPolygon(QPolygonF({QPointF(-12, 0), QPointF(-6, -2.0), QPointF(-6, 2.0)}));
    // Barrel.
    p.setPen(c.rim(rimGray, rimWidth));
    p.setBrush(d.barrel);
    p.drawRect(QRectF(-6.5, -2.4, 9.5, 4.8));
    // Bulb.
    p.setPen(c.rim(d.bulb.darker(160), rimWidth));
    p.setBrush(d.bulb);
    p.drawRoundedRect(QRectF(4.0, -3.6, 7.5, 7.2), 3.2, 3.2);
    // The band that holds bulb and barrel together.
    p.setPen(Qt::NoPen);
    p.setBrush(d.band);
    p.drawRect(QRectF(2.6, -4.0, 2.4, 8.0));
}

enum class Flow { Into, OutOf };

// A page with lines of text, and a green arrow going into it or coming out of it.
void paintPage(Canvas &c, Flow flow)
{
    QPainter &p = c.p;
    const bool small = c.size < 20;
    const QRectF page = flow == Flow::Into ? QRectF(10.5, 2.5, 11, 19) : QRectF(2.5, 2.5, 11, 19);
    p.setPen(c.rim(rimGray));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(c.rim(lineGray, small ? 1.0 : 1.3));
    const qreal step = small ? 4.5 : 3.0;
    for (qreal y = page.top() + (small ? 4.0 : 3.5); y < page.bottom() - 2.0; y += step)
        p.drawLine(QPointF(page.left() + 2.4, y), QPointF(page.right() - 2.4, y));

    // The arrow: a shaft and a head, pointing right.
    const qreal tipX = flow == Flow::Into ? 16.5 : 23.0;
    const qreal tailX = flow == Flow::Into ? 1.0 : 8.0;
    const qreal headX = tipX - 6.5;
    const qreal shaft = small ? 2.4 : 2.2;
    QPolygonF arrow({QPointF(tailX, 12 - shaft), QPointF(headX, 12 - shaft), QPointF(headX, 5.5),
                     QPointF(tipX, 12), QPointF(headX, 18.5), QPointF(headX, 12 + shaft),
                     QPointF(tailX, 12 + shaft)});
    p.setPen(c.rim(darkGreen, small ? 1.0 : 1.2));
    p.setBrush(leafGreen);
    p.drawPolygon(arrow);
}

void paintResizeHandle(Canvas &c)
{
    QPainter &p = c.p;
    p.resetTransform();
    QPen pen(QColor(0x12, 0x3f, 0x7a), 1.0);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(QColor(0x4a, 0x90, 0xe2));
    p.drawPolygon(
        QPolygonF({QPointF(3.5, 0.5), QPointF(6.5, 3.5), QPointF(3.5, 6.5), QPointF(0.5, 3.5)}));
}

struct Icon
{
    const char *file;
    int size;
    Painter paint;
};

QImage render(const Icon &icon)
{
    QImage image(icon.size, icon.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(icon.size / 24.0, icon.size / 24.0);
    Canvas canvas {painter, icon.size};
    icon.paint(canvas);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: iconpainter OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        err << "iconpainter: no such folder: " << out.path() << '\n';
        return 1;
    }

    const Dropper plain {QColor(0xcc, 0xcc, 0xcc), QColor(0x3a, 0x3a, 0x3a), Qt::white, glassBlue,
                         glassRim};
    const Dropper black {QColor(0x1c, 0x1c, 0x1c), QColor(0x55, 0x55, 0x55), Qt::white, Qt::white,
                         rimGray};
    const Dropper contrast {QColor(0x8a, 0x74, 0x5e), QColor(0x3b, 0x2e, 0x22), Qt::white,
                            glassBlue, glassRim};
    const auto into = [](Canvas &c) { paintPage(c, Flow::Into); };
    const auto outOf = [](Canvas &c) { paintPage(c, Flow::OutOf); };

    const QVector<Icon> icons = {
        {"observermode-24.png", 24, paintBeetle},
        {"play-24.png", 24, paintPlay},
        {"pause-24.png", 24, paintPause},
        {"select-24.png", 24, paintPointer},
        {"select-marquee-24.png", 24, paintMarquee},
        {"zoom-24.png", 24, paintMagnifier},
        {"color-picker-24.png", 24, [&](Canvas &c) { paintDropper(c, plain); }},
        {"to-qml-24.png", 24, into},
        {"from-qml-24.png", 24, outOf},
        {"color-picker-hicontrast.png", 16, [&](Canvas &c) { paintDropper(c, contrast); }},
        {"observermode.png", 16, paintBeetle},
        {"play.png", 16, paintPlay},
        {"pause.png", 16, paintPause},
        {"select.png", 16, paintPointer},
        {"select-marquee.png", 16, paintMarquee},
        {"zoom.png", 16, paintMagnifier},
        {"color-picker.png", 16, [&](Canvas &c) { paintDropper(c, black); }},
        {"to-qml.png", 16, into},
        {"from-qml.png", 16, outOf},
        {"resize_handle.png", 7, paintResizeHandle},
    };

    int failures = 0;
    for (const Icon &icon : icons) {
        const QString path = out.filePath(QString::fromLatin1(icon.file));
        QImageWriter writer(path, "png");
        if (!writer.write(render(icon))) {
            err << "iconpainter: cannot write " << path << ": " << writer.errorString() << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
