// A Flickable in a real window under X, driven by xdotool: a drag with the button held scrolls
// the content and takes the press from the MouseArea under it; a click without a drag reaches
// the MouseArea and leaves the content where it is.

#include "testmain.h"

#include "common/testfixture.h"
#include "common/xdotool.h"

#include "qdeclarativeflickable.h"
#include "qdeclarativeview.h"

#include <QtGui/qguiapplication.h>

// Each test function gets a window of its own: init builds it and cleanup deletes it, so scrolling
// and click counts start from zero every time.
class tst_FlickableX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dragScrolls();
    void clickReachesTheChild();

private:
    // Runs xdotool with the arguments; "W" stands for the view's window id.
    bool xdotool(const QStringList &arguments);
    // Reads a property of the root item in the QML fixture. A missing property would read as 0 as
    // well, which is why the click test waiting for 1 matters to the drag test's 0.
    int clicks() const { return m_view->rootObject()->property("clicks").toInt(); }

    QDeclarativeView *m_view = nullptr;
    // Belongs to the scene of m_view and dangles once cleanup has deleted the view; init sets it
    // again.
    QDeclarativeFlickable *m_flick = nullptr;
};

void tst_FlickableX11::initTestCase()
{
    XDOTOOL_REQUIRED();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_FlickableX11::init()
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("views/flickable.qml")));
    QCOMPARE(int(m_view->status()), int(QDeclarativeView::Ready));
    m_view->setWindowTitle(
        QStringLiteral("tst_flickable_x11 %1").arg(QCoreApplication::applicationPid()));
    m_view->show();
    // Pointer events from xdotool pass through the X server, so the window has to be on screen and
    // focused before the first one is sent.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QVERIFY(XdoTool::focus(m_view));
    m_flick = m_view->rootObject()->findChild<QDeclarativeFlickable *>(QStringLiteral("flick"));
    QVERIFY(m_flick);
    // With vertical movement only, contentX must stay at 0 whatever the pointer does.
    m_flick->setFlickableDirection(QDeclarativeFlickable::VerticalFlick);
}

void tst_FlickableX11::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

bool tst_FlickableX11::xdotool(const QStringList &arguments)
{
    return XdoTool::run(arguments, m_view->winId());
}

void tst_FlickableX11::dragScrolls()
{
    QStringList steps {QStringLiteral("mousemove"), QStringLiteral("--window"),
                       QStringLiteral("W"),         QStringLiteral("100"),
                       QStringLiteral("180"),       QStringLiteral("mousedown"),
                       QStringLiteral("1")};
    // Twelve moves of 10 pixels take the pointer from 180 up to 60, 120 pixels in all. Small steps
    // look like a hand dragging, and the missing mouseup leaves the button held for the checks
    // that follow.
    for (int y = 170; y >= 60; y -= 10)
        steps << QStringLiteral("mousemove") << QStringLiteral("--window") << QStringLiteral("W")
              << QStringLiteral("100") << QString::number(y);
    QVERIFY(xdotool(steps));
    QTRY_VERIFY(m_flick->contentY() > 50);
    QVERIFY(m_flick->isMoving());
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // The content may glide on after the release, so the final position is read only once it has
    // come to rest.
    QTRY_VERIFY(!m_flick->isMoving());
    QVERIFY(m_flick->contentY() > 50);
    QVERIFY(m_flick->contentY() <= 400);
    QCOMPARE(m_flick->contentX(), 0.0);
    QCOMPARE(clicks(), 0);
    // The MouseArea saw its press taken away once, which together with zero clicks shows that the
    // Flickable took over the drag.
    QCOMPARE(m_view->rootObject()->property("cancels").toInt(), 1);
}

void tst_FlickableX11::clickReachesTheChild()
{
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("click"),
                     QStringLiteral("1")}));
    // xdotool may return before the event loop has delivered the click, so the count is polled.
    // The position checks are meaningful only after it has arrived.
    QTRY_COMPARE(clicks(), 1);
    QCOMPARE(m_flick->contentY(), 0.0);
    QVERIFY(!m_flick->isMoving());
}

OBSERVER_TEST_MAIN(tst_FlickableX11)
#include "tst_flickable_x11.moc"
