// The color swatch on its own, offscreen: what it draws, when it redraws, and its context menu.
// Clipboard and drag and drop through a real window system: tst_toolbarcolorbox_x11.

#include "testmain.h"

#include "toolbarcolorbox.h"

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

class tst_ToolBarColorBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    void colorPixmap_data();
    void colorPixmap();
    void swatchFollowsWidthWhenSet();
    void contextMenu();
    void pressStaysWithTheBox();
};

namespace {

QColor pixelAt(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

} // namespace

void tst_ToolBarColorBox::construction()
{
    QWidget parent;
    ToolBarColorBox box(&parent);
    QCOMPARE(box.parentWidget(), &parent);
    QVERIFY(!box.isWindow());
    QVERIFY(!box.hasScaledContents());
    // The toolbar gives the first color; until then there is no swatch.
    QVERIFY(box.pixmap(Qt::ReturnByValue).isNull());

    const QList<QAction *> actions = box.findChildren<QAction *>();
    QCOMPARE(actions.size(), 1);
    QAction *copy = actions.first();
    QCOMPARE(copy->parent(), &box);
    QCOMPARE(copy->text(), QStringLiteral("Copy Color"));
    const QImage expected = QImage(QStringLiteral(":/qml/images/color-picker-hicontrast.png"))
                                .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!expected.isNull());
    QCOMPARE(copy->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
             expected);
}

void tst_ToolBarColorBox::colorPixmap_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("color");
    QTest::newRow("24, red") << 24 << QColor(255, 0, 0);
    QTest::newRow("28, teal") << 28 << QColor(0, 128, 128);
    QTest::newRow("40, white") << 40 << QColor(255, 255, 255);
    QTest::newRow("24, the outline's own gray") << 24 << QColor(43, 43, 43);
    QTest::newRow("7, black") << 7 << QColor(0, 0, 0);
    QTest::newRow("5, yellow") << 5 << QColor(255, 255, 0);
}

// Ring of gray (143), one-pixel outline (43) on rows and columns 1 and size - 2, the color inside.
void tst_ToolBarColorBox::colorPixmap()
{
    QFETCH(int, size);
    QFETCH(QColor, color);

    ToolBarColorBox box;
    box.setColor(color);
    const QImage image = box.colorPixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));

    const QColor ring(143, 143, 143);
    const QColor outline(43, 43, 43);
    const int last = size - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QColor expected = color;
            if (x == 0 || y == 0 || x == last || y == last)
                expected = ring;
            else if (x == 1 || y == 1 || x == last - 1 || y == last - 1)
                expected = outline;
            const QColor actual = image.pixelColor(x, y);
            if (actual != expected) {
                QFAIL(qPrintable(
                    QStringLiteral("pixel (%1, %2) is %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(actual.name(QColor::HexArgb), expected.name(QColor::HexArgb))));
            }
        }
    }
}

void tst_ToolBarColorBox::swatchFollowsWidthWhenSet()
{
    ToolBarColorBox box;
    box.resize(26, 26);
    box.setColor(Qt::red);
    QCOMPARE(box.pixmap(Qt::ReturnByValue).size(), QSize(26, 26));
    QCOMPARE(pixelAt(box.pixmap(Qt::ReturnByValue), 13, 13), QColor(Qt::red));

    // Resizing keeps the swatch as it was drawn.
    box.resize(40, 40);
    QCOMPARE(box.pixmap(Qt::ReturnByValue).size(), QSize(26, 26));
    QCOMPARE(pixelAt(box.pixmap(Qt::ReturnByValue), 13, 13), QColor(Qt::red));

    // The next color is drawn at the new width; the width, not the height, sets the size.
    box.resize(40, 30);
    box.setColor(Qt::blue);
    QCOMPARE(box.pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    QCOMPARE(pixelAt(box.pixmap(Qt::ReturnByValue), 20, 20), QColor(Qt::blue));
    QCOMPARE(pixelAt(box.pixmap(Qt::ReturnByValue), 38, 38), QColor(43, 43, 43));
}

// The menu is a window of its own (no parent) holding just "Copy Color", opened where the event
// says and gone when it closes; its entry copies the color's name.
void tst_ToolBarColorBox::contextMenu()
{
    QWidget window;
    window.resize(100, 60);
    auto *box = new ToolBarColorBox(&window);
    box->setGeometry(10, 10, 28, 28);
    box->setColor(QColor(0x12, 0xab, 0xef));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::clipboard()->setText(QStringLiteral("before"));

    QPointer<QMenu> seen;
    QList<QAction *> entries;
    QWidget *menuParent = box;
    QPoint menuPos;
    QTimer::singleShot(0, this, [&] {
        seen = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!seen)
            return;
        entries = seen->actions();
        menuParent = seen->parentWidget();
        menuPos = seen->pos();
        seen->setActiveAction(entries.value(0));
        QTest::keyClick(seen, Qt::Key_Return);
    });
    const QPoint local(5, 6);
    const QPoint global = box->mapToGlobal(local);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, global);
    QApplication::sendEvent(box, &event);

    QVERIFY2(!entries.isEmpty(), "no menu was shown");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->text(), QStringLiteral("Copy Color"));
    QCOMPARE(entries.first()->parent(), box);
    QCOMPARE(menuParent, nullptr);
    QCOMPARE(menuPos, global);
    QVERIFY(seen.isNull()); // destroyed once it returned
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#12abef"));
}

// A press on the swatch is the start of a drag, not something for the toolbar behind it.
void tst_ToolBarColorBox::pressStaysWithTheBox()
{
    ToolBarColorBox box;
    box.resize(28, 28);
    box.setColor(Qt::red);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), QPointF(4, 4),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Arrives accepted, as the window system's events do; the label would ignore it.
    QApplication::sendEvent(&box, &press);
    QVERIFY(press.isAccepted());
}

OBSERVER_TEST_MAIN(tst_ToolBarColorBox)
#include "tst_toolbarcolorbox.moc"
