// The observer on delegates with input from the window system: in a real window under X, an
// xdotool click on a scrolled Repeater's or ListView's delegate selects it in design mode and a
// double click enters it.

#include "testmain.h"

#include "common/xdotool.h"

#include "common/modelstestsupport.h"

#include <QtGui/qguiapplication.h>

using namespace ModelsTest;

class tst_ObserverModelsX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void clickSelectsAndDoubleClickEnters_data();
    void clickSelectsAndDoubleClickEnters();

private:
    bool xdotool(const DelegateScene &scene, const QStringList &arguments);
};

void tst_ObserverModelsX11::initTestCase()
{
    XDOTOOL_REQUIRED();
}

// Runs xdotool with the arguments; "W" stands for the view's window id.
bool tst_ObserverModelsX11::xdotool(const DelegateScene &scene, const QStringList &arguments)
{
    return XdoTool::run(arguments, scene.view.winId());
}

void tst_ObserverModelsX11::clickSelectsAndDoubleClickEnters_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("a Repeater's delegates in a Flickable") << QStringLiteral("delegates.qml");
    QTest::newRow("a ListView's delegates") << QStringLiteral("listdelegates.qml");
}

void tst_ObserverModelsX11::clickSelectsAndDoubleClickEnters()
{
    QFETCH(QString, file);
    DelegateScene scene(file);
    scene.view.setWindowTitle(
        QStringLiteral("tst_observermodels_x11 %1").arg(QCoreApplication::applicationPid()));
    scene.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
    scene.scrollTo(30);
    scene.takeSent();
    const QString w = QStringLiteral("W");

    // Scrolled by one row, the third row shows second, from y 40 to 70.
    QVERIFY(
        xdotool(scene,
                {QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("20"),
                 QStringLiteral("55"), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(scene.selected(), names({"row-c"}));
    QCOMPARE(scene.highlighted(), names({"row-c"}));
    QVERIFY(scene.takeSent().contains(
        QStringLiteral("CurrentObjectsChanged [%1]").arg(idOf(scene.named("row-c")))));

    QVERIFY(xdotool(scene,
                    {QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                     QStringLiteral("20"), QStringLiteral("85"), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("60"), QStringLiteral("1")}));
    QGraphicsObject *row = scene.named("row-d");
    QTRY_COMPARE(scene.editor()->topContext(), row);
    QCOMPARE(
        scene.editor()->contextPath(),
        QStringList({QStringLiteral("root (Rectangle)"), QStringLiteral("row-d (Rectangle)")}));
    QCOMPARE(scene.selected(), names({"row-d"}));
    QTRY_COMPARE(scene.editor()->mask()->opacity(), 0.5);

    // Inside it, a click picks its own child.
    QVERIFY(
        xdotool(scene,
                {QStringLiteral("mousemove"), QStringLiteral("--window"), w, QStringLiteral("100"),
                 QStringLiteral("80"), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(scene.selected(), names({"mark-d"}));
}

OBSERVER_TEST_MAIN(tst_ObserverModelsX11)
#include "tst_observermodels_x11.moc"
