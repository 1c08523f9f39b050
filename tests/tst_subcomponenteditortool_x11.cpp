// Double clicks made by the window system in a real window: the first enters a component behind
// the fading mask, one outside it leaves again once the mask has faded out.

#include "testmain.h"

#include "common/xdotool.h"

#include "common/toolstestsupport.h"

#include <QtGui/qguiapplication.h>

using namespace ToolsTest;

class tst_SubcomponentEditorToolX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void doubleClickEntersAndLeaves();

private:
    bool doubleClickAt(const QString &window, int x, int y);
};

void tst_SubcomponentEditorToolX11::initTestCase()
{
    XDOTOOL_REQUIRED();
}

// Two clicks of the left button well inside the double-click interval.
bool tst_SubcomponentEditorToolX11::doubleClickAt(const QString &window, int x, int y)
{
    return XdoTool::run({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                         QStringLiteral("--sync"), QString::number(x), QString::number(y),
                         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                         QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
}

void tst_SubcomponentEditorToolX11::doubleClickEntersAndLeaves()
{
    ToolScene scene;
    scene.view.setWindowTitle(QStringLiteral("tst_subcomponenteditortool_x11 %1")
                                  .arg(QCoreApplication::applicationPid()));
    QVERIFY(scene.show());
    scene.setDesignMode(true);
    QDeclarativeItem *box = scene.item("box");
    QSignalSpy pushed(scene.observer, &QDeclarativeViewObserver::inspectorContextPushed);
    QSignalSpy popped(scene.observer, &QDeclarativeViewObserver::inspectorContextPopped);
    scene.takeSent();
    const QString window = QString::number(scene.view.winId());

    QVERIFY(doubleClickAt(window, 25, 25));
    QTRY_COMPARE(scene.editor->contextIndex(), 1);
    QCOMPARE(scene.editor->topContext(), box);
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(pushed.first().at(0).toString(), QStringLiteral("box (Rectangle)"));
    QTRY_COMPARE(scene.mask()->opacity(), 0.5);
    QVERIFY(scene.mask()->isVisible());
    QVERIFY(!scene.fadeTimer()->isActive());
    // The double click also selected what it entered; the client heard both.
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {box});
    QVERIFY(scene.takeSent().contains(QStringLiteral("ContextPathUpdated [Item,box (Rectangle)]")));

    QVERIFY(doubleClickAt(window, 300, 250));
    QTRY_COMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(popped.count(), 1);
    QCOMPARE(scene.mask()->opacity(), 0.0);
    QVERIFY(!scene.mask()->isVisible());
    // The clicks before it selected nothing there; the path comes last.
    const QStringList sent = scene.takeSent();
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last(), QStringLiteral("ContextPathUpdated [Item]"));
    QCOMPARE(sent.count(QStringLiteral("ContextPathUpdated [Item]")), 1);
}

OBSERVER_TEST_MAIN(tst_SubcomponentEditorToolX11)

#include "tst_subcomponenteditortool_x11.moc"
