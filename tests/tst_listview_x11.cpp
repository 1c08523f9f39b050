// A ListView in a real window under X, driven by xdotool: a drag-flick with the button held
// scrolls the rows, the view making delegates for the rows that come into sight and giving back
// those that leave it; a click without a drag reaches the row's MouseArea.

#include "testmain.h"

#include "common/testfixture.h"
#include "common/viewsnippet.h"
#include "common/xdotool.h"

#include "qdeclarativelistview.h"
#include "qdeclarativeview.h"

#include <QtGui/qguiapplication.h>

class tst_ListViewX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dragFlickScrolls();
    void clickMakesCurrent();

private:
    // Runs xdotool with the arguments; "W" stands for the view's window id.
    bool xdotool(const QStringList &arguments);
    int clicks() const { return m_view->rootObject()->property("clicks").toInt(); }

    QDeclarativeView *m_view = nullptr;
    QDeclarativeListView *m_list = nullptr;
};

void tst_ListViewX11::initTestCase()
{
    XDOTOOL_REQUIRED();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_ListViewX11::init()
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("views/listview.qml")));
    QCOMPARE(int(m_view->status()), int(QDeclarativeView::Ready));
    m_view->setWindowTitle(
        QStringLiteral("tst_listview_x11 %1").arg(QCoreApplication::applicationPid()));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QVERIFY(XdoTool::focus(m_view));
    m_list = m_view->rootObject()->findChild<QDeclarativeListView *>(QStringLiteral("list"));
    QVERIFY(m_list);
    QCOMPARE(ViewSnippet::span(m_list), QStringLiteral("0..9 (10)"));
}

void tst_ListViewX11::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

bool tst_ListViewX11::xdotool(const QStringList &arguments)
{
    return XdoTool::run(arguments, m_view->winId());
}

void tst_ListViewX11::dragFlickScrolls()
{
    // A quick drag upwards released while moving: the rows scroll on after the release.
    QStringList steps {QStringLiteral("mousemove"), QStringLiteral("--window"),
                       QStringLiteral("W"),         QStringLiteral("100"),
                       QStringLiteral("280"),       QStringLiteral("mousedown"),
                       QStringLiteral("1")};
    for (int y = 260; y >= 20; y -= 20)
        steps << QStringLiteral("mousemove") << QStringLiteral("--window") << QStringLiteral("W")
              << QStringLiteral("100") << QString::number(y);
    steps << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY(xdotool(steps));
    QTRY_VERIFY(m_list->contentY() > 200);
    QTRY_VERIFY(!m_list->isMoving());
    QVERIFY(m_list->contentY() <= 30000 - 300);
    QCOMPARE(clicks(), 0);
    // The rows in sight have delegates, and the first rows' went back to the model; the
    // current row's stays.
    const int first = int(m_list->contentY()) / 30;
    const QString span = ViewSnippet::span(m_list);
    QVERIFY2(span.startsWith(QStringLiteral("0..")), qPrintable(span));
    QVERIFY2(m_list->contentItem()->childItems().count() <= 12, qPrintable(span));
    QVERIFY2(m_list->indexAt(100, m_list->contentY() + 1) == first, qPrintable(span));
    QCOMPARE(m_list->currentIndex(), 0);
}

void tst_ListViewX11::clickMakesCurrent()
{
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("click"),
                     QStringLiteral("1")}));
    QTRY_COMPARE(clicks(), 1);
    QCOMPARE(m_list->currentIndex(), 3);
    QCOMPARE(m_list->contentY(), 0.0);
    QVERIFY(!m_list->isMoving());
}

OBSERVER_TEST_MAIN(tst_ListViewX11)
#include "tst_listview_x11.moc"
