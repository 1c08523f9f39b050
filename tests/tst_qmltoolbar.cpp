// The toolbox's toolbar on its own: what it shows after construction, what a user's clicks on it
// emit, and that changes announced through its public slots (the observer's side) update the
// controls without being signalled back.

#include "testmain.h"

#include "qmltoolbar.h"
#include "toolbarcolorbox.h"

#include <QtGui/qimage.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qactiongroup.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidgetaction.h>

// QTest calls init() before each test function and each data row, and cleanup() after it, so each
// starts with a new, visible toolbar and an empty log. The tests drive the toolbar through the
// steps of apply(), then read back the log, the checked actions and the play icon.
class tst_QmlToolBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void initialState();
    void actions_data();
    void actions();
    void layout();
    void speedEntries();
    void colorBox();
    void scenarios_data();
    void scenarios();
    void pausedFromOutsideThenPressed();
    void unreachableActions();

private:
    QAction *action(const QString &text) const;
    QAction *speedEntry(const QString &text) const;
    QString playIcon() const;
    QStringList checkedTools() const;
    QString checkedSpeed() const;
    void apply(const QString &step);

    QmlToolBar *bar = nullptr;
    QStringList log; // the toolbar's signals and the play button's icon changes, in order
};

namespace {

// Also fixes the order in which checkedTools() lists what it finds, so expected lists must follow
// it. The marquee is among them although it has no button.
const QStringList toolTexts = {QStringLiteral("Select"), QStringLiteral("Select (Marquee)"),
                               QStringLiteral("Zoom"), QStringLiteral("Color Picker")};

// Converts to ARGB32, as resourceImage() does, because QImages of different formats compare as
// unequal even when they show the same picture.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage resourceImage(const QString &name)
{
    return QImage(QLatin1String(":/qml/images/") + name).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void tst_QmlToolBar::init()
{
    log.clear();
    // The toolbar has no parent, so cleanup() must delete it. What its constructor emits is not
    // logged, as the connections come later; what happens after them, show() included, is.
    bar = new QmlToolBar;
    connect(bar, &QmlToolBar::animationSpeedChanged, this,
            [this](qreal f) { log << QStringLiteral("animationSpeedChanged(%1)").arg(f); });
    connect(bar, &QmlToolBar::animationPausedChanged, this, [this](bool p) {
        log << QStringLiteral("animationPausedChanged(%1)")
                   .arg(QLatin1String(p ? "true" : "false"));
    });
    connect(bar, &QmlToolBar::designModeBehaviorChanged, this, [this](bool on) {
        log << QStringLiteral("designModeBehaviorChanged(%1)")
                   .arg(QLatin1String(on ? "true" : "false"));
    });
    connect(bar, &QmlToolBar::colorPickerSelected, this,
            [this] { log << QStringLiteral("colorPickerSelected()"); });
    connect(bar, &QmlToolBar::selectToolSelected, this,
            [this] { log << QStringLiteral("selectToolSelected()"); });
    connect(bar, &QmlToolBar::marqueeSelectToolSelected, this,
            [this] { log << QStringLiteral("marqueeSelectToolSelected()"); });
    connect(bar, &QmlToolBar::zoomToolSelected, this,
            [this] { log << QStringLiteral("zoomToolSelected()"); });
    connect(bar, &QmlToolBar::applyChangesToQmlFileSelected, this,
            [this] { log << QStringLiteral("applyChangesToQmlFileSelected()"); });
    connect(bar, &QmlToolBar::applyChangesFromQmlFileSelected, this,
            [this] { log << QStringLiteral("applyChangesFromQmlFileSelected()"); });
    QAction *play = action(QStringLiteral("Play/Pause Animations"));
    QVERIFY(play);
    // changed() also comes when other properties of the action change, so a single "icon:" entry
    // in an expected list means that nothing else about it was touched. The entry names the icon
    // as it is after the change.
    connect(play, &QAction::changed, this, [this] { log << QStringLiteral("icon:") + playIcon(); });

    bar->show();
    // The clicks in apply() need buttons that are laid out and visible.
    QVERIFY(QTest::qWaitForWindowExposed(bar));
}

void tst_QmlToolBar::cleanup()
{
    delete bar;
    bar = nullptr;
}

// Searches the bar's children and not bar->actions(), so that actions without a button are found
// as well. Taking direct children only leaves out the speed entries, which belong to the menu.
// Returns null when no text matches; playIcon(), checkedTools() and checkedSpeed() use the result
// unchecked, so the texts they pass must exist.
QAction *tst_QmlToolBar::action(const QString &text) const
{
    const QList<QAction *> all =
        bar->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *a : all) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

QAction *tst_QmlToolBar::speedEntry(const QString &text) const
{
    QAction *play = action(QStringLiteral("Play/Pause Animations"));
    if (!play || !play->menu())
        return nullptr;
    const QList<QAction *> entries = play->menu()->actions();
    for (QAction *a : entries) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// Compares the pixels with the two expected pictures. A wrong icon becomes "other" and so shows up
// in the log as "icon:other".
QString tst_QmlToolBar::playIcon() const
{
    const QImage shown = iconImage(action(QStringLiteral("Play/Pause Animations"))->icon());
    if (shown == resourceImage(QStringLiteral("play-24.png")))
        return QStringLiteral("play");
    if (shown == resourceImage(QStringLiteral("pause-24.png")))
        return QStringLiteral("pause");
    return QStringLiteral("other");
}

QStringList tst_QmlToolBar::checkedTools() const
{
    QStringList checked;
    for (const QString &text : toolTexts) {
        if (action(text)->isChecked())
            checked << text;
    }
    return checked;
}

// Joins the texts with "+", so that a broken exclusive group shows up as, say, "1x+0.5x" and a
// lost check mark as an empty string, where returning the first hit would hide the former.
QString tst_QmlToolBar::checkedSpeed() const
{
    QAction *play = action(QStringLiteral("Play/Pause Animations"));
    QStringList checked;
    const QList<QAction *> entries = play->menu()->actions();
    for (QAction *a : entries) {
        if (a->isChecked())
            checked << a->text();
    }
    return checked.join(QLatin1Char('+'));
}

// One step of a scenario:
//   click:TEXT         a left click on the toolbar button of that action, as a user makes it
//   trigger:TEXT       the action triggered without a button (it has none)
//   speed:TEXT         the speed menu entry chosen
//   SLOT or SLOT:ARG   one of the public slots, called as the observer does
void tst_QmlToolBar::apply(const QString &step)
{
    // Only the first colon splits. "speed:0.25x" gives the verb "speed" and the argument "0.25x";
    // "activateZoom" has no colon, and left(-1) returns the whole step.
    const int colon = step.indexOf(QLatin1Char(':'));
    const QString verb = step.left(colon);
    const QString arg = colon < 0 ? QString() : step.mid(colon + 1);
    if (verb == QLatin1String("click")) {
        QAction *a = action(arg);
        QVERIFY2(a, qPrintable(step));
        // Null for an action that the toolbar does not hold, so "click" fails here for the actions
        // without a button; those need "trigger".
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
        QVERIFY2(button, qPrintable(step));
        // Clicks the middle of the button. A disabled button does not act on the click, which the
        // row about clicks out of design mode counts on.
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (verb == QLatin1String("trigger")) {
        QAction *a = action(arg);
        QVERIFY2(a, qPrintable(step));
        a->trigger();
    } else if (verb == QLatin1String("speed")) {
        QAction *entry = speedEntry(arg);
        QVERIFY2(entry, qPrintable(step));
        entry->trigger();
    } else if (verb == QLatin1String("setDesignModeBehavior")) {
        bar->setDesignModeBehavior(arg == QLatin1String("true"));
    } else if (verb == QLatin1String("setAnimationPaused")) {
        bar->setAnimationPaused(arg == QLatin1String("true"));
    } else if (verb == QLatin1String("setAnimationSpeed")) {
        bar->setAnimationSpeed(arg.toDouble());
    } else if (verb == QLatin1String("setColorBoxColor")) {
        bar->setColorBoxColor(QColor(arg));
    } else {
        const QByteArray slot = verb.toLatin1();
        // Calls the slot by name through the meta-object, so a misspelt step fails because no such
        // slot is found. The bar lives in this thread, which makes the call direct: its effects
        // are in the log on return.
        QVERIFY2(QMetaObject::invokeMethod(bar, slot.constData()), qPrintable(step));
    }
}

void tst_QmlToolBar::initialState()
{
    QCOMPARE(bar->windowTitle(), QStringLiteral("Tools"));
    QVERIFY(!action(QStringLiteral("Observer Mode"))->isChecked());
    QCOMPARE(checkedTools(), QStringList());
    // The tools are enabled although Observer Mode is unchecked. The scenarios call this state
    // "fresh"; it differs from "off", where the tools are disabled.
    for (const QString &text : toolTexts)
        QVERIFY2(action(text)->isEnabled(), qPrintable(text));
    QVERIFY(action(QStringLiteral("Apply Changes to QML Viewer"))->isEnabled());
    QVERIFY(action(QStringLiteral("Apply Changes to Document"))->isEnabled());
    // The button shows what a press would do: the animations run, so it offers the pause.
    QCOMPARE(playIcon(), QStringLiteral("pause"));
    QCOMPARE(checkedSpeed(), QStringLiteral("1x"));
}

// One row for each action; placed tells whether it sits in the toolbar with a button. The three
// rows without one are the actions that unreachableActions() triggers from code.
void tst_QmlToolBar::actions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("placed");

    const auto row = [](const char *name, const char *text, const char *icon, bool checkable,
                        bool placed) {
        QTest::newRow(name) << QString::fromLatin1(text) << QString::fromLatin1(icon) << checkable
                            << placed;
    };
    row("design mode", "Observer Mode", "observermode-24.png", true, true);
    row("play", "Play/Pause Animations", "pause-24.png", false, true);
    row("select", "Select", "select-24.png", true, true);
    row("marquee", "Select (Marquee)", "select-marquee-24.png", true, false);
    row("zoom", "Zoom", "zoom-24.png", true, true);
    row("color picker", "Color Picker", "color-picker-24.png", true, true);
    row("to qml", "Apply Changes to QML Viewer", "to-qml-24.png", false, false);
    row("from qml", "Apply Changes to Document", "from-qml-24.png", false, false);
}

void tst_QmlToolBar::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);
    QFETCH(bool, placed);

    QAction *a = action(text);
    QVERIFY(a);
    QCOMPARE(a->parent(), bar);
    QCOMPARE(a->isCheckable(), checkable);
    QVERIFY(a->shortcut().isEmpty());
    // Has to come before the comparison: two null images are equal, so a picture missing on both
    // sides would pass.
    QVERIFY(!iconImage(a->icon()).isNull());
    QCOMPARE(iconImage(a->icon()), resourceImage(icon));
    QCOMPARE(bar->actions().contains(a), placed);
    QCOMPARE(bar->widgetForAction(a) != nullptr, placed);
}

// Observer Mode, Play, a separator, Select, a separator, Zoom, Color Picker, then the color box.
void tst_QmlToolBar::layout()
{
    QStringList shown;
    const QList<QAction *> placed = bar->actions();
    for (QAction *a : placed) {
        // A separator is noted as "|" and an embedded widget by its class name. That name is
        // "ToolBarColorBox" only if the class has its own Q_OBJECT; otherwise the meta-object
        // would report its base class.
        if (a->isSeparator())
            shown << QStringLiteral("|");
        else if (auto *widgetAction = qobject_cast<QWidgetAction *>(a))
            shown << QString::fromLatin1(widgetAction->defaultWidget()->metaObject()->className());
        else
            shown << a->text();
    }
    QCOMPARE(shown,
             QStringList({QStringLiteral("Observer Mode"), QStringLiteral("Play/Pause Animations"),
                          QStringLiteral("|"), QStringLiteral("Select"), QStringLiteral("|"),
                          QStringLiteral("Zoom"), QStringLiteral("Color Picker"),
                          QStringLiteral("ToolBarColorBox")}));
    // Made a tool window, but nothing was shown as a window of its own yet.
    QCOMPARE(bar->windowType(), Qt::Tool);
}

void tst_QmlToolBar::speedEntries()
{
    QAction *play = action(QStringLiteral("Play/Pause Animations"));
    QMenu *menu = play->menu();
    QVERIFY(menu);
    QCOMPARE(menu->parent(), bar);

    const QList<QAction *> entries = menu->actions();
    QStringList texts;
    QList<double> factors;
    // first() would be out of range for an empty menu; the null group fails the next check
    // instead.
    QActionGroup *group = entries.isEmpty() ? nullptr : entries.first()->actionGroup();
    QVERIFY(group);
    QVERIFY(group->isExclusive());
    QCOMPARE(group->parent(), bar);
    // Equal lists mean that each entry is in the group, that the group holds nothing else, and
    // that both have the same order.
    QCOMPARE(group->actions(), entries);
    for (QAction *entry : entries) {
        texts << entry->text();
        QVERIFY(entry->isCheckable());
        QCOMPARE(entry->parent(), menu);
        // The stored type itself counts, not just one that converts to a number. The casts give
        // both sides of QCOMPARE the same type.
        QCOMPARE(int(entry->data().userType()), int(QMetaType::Float));
        factors << entry->data().toDouble();
    }
    QCOMPARE(texts,
             QStringList({QStringLiteral("1x"), QStringLiteral("0.5x"), QStringLiteral("0.25x"),
                          QStringLiteral("0.125x"), QStringLiteral("0.1x")}));
    // The factors are slow-downs, the inverse of the labels: 0.25x goes with 4, as 1 / 0.25 = 4.
    // These values are exact as float, so they can be compared as double without a tolerance.
    QCOMPARE(factors, QList<double>({1.0, 2.0, 4.0, 8.0, 10.0}));
}

void tst_QmlToolBar::colorBox()
{
    const QList<ToolBarColorBox *> boxes = bar->findChildren<ToolBarColorBox *>();
    QCOMPARE(boxes.size(), 1);
    ToolBarColorBox *box = boxes.first();
    QCOMPARE(box->parentWidget(), bar);
    QCOMPARE(box->minimumSize(), QSize(24, 24));
    QCOMPARE(box->maximumSize(), QSize(28, 28));
    const QImage swatch = box->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!swatch.isNull());
    // The middle pixel stands for the colour, whatever may be drawn along the edges.
    QCOMPARE(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(Qt::black));

    bar->setColorBoxColor(QColor(0x12, 0x34, 0x56));
    // Has to be fetched again: swatch is a copy taken before the change.
    const QImage changed = box->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(changed.pixelColor(changed.width() / 2, changed.height() / 2),
             QColor(0x12, 0x34, 0x56));
    QVERIFY(log.isEmpty());
}

// The steps of a row are played in order on a new toolbar, and emitted must equal the whole log,
// order included. Icon changes of the play button are logged as well, so a row can expect an entry
// although no signal was sent.
void tst_QmlToolBar::scenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QStringList>("tools"); // checked tool actions afterwards
    QTest::addColumn<QString>("speed"); // checked speed entry afterwards
    // "fresh": "Observer Mode" unchecked, tools enabled as after construction; "on": checked,
    // tools enabled; "off": unchecked, tools disabled.
    QTest::addColumn<QString>("mode");

    const auto list = [](std::initializer_list<const char *> items) {
        QStringList l;
        for (const char *item : items)
            l << QString::fromLatin1(item);
        return l;
    };
    const QStringList none;
    const QString x1 = QStringLiteral("1x");
    const QString fresh = QStringLiteral("fresh"), on = QStringLiteral("on"),
                  off = QStringLiteral("off");

    QTest::newRow("the first tool chosen is announced")
        << list({"click:Zoom"}) << list({"zoomToolSelected()"}) << list({"Zoom"}) << x1 << fresh;
    // The second click must not uncheck the tool, as it would a checkable action outside an
    // exclusive group, nor announce it, as the tool has not changed.
    QTest::newRow("a click on the active tool keeps it checked and says nothing")
        << list({"click:Select", "click:Select"}) << list({"selectToolSelected()"})
        << list({"Select"}) << x1 << fresh;
    QTest::newRow("each tool unchecks the others")
        << list({"click:Zoom", "click:Color Picker", "click:Select"})
        << list({"zoomToolSelected()", "colorPickerSelected()", "selectToolSelected()"})
        << list({"Select"}) << x1 << fresh;
    QTest::newRow("the observer's zoom is shown, not announced")
        << list({"activateZoom"}) << none << list({"Zoom"}) << x1 << fresh;
    // activateZoom makes Zoom the current tool without a signal, so the click on it changes
    // nothing; the one on Select does.
    QTest::newRow("after the observer's zoom a click on Zoom says nothing, Select does")
        << list({"activateZoom", "click:Zoom", "click:Select"}) << list({"selectToolSelected()"})
        << list({"Select"}) << x1 << fresh;
    QTest::newRow("the observer's color picker and select tool")
        << list({"activateColorPicker", "click:Color Picker", "activateSelectTool", "click:Select"})
        << none << list({"Select"}) << x1 << fresh;
    QTest::newRow("the observer's marquee unchecks the visible tools")
        << list({"click:Zoom", "activateMarqueeSelectTool"}) << list({"zoomToolSelected()"})
        << list({"Select (Marquee)"}) << x1 << fresh;
    // The marquee in between makes Zoom a change once more, hence two announcements for two
    // clicks.
    QTest::newRow("marquee, then zoom chosen again is announced again")
        << list({"click:Zoom", "activateMarqueeSelectTool", "click:Zoom"})
        << list({"zoomToolSelected()", "zoomToolSelected()"}) << list({"Zoom"}) << x1 << fresh;

    QTest::newRow("design mode on from the observer: checked, tools enabled, silent")
        << list({"setDesignModeBehavior:true"}) << none << none << x1 << on;
    QTest::newRow("design mode off from the observer: unchecked, tools disabled, silent")
        << list({"setDesignModeBehavior:true", "setDesignModeBehavior:false"}) << none << none << x1
        << off;
    QTest::newRow("design mode announced twice stays silent")
        << list({"setDesignModeBehavior:true", "setDesignModeBehavior:true"}) << none << none << x1
        << on;
    QTest::newRow("Observer Mode toggled by hand")
        << list({"click:Observer Mode"}) << list({"designModeBehaviorChanged(true)"}) << none << x1
        << on;
    QTest::newRow("Observer Mode toggled on and off by hand")
        << list({"click:Observer Mode", "click:Observer Mode"})
        << list({"designModeBehaviorChanged(true)", "designModeBehaviorChanged(false)"}) << none
        << x1 << off;
    // A new toolbar has its tools enabled, so the row first switches design mode on and off to get
    // them disabled.
    QTest::newRow("tool buttons ignore clicks out of design mode")
        << list({"setDesignModeBehavior:true", "setDesignModeBehavior:false", "click:Zoom",
                 "click:Color Picker"})
        << none << none << x1 << off;

    // The signal comes before the icon change, and that order is part of what is compared.
    QTest::newRow("play pressed twice: paused, then running")
        << list({"click:Play/Pause Animations", "click:Play/Pause Animations"})
        << list({"animationPausedChanged(true)", "icon:play", "animationPausedChanged(false)",
                 "icon:pause"})
        << none << x1 << fresh;
    // Setting an icon makes QAction emit changed() even if the picture is the same, so the second
    // call must leave the icon alone.
    QTest::newRow("paused from outside twice: the icon changes once, nothing is said")
        << list({"setAnimationPaused:true", "setAnimationPaused:true"}) << list({"icon:play"})
        << none << x1 << fresh;
    QTest::newRow("running from outside while running: nothing")
        << list({"setAnimationPaused:false"}) << none << none << x1 << fresh;

    // Unlike a tool, a speed is announced each time it is chosen, even when its entry is already
    // checked.
    QTest::newRow("0.25x chosen twice is announced twice")
        << list({"speed:0.25x", "speed:0.25x"})
        << list({"animationSpeedChanged(4)", "animationSpeedChanged(4)"}) << none
        << QStringLiteral("0.25x") << fresh;
    QTest::newRow("the checked 1x chosen again is announced")
        << list({"speed:1x"}) << list({"animationSpeedChanged(1)"}) << none << x1 << fresh;
    QTest::newRow("0.1x chosen") << list({"speed:0.1x"}) << list({"animationSpeedChanged(10)"})
                                 << none << QStringLiteral("0.1x") << fresh;
    QTest::newRow("factor 8 from outside checks 0.125x silently")
        << list({"setAnimationSpeed:8"}) << none << none << QStringLiteral("0.125x") << fresh;
    // No entry has the factor 3, so the mark stays on 0.125x, where the factor 8 put it.
    QTest::newRow("factor 3 from outside keeps the check mark")
        << list({"setAnimationSpeed:8", "setAnimationSpeed:3", "setAnimationSpeed:3"}) << none
        << none << QStringLiteral("0.125x") << fresh;
    QTest::newRow("factor 2 from outside, then 0.5x chosen is still announced")
        << list({"setAnimationSpeed:2", "speed:0.5x"}) << list({"animationSpeedChanged(2)"}) << none
        << QStringLiteral("0.5x") << fresh;
    QTest::newRow("a chosen speed answered by the observer is not echoed")
        << list({"speed:0.125x", "setAnimationSpeed:8"}) << list({"animationSpeedChanged(8)"})
        << none << QStringLiteral("0.125x") << fresh;

    // The one entry expected in the log is the icon change, not a signal. The marquee is activated
    // after the select tool, so it is the one left checked.
    QTest::newRow("everything from the observer at once echoes nothing")
        << list({"setDesignModeBehavior:true", "activateSelectTool", "setAnimationSpeed:2",
                 "setAnimationPaused:true", "setColorBoxColor:#ff0000",
                 "activateMarqueeSelectTool"})
        << list({"icon:play"}) << list({"Select (Marquee)"}) << QStringLiteral("0.5x") << on;
    // Each click is followed by the slot call with which an observer would answer it, and each
    // signal is expected once. If an answer were announced again, it would appear twice here, and
    // with a live observer the two sides could keep answering each other.
    QTest::newRow("a user's round trip through the observer ends at the toolbar")
        << list({"click:Observer Mode", "setDesignModeBehavior:true", "click:Zoom", "activateZoom",
                 "click:Play/Pause Animations", "setAnimationPaused:true", "speed:0.5x",
                 "setAnimationSpeed:2"})
        << list({"designModeBehaviorChanged(true)", "zoomToolSelected()",
                 "animationPausedChanged(true)", "icon:play", "animationSpeedChanged(2)"})
        << list({"Zoom"}) << QStringLiteral("0.5x") << on;
}

void tst_QmlToolBar::scenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, emitted);
    QFETCH(QStringList, tools);
    QFETCH(QString, speed);
    QFETCH(QString, mode);

    for (const QString &step : qAsConst(steps)) {
        apply(step);
        // A failed check inside apply() returns only from apply(); without this test the remaining
        // steps would run on a toolbar in an unexpected state.
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(log, emitted);
    QCOMPARE(checkedTools(), tools);
    QCOMPARE(checkedSpeed(), speed);
    // Only "on" has the button checked; "fresh" and "off" are told apart by the enabled state
    // below.
    QCOMPARE(action(QStringLiteral("Observer Mode"))->isChecked(), mode == QLatin1String("on"));
    const bool enabled = mode != QLatin1String("off");
    for (const QString &text : toolTexts)
        QCOMPARE(action(text)->isEnabled(), enabled);
    QCOMPARE(action(QStringLiteral("Apply Changes to QML Viewer"))->isEnabled(), enabled);
    QCOMPARE(action(QStringLiteral("Apply Changes to Document"))->isEnabled(), enabled);
    // Design mode and play never get disabled.
    QVERIFY(action(QStringLiteral("Observer Mode"))->isEnabled());
    QVERIFY(action(QStringLiteral("Play/Pause Animations"))->isEnabled());
}

// The button asks for the opposite of what the toolbar last knew, whoever set it.
void tst_QmlToolBar::pausedFromOutsideThenPressed()
{
    bar->setAnimationPaused(true);
    QCOMPARE(playIcon(), QStringLiteral("play"));
    // The call above has logged its own icon change; only what the click causes is to be compared.
    log.clear();
    apply(QStringLiteral("click:Play/Pause Animations"));
    QCOMPARE(log,
             QStringList(
                 {QStringLiteral("animationPausedChanged(false)"), QStringLiteral("icon:pause")}));
}

// No button, no shortcut: only code reaches these actions. Triggered, they still do their part.
void tst_QmlToolBar::unreachableActions()
{
    for (const char *text :
         {"Select (Marquee)", "Apply Changes to QML Viewer", "Apply Changes to Document"}) {
        QAction *a = action(QString::fromLatin1(text));
        QVERIFY(a);
        QVERIFY(!bar->widgetForAction(a));
        QVERIFY(a->shortcut().isEmpty());
        // Rules out menus and other widgets too, which the check on the toolbar alone does not
        // cover.
        QVERIFY(a->associatedWidgets().isEmpty());
    }

    // Four triggers give three signals: the second one finds the marquee already current and says
    // nothing, like a second click on a tool button.
    apply(QStringLiteral("trigger:Select (Marquee)"));
    apply(QStringLiteral("trigger:Select (Marquee)"));
    apply(QStringLiteral("trigger:Apply Changes to QML Viewer"));
    apply(QStringLiteral("trigger:Apply Changes to Document"));
    QCOMPARE(log,
             QStringList({QStringLiteral("marqueeSelectToolSelected()"),
                          QStringLiteral("applyChangesToQmlFileSelected()"),
                          QStringLiteral("applyChangesFromQmlFileSelected()")}));
    QCOMPARE(checkedTools(), QStringList({QStringLiteral("Select (Marquee)")}));
}

// The .moc file included next holds the meta-object code of the class above, which moc has to
// supply this way because the class is declared in a .cpp file. QTest finds the test slots through
// it.
OBSERVER_TEST_MAIN(tst_QmlToolBar)
#include "tst_qmltoolbar.moc"
