// A PathView in a real window under X, driven by xdotool: a drag with the button held moves
// the delegates along the path, takes the press from the delegate's MouseArea, and comes to
// rest with an item at the highlight.

#include "testmain.h"

#include "common/testfixture.h"
#include "common/xdotool.h"

#include "qdeclarativepathview.h"
#include "qdeclarativeview.h"

#include <cmath>

class tst_PathViewX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dragMovesTheItems();

private:
    // Runs xdotool with the arguments; "W" stands for the view's window id.
    bool xdotool(const QStringList &arguments);

    QDeclarativeView *m_view = nullptr;
};

void tst_PathViewX11::initTestCase()
{
    XDOTOOL_REQUIRED();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

bool tst_PathViewX11::xdotool(const QStringList &arguments)
{
    return XdoTool::run(arguments, m_view->winId());
}

void tst_PathViewX11::dragMovesTheItems()
{
    QDeclarativeView view(testFixtureUrl(QStringLiteral("views/pathview.qml")));
    m_view = &view;
    QCOMPARE(int(view.status()), int(QDeclarativeView::Ready));
    view.setWindowTitle(
        QStringLiteral("tst_pathview_x11 %1").arg(QCoreApplication::applicationPid()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(XdoTool::focus(&view));
    auto *pathView = view.rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(pathView);

    // From the current delegate in the middle, two items to the right.
    QStringList steps {QStringLiteral("mousemove"), QStringLiteral("--window"),
                       QStringLiteral("W"),         QStringLiteral("200"),
                       QStringLiteral("100"),       QStringLiteral("mousedown"),
                       QStringLiteral("1")};
    for (int x = 210; x <= 300; x += 10)
        steps << QStringLiteral("mousemove") << QStringLiteral("--window") << QStringLiteral("W")
              << QString::number(x) << QStringLiteral("100");
    QVERIFY(xdotool(steps));
    QTRY_VERIFY(pathView->offset() > 1.5 && pathView->offset() < 2.5);
    QVERIFY(pathView->isMoving());
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY(!pathView->isMoving());
    QCOMPARE(pathView->offset(), std::floor(pathView->offset()));
    QVERIFY(pathView->offset() >= 2);
    QCOMPARE(pathView->currentIndex(), int(8 - pathView->offset()) % 8);
    QCOMPARE(view.rootObject()->property("clicks").toInt(), 0);
    m_view = nullptr;
}

OBSERVER_TEST_MAIN(tst_PathViewX11)
#include "tst_pathview_x11.moc"
