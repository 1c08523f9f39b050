// Real keys from the window system into a shown view: with design mode on they drive the
// observer's shortcuts, with it off they reach the application's focused item.

#include "testmain.h"

#include "common/testfixture.h"
#include "common/xdotool.h"

#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicssceneevent.h>

// An item of the application that takes keyboard focus and remembers the keys it gets.
class KeySink : public QGraphicsObject
{
    Q_OBJECT
public:
    KeySink() { setFlag(ItemIsFocusable); }

    QList<int> pressed;

    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        pressed.append(event->key());
        event->accept();
    }
};

class tst_KeyRouting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void keys_data();
    void keys();

private:
    // Sends one key, pressed and released, through the X server into the view's window.
    bool sendKey(const QString &key);
    QStringList sentHex() const;

    QDeclarativeView *view = nullptr;
    QPointer<QDeclarativeViewObserver> observer;
    KeySink *sink = nullptr;
    QScopedPointer<QSignalSpy> sent;
};

void tst_KeyRouting::initTestCase()
{
    XDOTOOL_REQUIRED();
}

void tst_KeyRouting::init()
{
    view = new QDeclarativeView(testFixtureUrl(QStringLiteral("plugin/scene.qml")));
    QCOMPARE(int(view->status()), int(QDeclarativeView::Ready));
    view->setWindowTitle(
        QStringLiteral("tst_keyrouting_x11 %1").arg(QCoreApplication::applicationPid()));

    sink = new KeySink;
    view->scene()->addItem(sink);

    observer = new QDeclarativeViewObserver(view, view);
    sent.reset(new QSignalSpy(QDeclarativeObserverService::instance(),
                              &QDeclarativeObserverService::messageSent));

    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Real focus: the X server's input focus on our window, then Qt's on the view and the item.
    QVERIFY(XdoTool::focus(view));
    view->setFocus();
    sink->setFocus();
    QTRY_VERIFY(sink->hasFocus());
}

void tst_KeyRouting::cleanup()
{
    sent.reset();
    delete view;
    view = nullptr;
    sink = nullptr;
}

bool tst_KeyRouting::sendKey(const QString &key)
{
    return XdoTool::run(
        {QStringLiteral("key"), QStringLiteral("--window"), QString::number(view->winId()), key});
}

QStringList tst_KeyRouting::sentHex() const
{
    QStringList list;
    for (const QList<QVariant> &args : *sent)
        list.append(QString::fromLatin1(args.at(0).toByteArray().toHex()));
    return list;
}

void tst_KeyRouting::keys_data()
{
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<QStringList>("keys");
    // What goes to the client in design mode; out of it nothing does.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("applicationKeys");

    const QString v = QStringLiteral("v"), z = QStringLiteral("z"), i = QStringLiteral("i"),
                  space = QStringLiteral("space");
    QTest::newRow("design mode: z picks the zoom tool")
        << true << QStringList {z} << QStringList {QStringLiteral("0000001100000006")}
        << QList<int>();
    QTest::newRow("design mode: i picks the color picker")
        << true << QStringList {i} << QStringList {QStringLiteral("0000001100000005")}
        << QList<int>();
    QTest::newRow("design mode: z then v back to single select")
        << true << QStringList {z, v}
        << QStringList {QStringLiteral("0000001100000006"), QStringLiteral("0000001100000001")}
        << QList<int>();
    QTest::newRow("design mode: space pauses and resumes")
        << true << QStringList {space, space}
        << QStringList {QStringLiteral("0000001301"), QStringLiteral("0000001300")} << QList<int>();
    QTest::newRow("application: keys reach the focused item")
        << false << QStringList {v, z, i, space} << QStringList()
        << QList<int> {Qt::Key_V, Qt::Key_Z, Qt::Key_I, Qt::Key_Space};
}

void tst_KeyRouting::keys()
{
    QFETCH(bool, designMode);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, applicationKeys);

    if (designMode)
        observer->setDesignModeBehavior(true);
    sent->clear();

    for (const QString &key : qAsConst(keys))
        QVERIFY(sendKey(key));

    if (designMode) {
        QTRY_COMPARE(sentHex(), messages);
    } else {
        QTRY_COMPARE(sink->pressed, applicationKeys);
        QCOMPARE(sentHex(), QStringList());
    }
    // The other side got nothing: keys are either the observer's or the application's.
    QCOMPARE(sink->pressed, applicationKeys);
}

OBSERVER_TEST_MAIN(tst_KeyRouting)
#include "tst_keyrouting_x11.moc"
