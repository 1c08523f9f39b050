// Typing into a form in a real window under X: text reaches the field with active focus, Tab and
// the arrow keys move between fields, a click picks a field; in design mode the same keys drive
// the observer and leave the fields alone, until design mode goes off again.

#include "testmain.h"

#include "common/testfixture.h"
#include "common/xdotool.h"

#include "qdeclarativeobserverservice.h"
#include "qdeclarativetextinput.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qsignalspy.h>

// Each test, and each data row, gets its own view: init() builds the view with its observer, shows
// it and gives it the keyboard focus, and cleanup() deletes it. No text or focus carries over from
// one row to the next.
class tst_TextInputX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void clickPicksAField();
    void designModeKeepsKeysFromTheFields();

private:
    // Runs xdotool with the arguments; "W" stands for the view's window id.
    bool xdotool(const QStringList &arguments);
    // Finds a field by its object name. The callers use the result without a check, so the name
    // must exist in the form.
    QDeclarativeTextInput *field(const char *name) const;
    // The messages recorded since the spy was created or last cleared, in order, each as a hex
    // string.
    QStringList sentHex() const;

    QDeclarativeView *m_view = nullptr;
    // cleanup() deletes only the view; the guarded pointer turns null by itself when the observer
    // goes.
    QPointer<QDeclarativeViewObserver> m_observer;
    QScopedPointer<QSignalSpy> m_sent;
};

void tst_TextInputX11::initTestCase()
{
    XDOTOOL_REQUIRED();
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_TextInputX11::init()
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("input/form.qml")));
    QCOMPARE(int(m_view->status()), int(QDeclarativeView::Ready));
    // The process id keeps the title apart from that of another run on the same display.
    m_view->setWindowTitle(
        QStringLiteral("tst_textinput_x11 %1").arg(QCoreApplication::applicationPid()));
    m_observer = new QDeclarativeViewObserver(m_view, m_view);
    // Recording starts before the window is shown, so a test that expects no messages covers the
    // start as well.
    m_sent.reset(new QSignalSpy(QDeclarativeObserverService::instance(),
                                &QDeclarativeObserverService::messageSent));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // The X server sends keys to the window that has the input focus, so typing must not begin
    // before the view has it.
    QVERIFY(XdoTool::focus(m_view));
    QTRY_VERIFY(m_view->hasFocus());
    // The typing rows rely on starting in this field.
    QVERIFY(field("name")->hasActiveFocus());
}

void tst_TextInputX11::cleanup()
{
    // The spy goes first, so it records nothing while the view is being deleted.
    m_sent.reset();
    delete m_view;
    m_view = nullptr;
}

bool tst_TextInputX11::xdotool(const QStringList &arguments)
{
    return XdoTool::run(arguments, m_view->winId());
}

QDeclarativeTextInput *tst_TextInputX11::field(const char *name) const
{
    return m_view->rootObject()->findChild<QDeclarativeTextInput *>(QLatin1String(name));
}

QStringList tst_TextInputX11::sentHex() const
{
    QStringList list;
    for (const QList<QVariant> &args : *m_sent)
        list.append(QString::fromLatin1(args.at(0).toByteArray().toHex()));
    return list;
}

void tst_TextInputX11::typing_data()
{
    // Each step is either "type TEXT" or "key NAME" (an X key name).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("focused");

    QTest::newRow("text goes to the focused field")
        << QStringList {QStringLiteral("type ab c")} << QStringLiteral("ab c") << QString()
        << QStringLiteral("name");
    QTest::newRow("tab moves to the next field")
        << QStringList {QStringLiteral("type ab"), QStringLiteral("key Tab"),
                        QStringLiteral("type cd")}
        << QStringLiteral("ab") << QStringLiteral("cd") << QStringLiteral("email");
    QTest::newRow("shift+tab moves back")
        << QStringList {QStringLiteral("key Tab"), QStringLiteral("key shift+Tab"),
                        QStringLiteral("type x")}
        << QStringLiteral("x") << QString() << QStringLiteral("name");
    QTest::newRow("down and up move between fields")
        << QStringList {QStringLiteral("key Down"), QStringLiteral("type 1"),
                        QStringLiteral("key Up"), QStringLiteral("type 2")}
        << QStringLiteral("2") << QStringLiteral("1") << QStringLiteral("name");
    // Typing gives "abc", Left puts the cursor before the c, BackSpace removes the b, and X typed
    // after Home gives "Xac".
    QTest::newRow("editing keys edit")
        << QStringList {QStringLiteral("type abc"), QStringLiteral("key Left"),
                        QStringLiteral("key BackSpace"), QStringLiteral("key Home"),
                        QStringLiteral("type X")}
        << QStringLiteral("Xac") << QString() << QStringLiteral("name");
}

void tst_TextInputX11::typing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, focused);

    for (const QString &step : qAsConst(steps)) {
        // Only the first space separates the command from its argument, so "type ab c" types "ab
        // c" with its space.
        const int space = step.indexOf(QLatin1Char(' '));
        QVERIFY(xdotool({step.left(space), QStringLiteral("--window"), QStringLiteral("W"),
                         step.mid(space + 1)}));
    }
    // Keys arrive through the X server some time after xdotool has returned, so the results are
    // waited for.
    QTRY_COMPARE(field("name")->text(), name);
    QTRY_COMPARE(field("email")->text(), email);
    QTRY_VERIFY(field(focused.toLatin1().constData())->hasActiveFocus());
    // Outside design mode, typing must not make the observer send anything. The check comes last,
    // when the keys have already arrived.
    QCOMPARE(sentHex(), QStringList());
}

void tst_TextInputX11::clickPicksAField()
{
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("100"), QStringLiteral("75"), QStringLiteral("click"),
                     QStringLiteral("1")}));
    // Waits for the click to take effect; text typed earlier could still land in the first field.
    QTRY_VERIFY(field("email")->hasActiveFocus());
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("hi")}));
    QTRY_COMPARE(field("email")->text(), QStringLiteral("hi"));
    QCOMPARE(field("name")->text(), QString());
}

void tst_TextInputX11::designModeKeepsKeysFromTheFields()
{
    m_observer->setDesignModeBehavior(true);
    // Drops anything sent by switching the mode, so that only messages caused by the keys remain.
    m_sent->clear();
    // z: the zoom tool, v: back to single selection; Tab would move to the next field.
    for (const char *key : {"z", "Tab", "v"}) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--window"), QStringLiteral("W"),
                         QLatin1String(key)}));
    }
    // Two messages for three keys: Tab sends none. As v is typed last, its message also shows that
    // Tab has been handled, so the field can be checked at once.
    QTRY_COMPARE(
        sentHex(),
        QStringList({QStringLiteral("0000001100000006"), QStringLiteral("0000001100000001")}));
    QCOMPARE(field("name")->text(), QString());
    QVERIFY(field("name")->hasActiveFocus());

    // A composed text from an input method stays out of the field too.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("composed"));
    // Sent directly to the view, not through X, so it has been handled when the call returns.
    QCoreApplication::sendEvent(m_view, &composed);
    QCOMPARE(field("name")->text(), QString());

    // Design mode off: the keys are the application's again.
    m_observer->setDesignModeBehavior(false);
    m_sent->clear();
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--window"), QStringLiteral("W"),
                     QStringLiteral("vz")}));
    QTRY_COMPARE(field("name")->text(), QStringLiteral("vz"));
    // The same event now reaches the field and is inserted at the cursor, after the typed "vz".
    QCoreApplication::sendEvent(m_view, &composed);
    QCOMPARE(field("name")->text(), QStringLiteral("vzcomposed"));
    // The letters that switched tools before must now send no message.
    QCOMPARE(sentHex(), QStringList());
}

OBSERVER_TEST_MAIN(tst_TextInputX11)
#include "tst_textinput_x11.moc"
