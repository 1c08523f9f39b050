// The selection tool with input from the window system: xdotool clicks with modifiers, drags a
// marquee, turns the wheel and picks from the items menu in a real window under X, and picks in a
// view the user has zoomed with the zoom tool's keys.

#include "testmain.h"

#include "common/xdotool.h"

#include "common/selectiontestsupport.h"

#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtWidgets/qmenu.h>

using namespace SelectionTest;

class tst_LiveSelectionToolX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void clickWithModifiers();
    void marqueeDrag();
    void wheelTurns();
    void itemsMenuByKey();
    void picksInZoomedView();

private:
    // Runs xdotool with the arguments; "W" stands for the view's window id.
    bool xdotool(const QStringList &arguments);

    SelectionScene *scene = nullptr;
};

void tst_LiveSelectionToolX11::initTestCase()
{
    XDOTOOL_REQUIRED();
}

void tst_LiveSelectionToolX11::init()
{
    scene = new SelectionScene;
    // The real clock: gestures from the window system take the time they take.
    scene->tool()->setClock(nullptr);
    scene->view.setWindowTitle(
        QStringLiteral("tst_liveselectiontool_x11 %1").arg(QCoreApplication::applicationPid()));
    scene->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene->view));
    // The pointer starts off the window, so that every test's first move is a real one.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("150"), QStringLiteral("400")}));
    QCoreApplication::processEvents();
    scene->takeSent();
}

void tst_LiveSelectionToolX11::cleanup()
{
    delete scene;
    scene = nullptr;
}

bool tst_LiveSelectionToolX11::xdotool(const QStringList &arguments)
{
    return XdoTool::run(arguments, scene->view.winId());
}

void tst_LiveSelectionToolX11::clickWithModifiers()
{
    const QString w = QStringLiteral("W");
    // a is on top at (50, 50), the lone item at (200, 180).
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("50"),
                 QStringLiteral("50"), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(scene->selected(), names({"a"}));

    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                     QStringLiteral("200"), QStringLiteral("180"), QStringLiteral("keydown"),
                     QStringLiteral("shift"), QStringLiteral("click"), QStringLiteral("1"),
                     QStringLiteral("keyup"), QStringLiteral("shift")}));
    QTRY_COMPARE(scene->selected(), names({"a", "lone"}));

    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                     QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("keydown"),
                     QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                     QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QTRY_COMPARE(scene->selected(), names({"lone"}));
    QCOMPARE(scene->reportedSelection(), names({"lone"}));
}

void tst_LiveSelectionToolX11::marqueeDrag()
{
    scene->d->_q_changeToMarqueeSelectTool();
    const QString w = QStringLiteral("W");
    // From the empty background up over the stacked items; the release finishes it whatever
    // the time the drag took.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                     QStringLiteral("60"), QStringLiteral("200"), QStringLiteral("mousedown"),
                     QStringLiteral("1"), QStringLiteral("mousemove"), QStringLiteral("--window"),
                     w, QStringLiteral("80"), QStringLiteral("150"), QStringLiteral("mousemove"),
                     QStringLiteral("--window"), w, QStringLiteral("45"), QStringLiteral("45"),
                     QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_COMPARE(scene->selected(), names({"a", "b", "c", "d"}));
    QTRY_VERIFY(!scene->tool()->marquee().isActive());
    QVERIFY(!scene->tool()->marquee().marquee().isVisible());
}

void tst_LiveSelectionToolX11::wheelTurns()
{
    const QString w = QStringLiteral("W");
    scene->select(names({"c"}));
    // Button 5 turns the wheel towards the user (negative), 4 away from the user (positive).
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("35"),
                 QStringLiteral("35"), QStringLiteral("click"), QStringLiteral("4")}));
    QTRY_COMPARE(scene->selected(), names({"d"}));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("4")}));
    QTRY_COMPARE(scene->selected(), names({"b"}));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
    QTRY_COMPARE(scene->selected(), names({"d"}));
}

void tst_LiveSelectionToolX11::itemsMenuByKey()
{
    // Once the menu is up, the key 3 chooses its third item entry.
    QStringList entries;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&]() {
        auto menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions)
            entries.append(action->text());
        xdotool({QStringLiteral("key"), QStringLiteral("3")});
        // Should the key go astray, the menu must not stay open for ever.
        QTimer::singleShot(5000, menu, &QWidget::close);
    });
    poll.start();

    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("click"),
                     QStringLiteral("3")}));
    QTRY_COMPARE(scene->selected(), names({"c"}));
    QCOMPARE(entries.size(), 6);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Z, then 3 with the pointer at (100, 100), then V: the view shows the scene from (50, 60) to
// (150, 140) at three times its size. A click on bare background picks nothing, a click shows the
// item under the pointer, and a marquee's band goes where the pointer went.
void tst_LiveSelectionToolX11::picksInZoomedView()
{
    const QString w = QStringLiteral("W");
    QVERIFY(XdoTool::focus(&scene->view));
    scene->view.setFocus();
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--window"), w, QStringLiteral("z")}));
    QTRY_COMPARE(scene->d->toolMode, int(ObserverProtocol::ZoomMode));
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                     QStringLiteral("--sync"), QStringLiteral("100"), QStringLiteral("100")}));
    QTRY_COMPARE(scene->d->lastMousePos, QPointF(100, 100));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--window"), w, QStringLiteral("3")}));
    QTRY_COMPARE(scene->view.mapToScene(QPoint(0, 0)), QPointF(50, 60));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--window"), w, QStringLiteral("v")}));
    QTRY_COMPARE(scene->d->toolMode, int(ObserverProtocol::SingleSelectMode));

    // Scene (140, 65), between the stack and the group: at (270, 15) the unzoomed scene has the
    // group.
    scene->select(names({"a"}));
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("270"),
                 QStringLiteral("15"), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY(scene->selected() != names({"a"}));
    QCOMPARE(scene->selected(), QStringList());

    // Scene (70, 70): a on top.
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("60"),
                 QStringLiteral("30"), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(scene->selected(), names({"a"}));

    // From scene (145, 135) to (115, 115): over the lower right edges of c and d alone. The
    // test's clock tells the drag from a shaky click, so that the band shows before the release.
    scene->d->_q_changeToMarqueeSelectTool();
    const std::shared_ptr<qint64> clock = scene->now;
    scene->tool()->setClock([clock]() { return *clock; });
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("285"),
                 QStringLiteral("225"), QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTRY_VERIFY(scene->tool()->marquee().isActive());
    scene->advance(60);
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                     QStringLiteral("250"), QStringLiteral("190"), QStringLiteral("mousemove"),
                     QStringLiteral("--window"), w, QStringLiteral("195"), QStringLiteral("165")}));
    const MarqueeRect &band = scene->tool()->marquee().marquee();
    QVERIFY(band.isVisible());
    QTRY_COMPARE(band.rect().toAlignedRect(), QRect(QPoint(115, 115), QPoint(145, 135)));
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY(!scene->tool()->marquee().isActive());
    QStringList selected = scene->selected();
    selected.sort();
    QCOMPARE(selected, names({"c", "d"}));
}

OBSERVER_TEST_MAIN(tst_LiveSelectionToolX11)
#include "tst_liveselectiontool_x11.moc"
