// Clicking a link in rich text under X, the way a person does: the link reports itself, a click
// on the words around it goes on to the mouse area below.

#include "testmain.h"

#include "common/testfixture.h"
#include "common/xdotool.h"

#include "qdeclarativetext.h"
#include "qdeclarativeview.h"

#include <QtGui/qguiapplication.h>

class tst_TextLinkX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void clicks();

private:
    bool click(QDeclarativeView *view, const QPointF &scenePos);
};

void tst_TextLinkX11::initTestCase()
{
    XDOTOOL_REQUIRED();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

bool tst_TextLinkX11::click(QDeclarativeView *view, const QPointF &scenePos)
{
    const QPoint pos = view->mapFromScene(scenePos);
    return XdoTool::run({QStringLiteral("mousemove"), QStringLiteral("--window"),
                         QString::number(view->winId()), QString::number(pos.x()),
                         QString::number(pos.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void tst_TextLinkX11::clicks()
{
    QDeclarativeView view(testFixtureUrl(QStringLiteral("painting/links.qml")));
    QCOMPARE(int(view.status()), int(QDeclarativeView::Ready));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QObject *root = view.rootObject();
    auto *label = root->findChild<QDeclarativeText *>(QStringLiteral("label"));
    QVERIFY(label);
    const qreal y = label->y() + label->height() / 2;

    // On the plain words: the mouse area below has it.
    QVERIFY(click(&view, QPointF(label->x() + 8, y)));
    QTRY_COMPARE(root->property("clicksBelow").toInt(), 1);
    QCOMPARE(root->property("activated").toString(), QString());

    // On the link: the label keeps it.
    QVERIFY(click(&view, QPointF(label->x() + label->paintedWidth() - 10, y)));
    QTRY_COMPARE(root->property("activated").toString(), QStringLiteral("http://example.com/x"));
    QCOMPARE(root->property("clicksBelow").toInt(), 1);
}

OBSERVER_TEST_MAIN(tst_TextLinkX11)
#include "tst_textlink_x11.moc"
