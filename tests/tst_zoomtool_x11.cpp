// Ctrl and the wheel, turned by the window system in a real window: the zoom tool zooms by the
// wheel step around the pointer, and the plain wheel steps through the levels.

#include "testmain.h"

#include "common/xdotool.h"

#include "common/toolstestsupport.h"

#include "zoomtool.h"

#include <QtGui/qguiapplication.h>

using namespace ToolsTest;

class tst_ZoomToolX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ctrlWheel();

private:
};

void tst_ZoomToolX11::initTestCase()
{
    XDOTOOL_REQUIRED();
}

void tst_ZoomToolX11::ctrlWheel()
{
    ToolScene scene;
    scene.view.setWindowTitle(
        QStringLiteral("tst_zoomtool_x11 %1").arg(QCoreApplication::applicationPid()));
    QVERIFY(scene.show());
    scene.setDesignMode(true);
    scene.d->_q_changeToZoomTool();
    ZoomTool *tool = scene.d->zoomTool;
    const QString window = QString::number(scene.view.winId());

    QVERIFY(XdoTool::run({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                          QStringLiteral("--sync"), QStringLiteral("100"), QStringLiteral("80")}));
    // The observer sees the pointer arrive before the wheel turns.
    QTRY_COMPARE(scene.d->lastMousePos, QPointF(100, 80));

    QVERIFY(
        XdoTool::run({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"),
                      QStringLiteral("4"), QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QTRY_VERIFY(tool->viewScale() != 1.0);
    QVERIFY2(qAbs(tool->viewScale() - 1.050000000745058) < 1e-12,
             qPrintable(QString::number(tool->viewScale(), 'g', 17)));
    QCOMPARE(scene.view.sceneRect(), QRectF(-90, -62, 380, 285));

    // Without Ctrl the wheel steps to the next level.
    QVERIFY(XdoTool::run({QStringLiteral("click"), QStringLiteral("4")}));
    QTRY_COMPARE(tool->viewScale(), 2.0);
}

OBSERVER_TEST_MAIN(tst_ZoomToolX11)

#include "tst_zoomtool_x11.moc"
