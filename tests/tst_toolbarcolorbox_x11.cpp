// The color swatch under a real X server: its drag starts only past 20 pixels from the press, once
// per press, carrying the color's name and a 24 x 24 image; "Copy Color" puts the name on the
// clipboard. Once each, the mouse and keys come from the X server through xdotool, as a person's.

#include "testmain.h"

#include "common/xdotool.h"

#include "toolbarcolorbox.h"

#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qthread.h>
#include <QtCore/qtimer.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qdrag.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenu.h>

// A place to drop text on, remembering what it got.
class DropTarget : public QLabel
{
    Q_OBJECT
public:
    DropTarget()
    {
        setAcceptDrops(true);
        setMinimumSize(120, 80);
        setText(QStringLiteral("drop here"));
    }

    QStringList dropped;
    QList<QObject *> sources;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        dropped << event->mimeData()->text();
        sources << event->source();
        event->acceptProposedAction();
    }
};

// What a running drag looked like. Watches from inside the drag's own event loop and ends the
// drag there, so that synthetic gestures need no mouse button to be released.
class DragWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DragWatcher(QWidget *source) : source(source) { }

    struct Seen
    {
        QString text;
        QSize imageSize;
        Qt::DropActions actions;
    };
    QList<Seen> drags;

    // Sends the event to the swatch; a drag it starts is recorded and cancelled.
    void send(QEvent *event)
    {
        const int level = QThread::currentThread()->loopLevel();
        QTimer::singleShot(0, this, [this, level] {
            QDrag *drag = source->findChild<QDrag *>();
            if (!drag || QThread::currentThread()->loopLevel() <= level)
                return;
            drags.append(
                {drag->mimeData()->text(), drag->pixmap().size(), drag->supportedActions()});
            QDrag::cancel();
        });
        QApplication::sendEvent(source, event);
        // The watch that found no drag runs here; an ended drag's object is deleted here.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QWidget *source;
};

class tst_ToolBarColorBoxX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dragThreshold_data();
    void dragThreshold();
    void oneDragPerPress();
    void dragImage_data();
    void dragImage();
    void dragByMouseOntoATarget();
    void copyColorFromTheMenu();

private:
    void press(DragWatcher &watcher, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton);
    void move(DragWatcher &watcher, const QPoint &pos, Qt::MouseButtons buttons);

    QWidget *window = nullptr;
    ToolBarColorBox *box = nullptr;
    DropTarget *target = nullptr;
};

void tst_ToolBarColorBoxX11::initTestCase()
{
    XDOTOOL_REQUIRED();
}

void tst_ToolBarColorBoxX11::init()
{
    window = new QWidget;
    window->setWindowTitle(
        QStringLiteral("tst_toolbarcolorbox_x11 %1").arg(QCoreApplication::applicationPid()));
    auto *layout = new QHBoxLayout(window);
    box = new ToolBarColorBox;
    box->setFixedSize(28, 28);
    target = new DropTarget;
    layout->addWidget(box);
    layout->addSpacing(60);
    layout->addWidget(target);
    window->move(100, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    box->setColor(QColor(255, 0, 0));
}

void tst_ToolBarColorBoxX11::cleanup()
{
    delete window;
    window = nullptr;
    box = nullptr;
    target = nullptr;
}

void tst_ToolBarColorBoxX11::press(DragWatcher &watcher, const QPoint &pos, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, pos, box->mapTo(window, pos), box->mapToGlobal(pos),
                      button, button, Qt::NoModifier);
    watcher.send(&event);
}

void tst_ToolBarColorBoxX11::move(DragWatcher &watcher, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, pos, box->mapTo(window, pos), box->mapToGlobal(pos),
                      Qt::NoButton, buttons, Qt::NoModifier);
    watcher.send(&event);
}

void tst_ToolBarColorBoxX11::dragThreshold_data()
{
    QTest::addColumn<QPoint>("offset"); // from the press point
    QTest::addColumn<int>("buttons"); // held during the move
    QTest::addColumn<bool>("drags");

    const int left = Qt::LeftButton;
    QTest::newRow("19 to the right") << QPoint(19, 0) << left << false;
    QTest::newRow("exactly 20 to the right") << QPoint(20, 0) << left << false;
    QTest::newRow("21 to the right") << QPoint(21, 0) << left << true;
    QTest::newRow("exactly 20 up") << QPoint(0, -20) << left << false;
    QTest::newRow("21 up") << QPoint(0, -21) << left << true;
    QTest::newRow("20 to the left") << QPoint(-20, 0) << left << false;
    QTest::newRow("10 right and 10 down: Manhattan 20") << QPoint(10, 10) << left << false;
    QTest::newRow("11 right and 10 down: Manhattan 21") << QPoint(11, 10) << left << true;
    QTest::newRow("15 left and 15 up: Manhattan 30, straight line 21")
        << QPoint(-15, -15) << left << true;
    QTest::newRow("right button only") << QPoint(60, 0) << int(Qt::RightButton) << false;
    QTest::newRow("middle button only") << QPoint(60, 0) << int(Qt::MiddleButton) << false;
    QTest::newRow("no button") << QPoint(60, 0) << int(Qt::NoButton) << false;
    QTest::newRow("left with right")
        << QPoint(60, 0) << int(Qt::LeftButton | Qt::RightButton) << true;
}

void tst_ToolBarColorBoxX11::dragThreshold()
{
    QFETCH(QPoint, offset);
    QFETCH(int, buttons);
    QFETCH(bool, drags);

    DragWatcher watcher(box);
    const QPoint start(14, 14);
    press(watcher, start);
    move(watcher, start + offset, Qt::MouseButtons(buttons));
    QCOMPARE(watcher.drags.size(), drags ? 1 : 0);
}

// A long gesture starts one drag; after it the moves with the button still held start nothing
// until the next press.
void tst_ToolBarColorBoxX11::oneDragPerPress()
{
    DragWatcher watcher(box);
    press(watcher, QPoint(4, 4));
    for (int x = 8; x <= 120; x += 8)
        move(watcher, QPoint(x, 4), Qt::LeftButton);
    QCOMPARE(watcher.drags.size(), 1);
    QCOMPARE(watcher.drags.first().text, QStringLiteral("#ff0000"));
    QCOMPARE(watcher.drags.first().actions, Qt::DropActions(Qt::MoveAction));

    // A press of another button also starts over.
    press(watcher, QPoint(4, 4), Qt::RightButton);
    move(watcher, QPoint(60, 4), Qt::LeftButton);
    QCOMPARE(watcher.drags.size(), 2);

    box->setColor(QColor(0, 0x80, 0xff));
    press(watcher, QPoint(4, 4));
    move(watcher, QPoint(4, 40), Qt::LeftButton);
    move(watcher, QPoint(4, 80), Qt::LeftButton);
    QCOMPARE(watcher.drags.size(), 3);
    QCOMPARE(watcher.drags.last().text, QStringLiteral("#0080ff"));
}

void tst_ToolBarColorBoxX11::dragImage_data()
{
    QTest::addColumn<QSize>("boxSize");
    QTest::newRow("smallest") << QSize(24, 24);
    QTest::newRow("largest on the toolbar") << QSize(28, 28);
    QTest::newRow("large") << QSize(64, 40);
}

void tst_ToolBarColorBoxX11::dragImage()
{
    QFETCH(QSize, boxSize);
    box->setFixedSize(boxSize);
    box->setColor(Qt::green);
    QCOMPARE(box->pixmap(Qt::ReturnByValue).width(), boxSize.width());

    DragWatcher watcher(box);
    press(watcher, QPoint(2, 2));
    move(watcher, QPoint(40, 2), Qt::LeftButton);
    QCOMPARE(watcher.drags.size(), 1);
    QCOMPARE(watcher.drags.first().imageSize, QSize(24, 24));
    QCOMPARE(watcher.drags.first().text, QStringLiteral("#00ff00"));
}

// The whole gesture from the X server: press on the swatch, drag across, release on the target.
void tst_ToolBarColorBoxX11::dragByMouseOntoATarget()
{
    const QPoint from = box->mapToGlobal(QPoint(14, 14));
    const QPoint to = target->mapToGlobal(target->rect().center());
    QStringList gesture = {QStringLiteral("mousemove"), QString::number(from.x()),
                           QString::number(from.y()), QStringLiteral("mousedown"),
                           QStringLiteral("1")};
    // Small steps, as a hand moves: the first ones stay inside the distance that starts a drag.
    for (int step = 1; step <= 12; ++step) {
        const QPoint at = from + (to - from) * step / 12;
        gesture << QStringLiteral("mousemove") << QString::number(at.x())
                << QString::number(at.y());
    }
    gesture << QStringLiteral("mouseup") << QStringLiteral("1");

    QProcess hand;
    hand.start(XdoTool::program(), gesture);
    QVERIFY(hand.waitForStarted());
    QTRY_COMPARE(target->dropped, QStringList({QStringLiteral("#ff0000")}));
    QCOMPARE(target->sources, QList<QObject *>({box}));
    QTRY_COMPARE(hand.state(), QProcess::NotRunning);
    QCOMPARE(hand.exitCode(), 0);

    // Moving on without a button starts nothing more.
    QVERIFY(XdoTool::run(
        {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}));
    QCoreApplication::processEvents();
    QCOMPARE(target->dropped.size(), 1);
}

// A right click opens the menu, the keyboard chooses "Copy Color": the clipboard holds the name.
void tst_ToolBarColorBoxX11::copyColorFromTheMenu()
{
    QApplication::clipboard()->setText(QStringLiteral("nothing yet"));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("nothing yet"));

    QPointer<QMenu> menu;
    QStringList entries;
    QProcess keys;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible())
            return;
        watch.stop();
        menu = popup;
        const QList<QAction *> actions = popup->actions();
        for (QAction *action : actions)
            entries << action->text();
        keys.start(XdoTool::program(),
                   {QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    });
    watch.start();

    const QPoint at = box->mapToGlobal(QPoint(14, 14));
    QVERIFY(XdoTool::run({QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("#ff0000"));
    QCOMPARE(entries, QStringList({QStringLiteral("Copy Color")}));
    QTRY_VERIFY(menu.isNull());
    QTRY_COMPARE(keys.state(), QProcess::NotRunning);
}

OBSERVER_TEST_MAIN(tst_ToolBarColorBoxX11)
#include "tst_toolbarcolorbox_x11.moc"
