// The toolbox as an observer shows it: made on the first request to show it, wired to the
// observer both ways with each connection made once, and free of loops: what the user does on the
// toolbar reaches the observer (and the client) once, and what the observer announces shows on the
// toolbar without being sent back.

#include "testmain.h"

#include "common/observertestsupport.h"
#include "common/testfixture.h"

#include "colorpickertool.h"
#include "observerprotocol.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"
#include "qdeclarativeviewobserver_p.h"
#include "qmltoolbar.h"
#include "toolbarcolorbox.h"
#include "toolbox.h"
#include "toolboxwiring.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qclipboard.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtoolbutton.h>

#include <functional>

// Writes a client message's fields after its kind.
using MessageFields = std::function<void(ObserverMessageWriter &)>;
// Lets the callback travel in a QVariant, the form in which Qt Test stores a data column. The
// "fields" column of fromTheClient() depends on it, and it must stand at global scope, before the
// first use of the type as a column.
Q_DECLARE_METATYPE(MessageFields)

class tst_ToolBoxObserver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hiddenUntilAskedToShow();
    void createdOnceThenShownAndHidden();
    void connectionsMadeOnce();
    void wiringOfAnotherToolBox();
    void freshToolBarShowsTheObserversState_data();
    void freshToolBarShowsTheObserversState();
    void observerModeRoundTrip();
    void fromTheToolBar_data();
    void fromTheToolBar();
    void fromTheClient_data();
    void fromTheClient();
    void pickedColor();
    void goesWithTheObserver();
    void geometryKeptWithTheView();

private:
    void makeScene();
    void destroyScene();
    bool setToolBoxVisible(bool visible);
    ToolBox *toolBox() const;
    QAction *action(const QString &text) const;
    void click(const QString &text);
    QStringList sent() const;
    QStringList toolBarConnections() const;
    QString checkedTool() const;
    QString checkedSpeed() const;
    QString playIcon() const;
    QColor shownColor() const;

    // Removed with the test object itself, so after the last cleanup(): a toolbox that writes its
    // geometry while its view is deleted still finds the folder there.
    QTemporaryDir config;
    // Owned by the test and deleted in destroyScene(); null between scenes.
    QDeclarativeView *view = nullptr;
    // Guarded because goesWithTheObserver() deletes the observer while its view lives on;
    // setToolBoxVisible() then sees null and returns false.
    QPointer<QDeclarativeViewObserver> observer;
    // Replaced with every scene, so its count never carries over from an earlier test.
    QScopedPointer<QSignalSpy> sentSpy;
    QStringList toolBarLog; // the toolbar's signals, in order
    // A guarded pointer rather than a plain one: it turns null when the toolbox dies, so a later
    // toolbox that happens to get the same address is still seen as new and gets its log
    // connections.
    QPointer<ToolBox> logged; // whose toolbar feeds toolBarLog
};

namespace {

// Builds the bytes a client would send. The writer starts with the kind, then the callback appends
// the payload in the order it streams it. Leave the callback out for a message that is its kind
// alone.
QByteArray clientMessage(ObserverProtocol::Message kind, const MessageFields &fields = {})
{
    ObserverMessageWriter writer(kind);
    // The default argument is an empty std::function, and calling one of those throws.
    if (fields)
        fields(writer);
    return writer.bytes();
}

// Shortens the expectation tables. The items are read as Latin-1, so keep the literals to that
// range.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *item : items)
        l << QString::fromLatin1(item);
    return l;
}

} // namespace

// Runs once, before init() makes the first observer and therefore before any toolbox can open its
// settings.
void tst_ToolBoxObserver::initTestCase()
{
    useObserverToolBox();
    QVERIFY(config.isValid());
    // QSettings::setPath() has no effect on QSettings objects that already exist, so both formats
    // are redirected here, ahead of the first one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
}

void tst_ToolBoxObserver::init()
{
    // The previous test's toolbox wrote its geometry when cleanup() deleted its view. Without this
    // removal the next toolbox would start from that geometry, and hiddenUntilAskedToShow() would
    // find a file it expects to be absent.
    QFile::remove(config.filePath(QStringLiteral("Orvanta/Tarnwick.conf")));
    makeScene();
}

// Qt Test calls this after a failed test function too, so an early return from a check does not
// leave a view behind for the next test.
void tst_ToolBoxObserver::cleanup()
{
    destroyScene();
}

// Called by init() and, for a second run within one test, by geometryKeptWithTheView(). A failing
// check here returns from this helper only, not from its caller.
void tst_ToolBoxObserver::makeScene()
{
    // The variable "logged" needs no reset beside this: it became null when the last toolbox was
    // destroyed.
    toolBarLog.clear();
    view = new QDeclarativeView(testFixtureUrl(QStringLiteral("toolbox/scene.qml")));
    QCOMPARE(int(view->status()), int(QDeclarativeView::Ready));
    observer = new QDeclarativeViewObserver(view, view);
    // Created after the observer, so messages sent while the observer is being constructed are not
    // counted. Those sent while the view is shown are, which is why tests that compare exact
    // messages after some setup clear the spy first.
    sentSpy.reset(new QSignalSpy(QDeclarativeObserverService::instance(),
                                 &QDeclarativeObserverService::messageSent));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void tst_ToolBoxObserver::destroyScene()
{
    // The spy goes first, so whatever is sent during teardown is not recorded. Deleting the view
    // then destroys the toolbox below it, and that is the moment its geometry is saved.
    sentSpy.reset();
    delete view;
    view = nullptr;
}

// Calls the observer's slot by name through the meta-object, since it is not reached as a public
// method. The result is false when the observer is gone or has no such slot. In the same thread
// the call is direct, so a toolbox made by it exists as soon as it returns. The first time a
// toolbox is seen, its toolbar's signals are also hooked up to toolBarLog.
bool tst_ToolBoxObserver::setToolBoxVisible(bool visible)
{
    if (!observer
        || !QMetaObject::invokeMethod(observer, "_q_setToolBoxVisible", Q_ARG(bool, visible)))
        return false;
    // Null after a request to hide that came before any request to show; then there is nothing to
    // log.
    ToolBox *box = toolBox();
    if (box && box != logged) {
        // Remembering the toolbox keeps later calls from connecting again, which would put every
        // signal into the log twice. The connections are made after the slot has returned, so the
        // log holds what the toolbar emits from then on.
        logged = box;
        QmlToolBar *bar = box->toolBar();
        connect(bar, &QmlToolBar::animationSpeedChanged, this, [this](qreal f) {
            // A whole number is written without decimals: 2.0 gives "animationSpeedChanged(2)".
            toolBarLog << QStringLiteral("animationSpeedChanged(%1)").arg(f);
        });
        connect(bar, &QmlToolBar::animationPausedChanged, this, [this](bool p) {
            toolBarLog << QStringLiteral("animationPausedChanged(%1)")
                              .arg(QLatin1String(p ? "true" : "false"));
        });
        connect(bar, &QmlToolBar::designModeBehaviorChanged, this, [this](bool on) {
            toolBarLog << QStringLiteral("designModeBehaviorChanged(%1)")
                              .arg(QLatin1String(on ? "true" : "false"));
        });
        connect(bar, &QmlToolBar::colorPickerSelected, this,
                [this] { toolBarLog << QStringLiteral("colorPickerSelected()"); });
        connect(bar, &QmlToolBar::selectToolSelected, this,
                [this] { toolBarLog << QStringLiteral("selectToolSelected()"); });
        connect(bar, &QmlToolBar::marqueeSelectToolSelected, this,
                [this] { toolBarLog << QStringLiteral("marqueeSelectToolSelected()"); });
        connect(bar, &QmlToolBar::zoomToolSelected, this,
                [this] { toolBarLog << QStringLiteral("zoomToolSelected()"); });
    }
    return true;
}

// Searches all descendants of the view, not just its direct children, so the toolbox that
// wiringOfAnotherToolBox() puts under an inner widget is found as well. Returns null when there is
// none; action() and the readers below use the result unchecked, so they need a toolbox to exist
// first.
ToolBox *tst_ToolBoxObserver::toolBox() const
{
    const QList<ToolBox *> boxes = view->findChildren<ToolBox *>();
    return boxes.isEmpty() ? nullptr : boxes.first();
}

// Matches the full visible text. The search is recursive, so it also finds actions that are not on
// the toolbar itself, such as the speed entries "0.5x" or "1x". An unknown text gives null.
QAction *tst_ToolBoxObserver::action(const QString &text) const
{
    const QList<QAction *> all = toolBox()->toolBar()->findChildren<QAction *>();
    for (QAction *a : all) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// A click on the toolbar button of an action, or the action itself when it has no button (speed
// entries are chosen from the play button's menu).
void tst_ToolBoxObserver::click(const QString &text)
{
    QAction *a = action(text);
    // On failure this leaves click() only; the calling test goes on to its next line, already
    // marked as failed.
    QVERIFY2(a, qPrintable(text));
    // widgetForAction() returns null for an action that was not added to the toolbar, and the cast
    // passes that null on, which selects the trigger() branch. Neither way has an effect on a
    // disabled action, so tools that need design mode must have it switched on beforehand.
    if (auto *button = qobject_cast<QToolButton *>(toolBox()->toolBar()->widgetForAction(a)))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        a->trigger();
}

// What went to the client, in words. The context path is left out: every design-mode switch
// starts the editing context over and reports it, which the observer's own suites check.
QStringList tst_ToolBoxObserver::sent() const
{
    QStringList messages;
    for (const QList<QVariant> &arguments : qAsConst(*sentSpy)) {
        // The first argument of messageSent is the raw message. Its kind is read before it is put
        // into words, so context path updates are dropped and the others keep their order.
        const QByteArray bytes = arguments.at(0).toByteArray();
        if (ObserverProtocol::kindOf(bytes) != ObserverProtocol::ContextPathUpdated)
            messages << ObserverTest::describe(bytes);
    }
    return messages;
}

// The connections between the toolbar and the observer's two objects, as Qt lists them:
// "signal -> Receiver::slot" for the toolbar's own signals, "Sender -> slot" for those it receives.
QStringList tst_ToolBoxObserver::toolBarConnections() const
{
    // Static because a Qt message handler is a plain function pointer: the lambda below cannot
    // capture anything and reaches only variables of static storage. It therefore keeps its
    // content between calls and has to be cleared each time.
    static QStringList lines;
    lines.clear();
    // The handler is swapped only around the dump. While it is in place, every message lands in
    // the list instead of the test output; the previous handler must be put back so that later
    // output appears again.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; });
    toolBox()->toolBar()->dumpObjectInfo();
    qInstallMessageHandler(previous);

    // The dump prints a "signal:" line, then one "-->" line for each receiver of that signal, and
    // "<--" lines for the senders connected to the toolbar. In the last two, group 1 is the class
    // and group 2 the method with its parameter types; the object's name between them is skipped.
    const QRegularExpression signalLine(QStringLiteral("^\\s+signal: (\\S+)$"));
    const QRegularExpression outLine(QStringLiteral("^\\s+--> (\\w+)::\\S* (\\S+)$"));
    const QRegularExpression inLine(QStringLiteral("^\\s+<-- (\\w+)::\\S* (\\S+)$"));
    // Connections to other classes are left out, among them the log connections that
    // setToolBoxVisible() makes with this test object as receiver.
    const QStringList observerSide = {QStringLiteral("QDeclarativeViewObserver"),
                                      QStringLiteral("QDeclarativeViewObserverPrivate")};
    QStringList connections;
    QString signal;
    // The "signal" variable holds the last heading seen, because an outgoing line does not name
    // its signal. "signal: zoomToolSelected()" followed by a receiver line for
    // _q_changeToZoomTool() becomes one entry, "zoomToolSelected() ->
    // QDeclarativeViewObserverPrivate::_q_changeToZoomTool()".
    for (const QString &line : qAsConst(lines)) {
        QRegularExpressionMatch m = signalLine.match(line);
        if (m.hasMatch()) {
            signal = m.captured(1);
            continue;
        }
        m = outLine.match(line);
        if (m.hasMatch() && observerSide.contains(m.captured(1))) {
            connections << signal + QLatin1String(" -> ") + m.captured(1) + QLatin1String("::")
                    + m.captured(2);
            continue;
        }
        m = inLine.match(line);
        if (m.hasMatch() && observerSide.contains(m.captured(1)))
            connections << m.captured(1) + QLatin1String(" -> ") + m.captured(2);
    }
    // Sorting makes the comparison independent of the order in which the connections were made.
    // Duplicates are kept on purpose: a connection made twice shows up as an extra line.
    connections.sort();
    return connections;
}

// Collects every checked tool instead of stopping at the first, so two tools checked at once read
// "Select+Zoom" and match no expectation. No checked tool gives an empty string.
QString tst_ToolBoxObserver::checkedTool() const
{
    QStringList checked;
    for (const char *text : {"Select", "Select (Marquee)", "Zoom", "Color Picker"}) {
        if (action(QString::fromLatin1(text))->isChecked())
            checked << QString::fromLatin1(text);
    }
    return checked.join(QLatin1Char('+'));
}

// The speeds live in the menu of the play action, so they are read from there. An empty string
// means that no entry is checked.
QString tst_ToolBoxObserver::checkedSpeed() const
{
    const QList<QAction *> entries =
        action(QStringLiteral("Play/Pause Animations"))->menu()->actions();
    for (QAction *entry : entries) {
        if (entry->isChecked())
            return entry->text();
    }
    return QString();
}

// Identifies the icon by its pixels, comparing it with the two resource images. Both sides are
// converted to the same format because images of different formats do not compare equal. The icon
// names what the next press will do: "play" while the animations are paused, "pause" while they
// run.
QString tst_ToolBoxObserver::playIcon() const
{
    const QImage shown = action(QStringLiteral("Play/Pause Animations"))
                             ->icon()
                             .pixmap(24, 24)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    for (const char *name : {"play", "pause"}) {
        const QImage icon =
            QImage(QStringLiteral(":/qml/images/%1-24.png").arg(QLatin1String(name)))
                .convertToFormat(QImage::Format_ARGB32);
        if (shown == icon)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("other");
}

// The swatch has a two-pixel border of ring and outline, so its middle pixel carries the color
// itself: for a swatch 28 pixels wide that is (14, 14).
QColor tst_ToolBoxObserver::shownColor() const
{
    const QImage swatch =
        toolBox()->toolBar()->findChild<ToolBarColorBox *>()->pixmap(Qt::ReturnByValue).toImage();
    return swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
}

void tst_ToolBoxObserver::hiddenUntilAskedToShow()
{
    // A request to hide must succeed without creating a toolbox just to hide it.
    QVERIFY(setToolBoxVisible(false));
    QVERIFY(!toolBox());
    // toolBox() looks only below the view, so the application's windows are searched too, for a
    // toolbox made with no parent or another one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        QVERIFY(!qobject_cast<ToolBox *>(window));
    // Nothing read or written either.
    QVERIFY(!QFileInfo::exists(config.filePath(QStringLiteral("Orvanta/Tarnwick.conf"))));
}

void tst_ToolBoxObserver::createdOnceThenShownAndHidden()
{
    QVERIFY(setToolBoxVisible(true));
    QPointer<ToolBox> first = toolBox();
    QVERIFY2(first, "the observer made no toolbox");
    QCOMPARE(first->parentWidget(), view);
    QVERIFY(first->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(first->isVisible());

    QVERIFY(setToolBoxVisible(false));
    QVERIFY(!first->isVisible());
    QVERIFY(setToolBoxVisible(true));
    QVERIFY(first->isVisible());
    // Showing a toolbox that is already visible must not make a second one. The comparison below
    // takes the whole list, so it fails for an additional toolbox as well as for a replaced one.
    QVERIFY(setToolBoxVisible(true));
    QCOMPARE(view->findChildren<ToolBox *>(), QList<ToolBox *>({first.data()}));
    // Showing and hiding sends nothing to the client.
    QCOMPARE(sent(), QStringList());
}

namespace {
// The sixteen connections between the toolbar and the observer, as toolBarConnections() lists them
// (Qt writes qreal as double).
QStringList expectedConnections()
{
    // Eight connections each way. Entries that begin with QDeclarativeViewObserver are slots the
    // toolbar has connected to the observer's signals; the others are the toolbar's own signals
    // with their receivers.
    QStringList expected = list({
        "QDeclarativeViewObserver -> setColorBoxColor(QColor)",
        "QDeclarativeViewObserver -> setDesignModeBehavior(bool)",
        "designModeBehaviorChanged(bool) -> QDeclarativeViewObserver::setDesignModeBehavior(bool)",
        "animationSpeedChanged(double) -> QDeclarativeViewObserver::setAnimationSpeed(double)",
        "animationPausedChanged(bool) -> QDeclarativeViewObserver::setAnimationPaused(bool)",
        "colorPickerSelected() -> QDeclarativeViewObserverPrivate::_q_changeToColorPickerTool()",
        "zoomToolSelected() -> QDeclarativeViewObserverPrivate::_q_changeToZoomTool()",
        "selectToolSelected() -> QDeclarativeViewObserverPrivate::_q_changeToSingleSelectTool()",
        "marqueeSelectToolSelected() -> "
        "QDeclarativeViewObserverPrivate::_q_changeToMarqueeSelectTool()",
        "applyChangesFromQmlFileSelected() -> "
        "QDeclarativeViewObserverPrivate::_q_applyChangesFromClient()",
        "QDeclarativeViewObserver -> setAnimationSpeed(double)",
        "QDeclarativeViewObserver -> setAnimationPaused(bool)",
        "QDeclarativeViewObserver -> activateSelectTool()",
        "QDeclarativeViewObserver -> activateColorPicker()",
        "QDeclarativeViewObserver -> activateZoom()",
        "QDeclarativeViewObserver -> activateMarqueeSelectTool()",
    });
    // toolBarConnections() returns its list sorted, so the two can be compared as they are.
    expected.sort();
    return expected;
}
} // namespace

void tst_ToolBoxObserver::connectionsMadeOnce()
{
    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    QCOMPARE(toolBarConnections(), expectedConnections());
    // If each showing connected everything again, the four showings in this test would leave 64
    // lines instead of 16.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(setToolBoxVisible(false));
        QVERIFY(setToolBoxVisible(true));
    }
    QCOMPARE(toolBarConnections(), expectedConnections());
}

// The wiring on its own, for a toolbox made directly: the same sixteen connections, once.
void tst_ToolBoxObserver::wiringOfAnotherToolBox()
{
    // A child of the view, so that toolBox() finds the toolbox under it and destroyScene() deletes
    // both.
    auto *parent = new QWidget(view);
    ToolBox *made =
        createObserverToolBox(observer, QDeclarativeViewObserverPrivate::get(observer), parent);
    QVERIFY(made);
    QCOMPARE(made->parentWidget(), parent);
    // The observer was never asked to show a toolbox here, so the one made directly must be the
    // only one.
    QCOMPARE(view->findChildren<ToolBox *>(), QList<ToolBox *>({made}));
    QCOMPARE(toolBarConnections(), expectedConnections());
    QVERIFY(!made->isVisible());
}

// A toolbox made after the client changed things shows the observer as it is, not the toolbar's
// defaults, and says nothing doing so; the first press of play then resumes the animations.
void tst_ToolBoxObserver::freshToolBarShowsTheObserversState_data()
{
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("paused");
    // The speed is a slow-down factor, and the menu shows its inverse: 4.0 appears as "0.25x" and
    // 10.0 as "0.1x".
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("speedShown");

    QTest::newRow("as the observer starts")
        << false << QStringLiteral("Select") << false << 1.0 << QStringLiteral("1x");
    QTest::newRow("design mode, zoom, paused, slowed down")
        << true << QStringLiteral("Zoom") << true << 4.0 << QStringLiteral("0.25x");
    QTest::newRow("design mode, a color picked, slowed down")
        << true << QStringLiteral("Color Picker") << false << 10.0 << QStringLiteral("0.1x");
    QTest::newRow("design mode, marquee, paused")
        << true << QStringLiteral("Select (Marquee)") << true << 1.0 << QStringLiteral("1x");
}

void tst_ToolBoxObserver::freshToolBarShowsTheObserversState()
{
    QFETCH(bool, designMode);
    QFETCH(QString, tool);
    QFETCH(bool, paused);
    QFETCH(double, speed);
    QFETCH(QString, speedShown);

    QObject *d = QDeclarativeViewObserverPrivate::get(observer);
    // All of this state is set while no toolbox exists, so none of the observer's signals can have
    // carried it to the toolbar; the toolbar has to be given it when it is made.
    observer->setDesignModeBehavior(designMode);
    observer->setAnimationPaused(paused);
    observer->setAnimationSpeed(speed);
    const bool picker = tool == QLatin1String("Color Picker");
    // Any tool name other than the three tested for falls through to the single select tool, which
    // covers the "Select" row.
    const char *slot = tool == QLatin1String("Zoom") ? "_q_changeToZoomTool"
        : picker                                     ? "_q_changeToColorPickerTool"
        : tool == QLatin1String("Select (Marquee)")  ? "_q_changeToMarqueeSelectTool"
                                                     : "_q_changeToSingleSelectTool";
    QVERIFY(QMetaObject::invokeMethod(d, slot));
    if (picker) {
        // A click on the red square picks its color.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(QDeclarativeViewObserverPrivate::get(observer)->colorPickerTool->selectedColor(),
                 QColor(Qt::red));
    }
    // Drops the messages caused by the setup above, so that sent() below lists only what making
    // and showing the toolbox sends.
    sentSpy->clear();

    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    QCOMPARE(action(QStringLiteral("Observer Mode"))->isChecked(), designMode);
    QCOMPARE(action(QStringLiteral("Zoom"))->isEnabled(), designMode);
    // The marquee tool has no button of its own: no button shows it.
    QCOMPARE(checkedTool(), tool);
    QCOMPARE(playIcon(), paused ? QStringLiteral("play") : QStringLiteral("pause"));
    QCOMPARE(checkedSpeed(), speedShown);
    // Until a color has been picked the swatch is black.
    QCOMPARE(shownColor(), picker ? QColor(Qt::red) : QColor(Qt::black));
    QCOMPARE(toolBarLog, QStringList());
    QCOMPARE(sent(), QStringList());

    // The first press asks for the other state.
    click(QStringLiteral("Play/Pause Animations"));
    // In a paused row the press must ask for false. A toolbar that had started from "running"
    // instead of the observer's state would ask for true here, and the animations would stay
    // paused.
    QCOMPARE(toolBarLog,
             QStringList {QStringLiteral("animationPausedChanged(%1)")
                              .arg(paused ? QLatin1String("false") : QLatin1String("true"))});
    QCOMPARE(sent(),
             QStringList {QStringLiteral("AnimationPausedChanged %1")
                              .arg(paused ? QLatin1String("false") : QLatin1String("true"))});
    QCOMPARE(playIcon(), paused ? QStringLiteral("pause") : QStringLiteral("play"));
}

// Toggled on the toolbar, design mode reaches the observer and the client once; the observer's
// answer comes back to the toolbar (by the signal and the direct call) and stops there.
void tst_ToolBoxObserver::observerModeRoundTrip()
{
    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    // Counts the observer's announcements separately from the toolbar's log, so that one click can
    // be checked as exactly one step in each direction.
    QSignalSpy observerSaid(observer.data(), &QDeclarativeViewObserver::designModeBehaviorChanged);
    sentSpy->clear();

    click(QStringLiteral("Observer Mode"));
    QVERIFY(observer->designModeBehavior());
    QCOMPARE(observerSaid.count(), 1);
    // A single entry: the observer's answer updates the button without making the toolbar emit
    // again.
    QCOMPARE(toolBarLog, list({"designModeBehaviorChanged(true)"}));
    QCOMPARE(sent(), list({"SetDesignMode true"}));
    QVERIFY(action(QStringLiteral("Observer Mode"))->isChecked());
    QVERIFY(action(QStringLiteral("Zoom"))->isEnabled());

    click(QStringLiteral("Observer Mode"));
    QVERIFY(!observer->designModeBehavior());
    QCOMPARE(observerSaid.count(), 2);
    QCOMPARE(toolBarLog,
             list({"designModeBehaviorChanged(true)", "designModeBehaviorChanged(false)"}));
    QCOMPARE(sent(), list({"SetDesignMode true", "SetDesignMode false"}));
    QVERIFY(!action(QStringLiteral("Observer Mode"))->isChecked());
    QVERIFY(!action(QStringLiteral("Zoom"))->isEnabled());

    // Set by the application, not the toolbar: shown, not signalled.
    observer->setDesignModeBehavior(true);
    QVERIFY(action(QStringLiteral("Observer Mode"))->isChecked());
    // Still the two entries from the clicks, although the button has just changed for a third
    // time.
    QCOMPARE(toolBarLog.size(), 2);
    QCOMPARE(observerSaid.count(), 3);
}

void tst_ToolBoxObserver::fromTheToolBar_data()
{
    QTest::addColumn<QStringList>("clicks");
    // The numbers after ToolChanged identify tools: fromTheClient_data() pairs ZoomTool with 6,
    // ColorPickerTool with 5 and SelectMarqueeTool with 2.
    QTest::addColumn<QStringList>("messages"); // sent to the client, in order
    QTest::addColumn<QString>("tool"); // checked on the toolbar afterwards; Select at first
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("icon");

    QTest::newRow("zoom") << list({"Zoom"}) << list({"ToolChanged 6"}) << QStringLiteral("Zoom")
                          << QStringLiteral("1x") << QStringLiteral("pause");
    // Choosing the tool that is already current sends no second message.
    QTest::newRow("zoom clicked twice")
        << list({"Zoom", "Zoom"}) << list({"ToolChanged 6"}) << QStringLiteral("Zoom")
        << QStringLiteral("1x") << QStringLiteral("pause");
    QTest::newRow("color picker, then select")
        << list({"Color Picker", "Select"}) << list({"ToolChanged 5", "ToolChanged 1"})
        << QStringLiteral("Select") << QStringLiteral("1x") << QStringLiteral("pause");
    QTest::newRow("marquee, which has no button")
        << list({"Select (Marquee)"}) << list({"ToolChanged 2"})
        << QStringLiteral("Select (Marquee)") << QStringLiteral("1x") << QStringLiteral("pause");
    QTest::newRow("pause and play")
        << list({"Play/Pause Animations", "Play/Pause Animations"})
        << list({"AnimationPausedChanged true", "AnimationPausedChanged false"})
        << QStringLiteral("Select") << QStringLiteral("1x") << QStringLiteral("pause");
    QTest::newRow("pause") << list({"Play/Pause Animations"})
                           << list({"AnimationPausedChanged true"}) << QStringLiteral("Select")
                           << QStringLiteral("1x") << QStringLiteral("play");
    // "0.5x" is sent as the factor 2, and choosing it again changes nothing, so only one message
    // goes out. In the row below, "0.1x" is sent as 10 and "1x" as 1.
    QTest::newRow("half speed chosen twice reaches the client once")
        << list({"0.5x", "0.5x"}) << list({"AnimationSpeedChanged 2"}) << QStringLiteral("Select")
        << QStringLiteral("0.5x") << QStringLiteral("pause");
    QTest::newRow("a tenth, then full speed")
        << list({"0.1x", "1x"}) << list({"AnimationSpeedChanged 10", "AnimationSpeedChanged 1"})
        << QStringLiteral("Select") << QStringLiteral("1x") << QStringLiteral("pause");
}

void tst_ToolBoxObserver::fromTheToolBar()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, messages);
    QFETCH(QString, tool);
    QFETCH(QString, speed);
    QFETCH(QString, icon);

    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    // Enables the tool buttons, which ignore clicks while design mode is off. This itself sends a
    // message, so the spy is cleared after it and not before.
    observer->setDesignModeBehavior(true);
    sentSpy->clear();

    for (const QString &text : qAsConst(clicks))
        click(text);
    // Compared right after the clicks without waiting, so the messages must have been sent by the
    // time each click returns.
    QCOMPARE(sent(), messages);
    QCOMPARE(checkedTool(), tool);
    QCOMPARE(checkedSpeed(), speed);
    QCOMPARE(playIcon(), icon);
}

void tst_ToolBoxObserver::fromTheClient_data()
{
    using Fields = MessageFields;
    QTest::addColumn<int>("kind");
    QTest::addColumn<Fields>("fields");
    // A change of tool or of design mode is confirmed to the client; a change of speed or of the
    // paused state is not, hence the empty lists in those rows.
    QTest::addColumn<QStringList>("messages"); // what the observer answers the client
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("designMode");

    QTest::newRow("zoom tool") << int(ObserverProtocol::ChangeTool)
                               << Fields([](ObserverMessageWriter &s) {
                                      // The cast fixes the width of the value in the message; an
                                      // enumerator streamed as it is could pick another overload.
                                      s << qint32(ObserverProtocol::ZoomTool);
                                  })
                               << list({"ToolChanged 6"}) << QStringLiteral("Zoom")
                               << QStringLiteral("1x") << QStringLiteral("pause") << true;
    QTest::newRow("color picker tool")
        << int(ObserverProtocol::ChangeTool)
        << Fields([](ObserverMessageWriter &s) { s << qint32(ObserverProtocol::ColorPickerTool); })
        << list({"ToolChanged 5"}) << QStringLiteral("Color Picker") << QStringLiteral("1x")
        << QStringLiteral("pause") << true;
    QTest::newRow("marquee tool") << int(ObserverProtocol::ChangeTool)
                                  << Fields([](ObserverMessageWriter &s) {
                                         s << qint32(ObserverProtocol::SelectMarqueeTool);
                                     })
                                  << list({"ToolChanged 2"}) << QStringLiteral("Select (Marquee)")
                                  << QStringLiteral("1x") << QStringLiteral("pause") << true;
    // The literal is a double, which makes the payload a floating-point value: 8.0 checks the
    // "0.125x" entry.
    QTest::newRow("an eighth of the speed")
        << int(ObserverProtocol::SetAnimationSpeed)
        << Fields([](ObserverMessageWriter &s) { s << 8.0; }) << QStringList()
        << QStringLiteral("Select") << QStringLiteral("0.125x") << QStringLiteral("pause") << true;
    // A factor of 3 has no menu entry, so the checked entry stays where it was, at "1x".
    QTest::newRow("a speed no entry offers")
        << int(ObserverProtocol::SetAnimationSpeed)
        << Fields([](ObserverMessageWriter &s) { s << 3.0; }) << QStringList()
        << QStringLiteral("Select") << QStringLiteral("1x") << QStringLiteral("pause") << true;
    QTest::newRow("paused") << int(ObserverProtocol::SetAnimationPaused)
                            << Fields([](ObserverMessageWriter &s) { s << true; }) << QStringList()
                            << QStringLiteral("Select") << QStringLiteral("1x")
                            << QStringLiteral("play") << true;
    QTest::newRow("design mode off")
        << int(ObserverProtocol::SetDesignMode)
        << Fields([](ObserverMessageWriter &s) { s << false; }) << list({"SetDesignMode false"})
        << QStringLiteral("Select") << QStringLiteral("1x") << QStringLiteral("pause") << false;
}

void tst_ToolBoxObserver::fromTheClient()
{
    using Fields = MessageFields;
    QFETCH(int, kind);
    QFETCH(Fields, fields);
    QFETCH(QStringList, messages);
    QFETCH(QString, tool);
    QFETCH(QString, speed);
    QFETCH(QString, icon);
    QFETCH(bool, designMode);

    // The toolbox exists before the message arrives, so this test covers updates by signal;
    // freshToolBarShowsTheObserversState() covers the state at creation.
    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    observer->setDesignModeBehavior(true);
    sentSpy->clear();
    toolBarLog.clear();

    // Hands the bytes to the service as if a client had sent them. Nothing is waited for
    // afterwards, so handling, answer and toolbar update must all happen within this call.
    QDeclarativeObserverService::instance()->injectMessage(
        clientMessage(ObserverProtocol::Message(kind), fields));
    QCOMPARE(sent(), messages);
    // A toolbar signal here would mean the client's own request is being sent back to the observer
    // as if the user had made it.
    QCOMPARE(toolBarLog, QStringList());
    QCOMPARE(checkedTool(), tool);
    QCOMPARE(checkedSpeed(), speed);
    QCOMPARE(playIcon(), icon);
    QCOMPARE(action(QStringLiteral("Observer Mode"))->isChecked(), designMode);
    QCOMPARE(action(QStringLiteral("Zoom"))->isEnabled(), designMode);
}

// The swatch shows the color picked last, also before the toolbox was made, and "Copy Color"
// copies it.
void tst_ToolBoxObserver::pickedColor()
{
    observer->setDesignModeBehavior(true);
    QDeclarativeObserverService::instance()->injectMessage(
        clientMessage(ObserverProtocol::ChangeTool, [](ObserverMessageWriter &s) {
            s << qint32(ObserverProtocol::ColorPickerTool);
        }));
    // Set up before the first click, so that the pick made while there is no toolbox is counted
    // too.
    QSignalSpy picked(observer.data(), &QDeclarativeViewObserver::selectedColorChanged);
    const QPoint onTheRedSquare(40, 40), onTheBackground(150, 60);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onTheRedSquare);
    QCOMPARE(picked.count(), 1);

    // Made after the first pick: the red on its swatch has to come from the observer's current
    // color, as the signal was emitted before the toolbar could receive it.
    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    QCOMPARE(shownColor(), QColor(Qt::red));
    // Red, white, red: each click differs from the one before, so every check proves that the
    // swatch was updated. Together with the pick before the toolbox this makes three
    // announcements.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onTheBackground);
    QCOMPARE(shownColor(), QColor(Qt::white));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onTheRedSquare);
    QCOMPARE(shownColor(), QColor(255, 0, 0));
    QCOMPARE(picked.count(), 3);

    // Emptied first, so that text left over from elsewhere cannot satisfy the comparison below.
    QApplication::clipboard()->clear();
    ToolBarColorBox *box = toolBox()->toolBar()->findChild<ToolBarColorBox *>();
    QAction *copy = box->findChild<QAction *>();
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#ff0000"));
    QCOMPARE(toolBarLog, QStringList());
}

// Deleting the observer leaves the toolbox with the view; its controls then reach nothing.
void tst_ToolBoxObserver::goesWithTheObserver()
{
    // A toolbox without its observer would be a window whose buttons do nothing; the host makes
    // a new observer for every client, and each would leave one more behind.
    QVERIFY(setToolBoxVisible(true));
    QPointer<ToolBox> box = toolBox();
    QVERIFY2(box, "the observer made no toolbox");
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // An unusual position and size, so that finding it again below cannot be a coincidence with
    // the default geometry. The wait lets the window system apply it before it is saved.
    box->setGeometry(310, 210, 260, 50);
    QTRY_COMPARE(box->geometry(), QRect(310, 210, 260, 50));
    // The view stays alive, so the toolbox must go because of the observer, not because its parent
    // is destroyed. Its geometry is saved at this point.
    delete observer.data();
    QVERIFY(box.isNull());

    // The next observer's toolbox opens where the last one was.
    observer = new QDeclarativeViewObserver(view, view);
    // The old toolbox is gone, so toolBox() can only return the new observer's one.
    QVERIFY(setToolBoxVisible(true));
    QVERIFY(toolBox());
    QVERIFY(QTest::qWaitForWindowExposed(toolBox()));
    QTRY_COMPARE(toolBox()->geometry(), QRect(310, 210, 260, 50));
}

void tst_ToolBoxObserver::geometryKeptWithTheView()
{
    QVERIFY(setToolBoxVisible(true));
    QVERIFY2(toolBox(), "the observer made no toolbox");
    QVERIFY(QTest::qWaitForWindowExposed(toolBox()));
    toolBox()->setGeometry(300, 200, 260, 50);
    QTRY_COMPARE(toolBox()->geometry(), QRect(300, 200, 260, 50));
    // Hidden before the view is destroyed, so what gets saved is the geometry of a toolbox that is
    // not on screen.
    QVERIFY(setToolBoxVisible(false));

    // The next run: a new view, a new observer, a new toolbox where the last one was.
    destroyScene();
    // Checked before the new scene is made: the file must be written by the time the view's
    // deletion returns, since the next toolbox reads it when it is created.
    QVERIFY(QFileInfo::exists(config.filePath(QStringLiteral("Orvanta/Tarnwick.conf"))));
    makeScene();
    QVERIFY(setToolBoxVisible(true));
    QCOMPARE(toolBox()->geometry(), QRect(300, 200, 260, 50));
}

OBSERVER_TEST_MAIN(tst_ToolBoxObserver)
#include "tst_toolboxobserver.moc"
