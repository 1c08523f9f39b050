/*
 * Ties the widgets of the main window to the models and to the two services of the program: the
 * engine debugger, behind the tree and the properties, and the observer, which takes messages
 * about selection, tools and edits. User actions become messages sent through the session; what
 * the observer reports comes back through ObserverState and sets the buttons, colour, breadcrumb
 * and selection. After an edit the tree is read again rather than changed here. Selection,
 * property panel and editing share one ordered list of ids, and a counter keeps a reported
 * selection from being echoed to the observer.
 */
#include "inspectorwindow.h"

#include "colorswatch.h"
#include "contextbreadcrumb.h"
#include "debugsession.h"
#include "enginedebugger.h"
#include "errorlabel.h"
#include "newobjectdialog.h"
#include "objectfiltermodel.h"
#include "objecttreefeed.h"
#include "objecttreemodel.h"
#include "observermessagewriter.h"
#include "observerprotocol.h"
#include "observerstate.h"
#include "propertymodel.h"
#include "syntaxerrors.h"

#include <QtCore/qsettings.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qactiongroup.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qinputdialog.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qsplitter.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>

namespace {
using P = ObserverProtocol;
using W = ObserverMessageWriter;

struct Speed
{
    const char *text;
    double factor;
};
// The factor is a slow-down factor: the text shows the resulting speed.
const Speed speeds[] = {
    {"1x", 1.0}, {"0.5x", 2.0}, {"0.25x", 4.0}, {"0.125x", 8.0}, {"0.1x", 10.0}};

// An exclusive group with none of its actions checked, for a state the observer has not told.
void checkNone(QActionGroup *group)
{
    // The optional policy allows a group with nothing checked; the strict one is put back
    // afterwards so that a click on the current action cannot leave the group empty.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *a : group->actions())
        a->setChecked(false);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}
} // namespace

// Holds the window's widgets, models and selection state. The constructor sets the session and
// then calls build() once; the other methods rely on the pointers build() fills in and do not test
// them for null.
class InspectorWindowPrivate
{
    Q_DECLARE_PUBLIC(InspectorWindow)
public:
    explicit InspectorWindowPrivate(InspectorWindow *q) : q_ptr(q) { }

    void build();
    QAction *action(const char *name, const QString &text, const QKeySequence &key = {},
                    bool checkable = false);
    void send(const QByteArray &message);
    void onConnected();
    void onDisconnected();
    void onTreeSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void applySelection(const QVector<qint32> &ids);
    void showProperties();
    void updateEnabled();
    void updateStatus();
    void updateTitle();
    void checkTool(int mode);
    void checkSpeed(double factor);
    void sendObjectIds();
    void refreshTreeAfterEdit();
    QString objectTitle(qint32 id) const;
    qint32 propertiesTarget() const;

    InspectorWindow *q_ptr;
    // Has to be set before build(), which takes the engine debugger from it.
    DebugSession *session = nullptr;
    // True when the constructor was given no session and made its own; the destructor deletes the
    // session in that case and leaves a caller's session alone.
    bool ownsSession = false;
    ObserverState *observer = nullptr;
    ObjectTreeModel *tree = nullptr;
    ObjectFilterModel *filter = nullptr;
    ObjectTreeFeed *feed = nullptr;
    PropertyModel *props = nullptr;

    QSplitter *splitter = nullptr;
    QTreeView *treeView = nullptr;
    QTreeView *propView = nullptr;
    QLineEdit *filterEdit = nullptr;
    QLabel *objectLabel = nullptr;
    ErrorLabel *propError = nullptr;
    QLabel *statusLabel = nullptr;
    ContextBreadcrumb *crumbs = nullptr;
    ColorSwatch *swatch = nullptr;

    QAction *reconnectAction = nullptr;
    QAction *quitAction = nullptr;
    QAction *findAction = nullptr;
    QAction *newObjectAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *moveAction = nullptr;
    QAction *copyColorAction = nullptr;
    QAction *showInternalAction = nullptr;
    QAction *expandAction = nullptr;
    QAction *collapseAction = nullptr;
    QAction *designAction = nullptr;
    QAction *selectAction = nullptr;
    QAction *marqueeAction = nullptr;
    QAction *zoomAction = nullptr;
    QAction *pickerAction = nullptr;
    QAction *pauseAction = nullptr;
    QAction *onTopAction = nullptr;
    QAction *reloadAction = nullptr;
    QAction *clearCacheAction = nullptr;
    QActionGroup *toolGroup = nullptr;
    QActionGroup *speedGroup = nullptr;
    QMenu *speedMenu = nullptr;

    QVector<qint32> order; // the selected ids, in the order they were selected
    QVector<qint32> pending; // a reported selection waiting for its objects to be in the tree
    // Tells whether the pending list still counts: the list keeps its old content after it was
    // used or dropped.
    bool hasPending = false;
    int quiet = 0; // > 0 while the selection changes for reasons other than the user
    // Set once the first non-empty tree of a connection has been opened a little, so that later
    // reads do not expand what the user has collapsed.
    bool expandedOnce = false;
    // What the observer was last told about QML ids, kept to avoid sending the same list after
    // every read of the tree.
    QVector<QPair<qint32, QString>> sentIds;
    // Put in front of the connection text in the status bar; empty for none.
    QString programNote;
};

// Makes an action owned by the window, with an object name by which findChild() can get at it. The
// shortcut works once the action has been added to a menu, a toolbar or another widget, which is
// left to the caller.
QAction *InspectorWindowPrivate::action(const char *name, const QString &text,
                                        const QKeySequence &key, bool checkable)
{
    Q_Q(InspectorWindow);
    auto *a = new QAction(text, q);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    a->setCheckable(checkable);
    return a;
}

// Builds the window in an order that matters: models first, then the views on them, then actions,
// menus and toolbars, and the connections last, since they need all of these to exist. The session
// must already be set. Lambdas use the window as their context object, which is what lets the
// destructor cut them off with a single disconnect() for each sender.
void InspectorWindowPrivate::build()
{
    Q_Q(InspectorWindow);
    observer = new ObserverState(q);
    tree = new ObjectTreeModel(q);
    filter = new ObjectFilterModel(q);
    // The view sees the tree through the filter, so rows in the view are indexes of the filter. An
    // index taken from the tree has to go through mapFromSource() before it is used with the view
    // or its selection.
    filter->setSourceModel(tree);
    feed = new ObjectTreeFeed(session->engine(), tree, q);
    props = new PropertyModel(session->engine(), q);

    // The tree and its filter.
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    filterEdit = new QLineEdit;
    filterEdit->setObjectName(QStringLiteral("filter"));
    filterEdit->setPlaceholderText(
        InspectorWindow::tr("Filter by type, id or name (Ctrl+F; Esc clears)"));
    // Escape empties the box. (No clear button: its fade animation outlives the window.)
    auto *clearFilter = new QAction(filterEdit);
    clearFilter->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape acts while the box itself has the focus. Clearing it emits textChanged(), and the
    // handler connected further down then empties the filter too.
    clearFilter->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(clearFilter, &QAction::triggered, filterEdit, &QLineEdit::clear);
    filterEdit->addAction(clearFilter);
    leftLayout->addWidget(filterEdit);
    treeView = new QTreeView;
    treeView->setObjectName(QStringLiteral("objectTree"));
    treeView->setModel(filter);
    treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets the view take one height for all rows instead of asking for each, which matters for a
    // large tree; it requires that no row is taller than the others.
    treeView->setUniformRowHeights(true);
    treeView->setDragEnabled(true);
    treeView->setAcceptDrops(true);
    treeView->setDropIndicatorShown(true);
    treeView->setDragDropMode(QAbstractItemView::DragDrop);
    treeView->setDefaultDropAction(Qt::MoveAction);
    // Fixed widths: sizing columns to their contents measures every row of a large tree.
    treeView->header()->setStretchLastSection(false);
    treeView->header()->setDefaultSectionSize(110);
    treeView->header()->resizeSection(ObjectTreeModel::TypeColumn, 180);
    treeView->header()->resizeSection(ObjectTreeModel::DebugIdColumn, 64);
    treeView->setAllColumnsShowFocus(true);
    leftLayout->addWidget(treeView, 1);

    // The properties of the selected object.
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    objectLabel = new QLabel;
    objectLabel->setObjectName(QStringLiteral("objectTitle"));
    objectLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rightLayout->addWidget(objectLabel);
    propView = new QTreeView;
    propView->setObjectName(QStringLiteral("properties"));
    propView->setModel(props);
    propView->setRootIsDecorated(false);
    propView->setUniformRowHeights(true);
    propView->setAlternatingRowColors(true);
    propView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::SelectedClicked);
    // The value column takes the spare width, so the last column must not stretch as well.
    propView->header()->setStretchLastSection(false);
    propView->header()->setSectionResizeMode(PropertyModel::ValueColumn, QHeaderView::Stretch);
    propView->header()->resizeSection(PropertyModel::NameColumn, 130);
    propView->header()->resizeSection(PropertyModel::TypeColumn, 80);
    propView->header()->resizeSection(PropertyModel::BindingColumn, 80);
    propView->setToolTip(
        InspectorWindow::tr("Double-click or press F2 on a value or a binding to change it"));
    rightLayout->addWidget(propView, 1);
    propError = new ErrorLabel;
    propError->setObjectName(QStringLiteral("propertyError"));
    // Stays hidden until the property model reports an error text; an empty text hides it again.
    propError->hide();
    rightLayout->addWidget(propError);

    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    q->setCentralWidget(splitter);

    // Actions.
    reconnectAction =
        action("reconnect", InspectorWindow::tr("&Reconnect"), QKeySequence(Qt::CTRL | Qt::Key_R));
    quitAction = action("quit", InspectorWindow::tr("&Quit"), QKeySequence::Quit);
    findAction = action("find", InspectorWindow::tr("&Filter Objects"), QKeySequence::Find);
    newObjectAction = action("newObject", InspectorWindow::tr("&New Object..."), QKeySequence::New);
    deleteAction =
        action("deleteObject", InspectorWindow::tr("&Delete Object"), QKeySequence::Delete);
    // Only in the tree: Delete in the filter box or a property editor deletes text.
    deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget shortcut is judged by the widgets its action was added to, so the action has to be
    // on the tree and not just in the Edit menu.
    treeView->addAction(deleteAction);
    moveAction = action("moveObject", InspectorWindow::tr("&Move Under..."),
                        QKeySequence(Qt::CTRL | Qt::Key_M));
    copyColorAction = action("copyColor", InspectorWindow::tr("&Copy Picked Colour"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    showInternalAction = action("showInternal", InspectorWindow::tr("Show &Internal Objects"),
                                QKeySequence(Qt::CTRL | Qt::Key_I), true);
    expandAction =
        action("expandAll", InspectorWindow::tr("&Expand All"), QKeySequence(Qt::CTRL | Qt::Key_E));
    collapseAction = action("collapseAll", InspectorWindow::tr("C&ollapse All"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    designAction = action("designMode", InspectorWindow::tr("&Design Mode"),
                          QKeySequence(Qt::CTRL | Qt::Key_D), true);
    selectAction = action("selectTool", InspectorWindow::tr("&Select"),
                          QKeySequence(Qt::CTRL | Qt::Key_1), true);
    marqueeAction = action("marqueeTool", InspectorWindow::tr("&Marquee Select"),
                           QKeySequence(Qt::CTRL | Qt::Key_2), true);
    zoomAction =
        action("zoomTool", InspectorWindow::tr("&Zoom"), QKeySequence(Qt::CTRL | Qt::Key_3), true);
    pickerAction = action("colorPicker", InspectorWindow::tr("&Colour Picker"),
                          QKeySequence(Qt::CTRL | Qt::Key_4), true);
    // An action group is exclusive by default, so checking one tool unchecks the one before it.
    toolGroup = new QActionGroup(q);
    for (QAction *a : {selectAction, marqueeAction, zoomAction, pickerAction})
        toolGroup->addAction(a);
    pauseAction = action("pauseAnimations", InspectorWindow::tr("&Pause Animations"),
                         QKeySequence(Qt::CTRL | Qt::Key_P), true);
    speedMenu = new QMenu(InspectorWindow::tr("Animation &Speed"), q);
    speedMenu->setObjectName(QStringLiteral("speedMenu"));
    speedGroup = new QActionGroup(q);
    for (const Speed &s : speeds) {
        QAction *a = speedMenu->addAction(QString::fromLatin1(s.text));
        a->setObjectName(QStringLiteral("speed_") + QString::fromLatin1(s.text));
        a->setCheckable(true);
        // The action carries the slow-down factor, not the speed shown: '0.25x' carries 4.0. Both
        // sending a speed and finding the action for a reported one use this number.
        a->setData(s.factor);
        a->setChecked(s.factor == 1.0);
        speedGroup->addAction(a);
    }
    // Gives the pause button on the toolbar a drop-down with the speeds.
    pauseAction->setMenu(speedMenu);
    onTopAction = action("showOnTop", InspectorWindow::tr("Show Application on &Top"),
                         QKeySequence(Qt::CTRL | Qt::Key_T), true);
    reloadAction = action("reload", InspectorWindow::tr("&Reload"), QKeySequence(Qt::Key_F5));
    clearCacheAction = action("clearCache", InspectorWindow::tr("Clear Component &Cache"),
                              QKeySequence(Qt::CTRL | Qt::Key_F5));

    // Short names on the toolbar, the whole ones in the menus.
    const QPair<QAction *, const char *> shortNames[] = {
        {designAction, "Design"}, {selectAction, "Select"},      {marqueeAction, "Marquee"},
        {zoomAction, "Zoom"},     {pickerAction, "Pick Colour"}, {pauseAction, "Pause"},
        {onTopAction, "On Top"},  {reloadAction, "Reload"},      {clearCacheAction, "Clear Cache"}};
    // A toolbar button that shows text uses the icon text, while a menu uses the full text.
    for (const auto &n : shortNames)
        n.first->setIconText(InspectorWindow::tr(n.second));

    // Menus.
    QMenu *file = q->menuBar()->addMenu(InspectorWindow::tr("&File"));
    file->addAction(reconnectAction);
    file->addSeparator();
    file->addAction(quitAction);
    QMenu *edit = q->menuBar()->addMenu(InspectorWindow::tr("&Edit"));
    edit->addAction(findAction);
    edit->addSeparator();
    edit->addAction(newObjectAction);
    edit->addAction(moveAction);
    edit->addAction(deleteAction);
    edit->addSeparator();
    edit->addAction(copyColorAction);
    QMenu *view = q->menuBar()->addMenu(InspectorWindow::tr("&View"));
    view->addAction(showInternalAction);
    view->addAction(expandAction);
    view->addAction(collapseAction);
    QMenu *app = q->menuBar()->addMenu(InspectorWindow::tr("&Application"));
    app->addAction(designAction);
    app->addSeparator();
    app->addActions(toolGroup->actions());
    app->addSeparator();
    app->addAction(pauseAction);
    app->addMenu(speedMenu);
    app->addAction(onTopAction);
    app->addSeparator();
    app->addAction(reloadAction);
    app->addAction(clearCacheAction);

    // The toolbar mirrors the observer's own.
    QToolBar *bar = q->addToolBar(InspectorWindow::tr("Observer"));
    bar->setObjectName(QStringLiteral("observerToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(designAction);
    bar->addSeparator();
    bar->addActions(toolGroup->actions());
    bar->addSeparator();
    bar->addAction(pauseAction);
    // With this mode the button itself toggles the pause and its arrow opens the speed menu. The
    // cast covers the case that the toolbar shows the action with some other widget.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(pauseAction)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addAction(onTopAction);
    bar->addAction(reloadAction);
    bar->addAction(clearCacheAction);
    bar->addSeparator();
    swatch = new ColorSwatch;
    bar->addWidget(swatch);

    q->addToolBarBreak();
    QToolBar *contextBar = q->addToolBar(InspectorWindow::tr("Context"));
    contextBar->setObjectName(QStringLiteral("contextToolBar"));
    crumbs = new ContextBreadcrumb;
    crumbs->setObjectName(QStringLiteral("breadcrumb"));
    contextBar->addWidget(crumbs);

    statusLabel = new QLabel;
    statusLabel->setObjectName(QStringLiteral("connectionStatus"));
    // Temporary messages from showMessage() cover a widget added this way; the connection text is
    // visible again when they time out.
    q->statusBar()->addWidget(statusLabel, 1);

    // What the user does.
    QObject::connect(reconnectAction, &QAction::triggered, q, &InspectorWindow::reconnect);
    QObject::connect(quitAction, &QAction::triggered, q, &QWidget::close);
    QObject::connect(findAction, &QAction::triggered, q, [this] {
        filterEdit->setFocus(Qt::ShortcutFocusReason);
        filterEdit->selectAll();
    });
    // Matches may lie under collapsed parents, so the tree is opened for any filter text. Clearing
    // the text leaves the tree expanded.
    QObject::connect(filterEdit, &QLineEdit::textChanged, q, [this](const QString &text) {
        filter->setFilterText(text);
        if (!text.isEmpty())
            treeView->expandAll();
    });
    QObject::connect(newObjectAction, &QAction::triggered, q, &InspectorWindow::newObject);
    QObject::connect(deleteAction, &QAction::triggered, q, &InspectorWindow::deleteSelected);
    QObject::connect(moveAction, &QAction::triggered, q, &InspectorWindow::moveSelected);
    QObject::connect(copyColorAction, &QAction::triggered, swatch, &ColorSwatch::copy);
    QObject::connect(showInternalAction, &QAction::toggled, tree,
                     &ObjectTreeModel::setShowInternal);
    QObject::connect(expandAction, &QAction::triggered, treeView, &QTreeView::expandAll);
    QObject::connect(collapseAction, &QAction::triggered, treeView, &QTreeView::collapseAll);
    // The actions that send messages listen to triggered(), which comes from a click or a shortcut
    // and not from setChecked(). A state reported by the observer can therefore be put into the
    // buttons without being sent back to it.
    QObject::connect(designAction, &QAction::triggered, q,
                     [this](bool on) { send(W::setDesignMode(on)); });
    // Tools that are asked for and modes that are reported are different enumerations: these are
    // the tools to send, and checkTool() maps the modes back to the same four actions.
    const QPair<QAction *, P::Tool> tools[] = {{selectAction, P::SelectTool},
                                               {marqueeAction, P::SelectMarqueeTool},
                                               {zoomAction, P::ZoomTool},
                                               {pickerAction, P::ColorPickerTool}};
    for (const auto &t : tools) {
        // Copied for the lambda, which is called long after this array and the loop variable are
        // gone.
        const P::Tool tool = t.second;
        QObject::connect(t.first, &QAction::triggered, q, [this, tool] {
            send(W::changeTool(tool));
            // What is checked is what the observer says it uses.
            checkTool(observer->toolMode());
        });
    }
    QObject::connect(pauseAction, &QAction::triggered, q,
                     [this](bool paused) { send(W::setAnimationPaused(paused)); });
    // One connection serves all speeds: the group passes the chosen action, and its data holds the
    // factor to send.
    QObject::connect(speedGroup, &QActionGroup::triggered, q,
                     [this](QAction *a) { send(W::setAnimationSpeed(a->data().toDouble())); });
    QObject::connect(onTopAction, &QAction::triggered, q, [this](bool on) {
        send(W::showAppOnTop(on));
        // The click has already changed the check mark; this puts back the last reported state.
        // The mark moves when the observer reports the change.
        onTopAction->setChecked(observer->showOnTop());
    });
    QObject::connect(reloadAction, &QAction::triggered, q, [this] {
        send(W::reload());
        q_func()->statusBar()->showMessage(InspectorWindow::tr("Reloading..."), 3000);
    });
    QObject::connect(clearCacheAction, &QAction::triggered, q, [this] {
        send(W::clearComponentCache());
        q_func()->statusBar()->showMessage(
            InspectorWindow::tr("The component cache is cleared: files are read again when "
                                "next loaded"),
            4000);
    });
    QObject::connect(crumbs, &ContextBreadcrumb::crumbClicked, q,
                     [this](int index) { send(W::setContextPathIndex(qint32(index))); });
    // A drop in the tree ends here as a request. The message asks the program to make the move,
    // and the new place is seen when the tree is read again.
    QObject::connect(tree, &ObjectTreeModel::moveRequested, q, [this](qint32 id, qint32 parent) {
        send(W::moveObject(id, parent));
        q_func()->statusBar()->showMessage(
            InspectorWindow::tr("Moved %1 under %2").arg(objectTitle(id), objectTitle(parent)),
            4000);
        refreshTreeAfterEdit();
    });
    // This has to come after setModel(), which gives the view a new selection model. Setting
    // another model on the view later would leave these connections on the old one.
    QObject::connect(
        treeView->selectionModel(), &QItemSelectionModel::selectionChanged, q,
        [this](const QItemSelection &s, const QItemSelection &d) { onTreeSelectionChanged(s, d); });
    // The current row can change while the selection stays the same, and the panel prefers the
    // current object among several selected ones.
    QObject::connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, q,
                     [this] { showProperties(); });
    // Rows that go away (or are filtered out) leave the selection without the user choosing it.
    auto hush = [this] { ++quiet; };
    // A counter copes with changes that nest, where a flag would be cleared too early. When the
    // last one ends, ids the tree has lost are dropped: with {5, 9} selected and 9 gone, {5}
    // remains in its old order.
    auto unhush = [this] {
        --quiet;
        if (quiet == 0) {
            QVector<qint32> kept;
            for (qint32 id : qAsConst(order)) {
                if (tree->contains(id))
                    kept << id;
            }
            order = kept;
        }
    };
    // The signals come in pairs, one before and one after a change. Both halves must be connected:
    // a missing second half would leave the counter above zero, and the user's selections would no
    // longer be sent.
    QObject::connect(filter, &QAbstractItemModel::rowsAboutToBeRemoved, q, hush);
    QObject::connect(filter, &QAbstractItemModel::rowsRemoved, q, unhush);
    QObject::connect(filter, &QAbstractItemModel::modelAboutToBeReset, q, hush);
    QObject::connect(filter, &QAbstractItemModel::modelReset, q, unhush);
    QObject::connect(filter, &QAbstractItemModel::layoutAboutToBeChanged, q, hush);
    QObject::connect(filter, &QAbstractItemModel::layoutChanged, q, unhush);
    QObject::connect(filter, &QAbstractItemModel::rowsAboutToBeMoved, q, hush);
    QObject::connect(filter, &QAbstractItemModel::rowsMoved, q, unhush);

    // What the program says.
    QObject::connect(session, &DebugSession::statusChanged, q, [this] { updateStatus(); });
    QObject::connect(session, &DebugSession::connected, q, [this] { onConnected(); });
    QObject::connect(session, &DebugSession::disconnected, q, [this] { onDisconnected(); });
    // The observer may greet after the tree was read. sendObjectIds() sends nothing until then, so
    // the ids are offered again here.
    QObject::connect(session, &DebugSession::observerAvailable, q, [this] {
        sendObjectIds();
        updateEnabled();
    });
    // ObserverState takes the raw messages, and the connections below react to its signals; no
    // message is decoded in the window itself.
    QObject::connect(session, &DebugSession::observerMessage, observer, &ObserverState::handle);
    QObject::connect(observer, &ObserverState::designModeChanged, q, [this](bool on) {
        designAction->setChecked(on);
        updateEnabled();
    });
    QObject::connect(observer, &ObserverState::toolModeChanged, q,
                     [this](int mode) { checkTool(mode); });
    QObject::connect(observer, &ObserverState::pausedChanged, pauseAction, &QAction::setChecked);
    QObject::connect(observer, &ObserverState::speedChanged, q,
                     [this](double f) { checkSpeed(f); });
    QObject::connect(observer, &ObserverState::showOnTopChanged, onTopAction, &QAction::setChecked);
    QObject::connect(observer, &ObserverState::colorChanged, swatch, &ColorSwatch::setColor);
    QObject::connect(observer, &ObserverState::contextPathChanged, crumbs,
                     &ContextBreadcrumb::setPath);
    QObject::connect(observer, &ObserverState::selectionReported, q,
                     [this](const QVector<qint32> &ids) { applySelection(ids); });
    // A reloaded scene has new objects and values, so both the tree and the shown properties are
    // read again.
    QObject::connect(observer, &ObserverState::reloaded, q, [this] {
        feed->refresh();
        props->reload();
        q_func()->statusBar()->showMessage(InspectorWindow::tr("The program reloaded its scene"),
                                           4000);
    });
    // Runs after each completed read of the tree, in this order: open the first levels, apply a
    // selection that waited for new objects, drop properties of a vanished object, and tell the
    // observer about changed QML ids. The waiting selection goes before the property check so that
    // the check sees the new target.
    QObject::connect(feed, &ObjectTreeFeed::updated, q, [this] {
        // An empty tree does not use up the one-time expansion. Depth 1 opens the top rows and
        // their children, so three levels can be seen.
        if (!expandedOnce && tree->rowCount() > 0) {
            expandedOnce = true;
            treeView->expandToDepth(1);
        }
        if (hasPending) {
            // Cleared before the call, because applySelection() may set it again.
            hasPending = false;
            applySelection(pending);
        }
        // A selected object that is gone leaves the property panel.
        if (props->objectId() >= 0 && !tree->contains(props->objectId()))
            showProperties();
        sendObjectIds();
        updateEnabled();
    });
    QObject::connect(props, &PropertyModel::errorChanged, q,
                     [this](const QString &text) { propError->setError(text); });
    QObject::connect(props, &PropertyModel::applied, q, [this](const QString &name) {
        q_func()->statusBar()->showMessage(
            InspectorWindow::tr("%1 of %2 changed").arg(name, objectTitle(props->objectId())),
            3000);
    });
    // The names differ from object to object, so their column is fitted whenever the model is
    // filled anew.
    QObject::connect(props, &PropertyModel::modelReset, q,
                     [this] { propView->resizeColumnToContents(PropertyModel::NameColumn); });
}

// For messages the user asked for: a failure is shown in the status bar. Selections and id lists
// go to the session directly, so that browsing the tree without an observer does not produce this
// message.
void InspectorWindowPrivate::send(const QByteArray &message)
{
    Q_Q(InspectorWindow);
    if (!session->sendToObserver(message))
        q->statusBar()->showMessage(InspectorWindow::tr("Not sent: no observer is connected"),
                                    4000);
}

// Debug ids belong to one run of the program, so everything remembered by id is cleared before the
// feed is switched on. Forgetting the sent ids makes the first list go out even if it equals the
// one of the last run. Without an engine debugger in the program the feed stays off.
void InspectorWindowPrivate::onConnected()
{
    observer->reset();
    expandedOnce = false;
    sentIds.clear();
    order.clear();
    feed->setActive(session->engine()->isAvailable());
    updateEnabled();
    updateTitle();
}

// Stops the feed first, then empties the property panel and everything learnt from the observer. A
// waiting selection is dropped too, as its ids would mean nothing to the next run.
void InspectorWindowPrivate::onDisconnected()
{
    feed->setActive(false);
    props->setObjectId(-1);
    objectLabel->clear();
    observer->reset();
    hasPending = false;
    order.clear();
    updateEnabled();
}

// Shows the tool for a reported mode. Checking an action here sends nothing, since the tool
// actions send on triggered().
void InspectorWindowPrivate::checkTool(int mode)
{
    QAction *a = nullptr;
    switch (mode) {
    case P::SingleSelectMode:
        a = selectAction;
        break;
    case P::MarqueeSelectMode:
        a = marqueeAction;
        break;
    case P::PickColorMode:
        a = pickerAction;
        break;
    case P::ZoomMode:
        a = zoomAction;
        break;
    default:
        break;
    }
    if (a) {
        a->setChecked(true);
        return;
    }
    // Nothing known: no tool is shown as current.
    checkNone(toolGroup);
}

// A factor of 4.0 checks '0.25x'; one that is not in the table, such as 3.0, leaves no speed
// checked rather than a wrong one.
void InspectorWindowPrivate::checkSpeed(double factor)
{
    for (QAction *a : speedGroup->actions()) {
        // The observer keeps the factor in single precision.
        if (float(a->data().toDouble()) == float(factor)) {
            a->setChecked(true);
            return;
        }
    }
    checkNone(speedGroup);
}

// Keeps the ordered id list in step with the view. Removed ids go first and new ones are appended:
// {7, 3} with 7 deselected and 12 selected becomes {3, 12}. The list is updated even while the
// counter is above zero; what is skipped then is telling the observer and refreshing the panel.
void InspectorWindowPrivate::onTreeSelectionChanged(const QItemSelection &selected,
                                                    const QItemSelection &deselected)
{
    for (const QModelIndex &i : deselected.indexes()) {
        // Whole rows are selected, so there is an index for every column; the first one stands for
        // the row.
        if (i.column() == 0)
            order.removeAll(ObjectTreeModel::idAt(i));
    }
    for (const QModelIndex &i : selected.indexes()) {
        const qint32 id = ObjectTreeModel::idAt(i);
        if (i.column() == 0 && id >= 0 && !order.contains(id))
            order << id;
    }
    updateEnabled();
    if (quiet > 0)
        return;
    // Sends the complete list, not the difference, and an empty one when the selection was
    // cleared.
    if (session->hasObserver())
        session->sendToObserver(W::setCurrentObjects(order));
    showProperties();
}

// Makes the tree show a selection that was not made in it, for the observer's reports and for
// selectIds(). Nothing is sent to the observer, as the counter is raised while the view changes.
// Ids the tree lacks start a new read, and the ones it has are selected right away.
void InspectorWindowPrivate::applySelection(const QVector<qint32> &ids)
{
    QVector<qint32> missing;
    QItemSelection selection;
    QModelIndex first;
    for (qint32 id : ids) {
        const QModelIndex source = tree->indexForId(id);
        if (!source.isValid()) {
            missing << id;
            continue;
        }
        const QModelIndex row = filter->mapFromSource(source);
        if (!row.isValid())
            continue; // filtered out
        // A row under a collapsed parent would be selected but out of sight, so all its ancestors
        // are opened.
        for (QModelIndex p = row.parent(); p.isValid(); p = p.parent())
            treeView->expand(p);
        selection.select(row, row.siblingAtColumn(ObjectTreeModel::ColumnCount - 1));
        if (!first.isValid())
            first = row;
    }
    if (!missing.isEmpty() && feed->isActive()) {
        // Objects made since the tree was read: read it again, then select.
        pending = ids;
        hasPending = true;
        feed->refresh();
    }
    // Without this, the selection change below would run as if the user had made it and be sent
    // back to the program that reported it.
    ++quiet;
    treeView->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (first.isValid()) {
        // Moves the current row without touching the selection just made. The view scrolls to the
        // first listed object that passes the filter.
        treeView->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        treeView->scrollTo(first);
    }
    --quiet;
    // Replaces what the selection handler collected. The view reports rows in its own order and
    // leaves out those the filter hides; this list keeps the given order and includes hidden
    // objects that the tree still has. The panel is refreshed after it, because its target depends
    // on the list.
    QVector<qint32> kept;
    for (qint32 id : ids) {
        if (tree->contains(id))
            kept << id;
    }
    order = kept;
    showProperties();
    updateEnabled();
}

// Chooses the one object to show when several are selected: the current row if it is among them,
// else the one selected last. With {3, 8, 5} and row 8 current this gives 8; with a current row
// outside the list it gives 5; with nothing selected, -1.
qint32 InspectorWindowPrivate::propertiesTarget() const
{
    const QModelIndex current = treeView->selectionModel()->currentIndex();
    const qint32 currentId = ObjectTreeModel::idAt(current);
    if (currentId >= 0 && order.contains(currentId))
        return currentId;
    return order.isEmpty() ? -1 : order.last();
}

// An object of type Rectangle with debug id 12 is called 'box (Rectangle) #12' if its QML id is
// box, 'Rectangle #12' if it has none, and '#12' if the tree does not hold it.
QString InspectorWindowPrivate::objectTitle(qint32 id) const
{
    const QModelIndex i = tree->indexForId(id);
    if (!i.isValid())
        return QStringLiteral("#%1").arg(id);
    const QString type = i.data().toString();
    const QString qmlId = i.siblingAtColumn(ObjectTreeModel::IdColumn).data().toString();
    return qmlId.isEmpty() ? QStringLiteral("%1 #%2").arg(type).arg(id)
                           : QStringLiteral("%1 (%2) #%3").arg(qmlId, type).arg(id);
}

// The target may be an id the tree has already lost; it is then treated like no selection, so the
// model gets -1 and the label says that nothing is selected.
void InspectorWindowPrivate::showProperties()
{
    const qint32 id = propertiesTarget();
    const qint32 shown = id >= 0 && tree->contains(id) ? id : -1;
    props->setObjectId(shown);
    objectLabel->setText(shown >= 0 ? objectTitle(shown)
                                    : InspectorWindow::tr("No object selected"));
}

// Works out every enabled state afresh from the connection, the two services, the design mode and
// the selection. Whatever changes one of these has to call it afterwards, as the handlers here do.
void InspectorWindowPrivate::updateEnabled()
{
    const bool connected = session->state() == DebugSession::Connected;
    const bool hasObserver = connected && session->hasObserver();
    const bool hasEngine = connected && session->engine()->isAvailable();
    for (QAction *a : {designAction, pauseAction, onTopAction, reloadAction, clearCacheAction})
        a->setEnabled(hasObserver);
    speedMenu->setEnabled(hasObserver);
    // The tools depend on design mode as well as on the observer, so the group is switched as a
    // whole.
    const bool design = hasObserver && observer->designMode();
    toolGroup->setEnabled(design);
    crumbs->setEnabled(hasObserver);
    // A new object needs exactly one parent, while deleting and moving accept several objects.
    // Moving needs the engine debugger too, since the new parent is looked up in the tree.
    newObjectAction->setEnabled(hasObserver && hasEngine && order.size() == 1);
    deleteAction->setEnabled(hasObserver && !order.isEmpty());
    moveAction->setEnabled(hasObserver && hasEngine && !order.isEmpty());
    propView->setEnabled(hasEngine);
}

void InspectorWindowPrivate::updateStatus()
{
    QString text = session->statusText();
    if (!programNote.isEmpty())
        text = programNote + QStringLiteral("; ") + text;
    statusLabel->setText(text);
    updateEnabled();
}

void InspectorWindowPrivate::updateTitle()
{
    Q_Q(InspectorWindow);
    q->setWindowTitle(
        InspectorWindow::tr("Inspector - %1:%2").arg(session->host()).arg(session->port()));
}

// Sends the ids and names as two parallel lists, where equal positions belong together. Called
// after every read of the tree and when the observer appears, it does nothing if the list is the
// one already sent.
void InspectorWindowPrivate::sendObjectIds()
{
    // The observer titles items by their QML ids, which only the engine debugger knows.
    const QVector<QPair<qint32, QString>> ids = tree->qmlIds();
    if (ids == sentIds || !session->hasObserver())
        return;
    // Recorded after the check for an observer. Recording it earlier would make the list look
    // sent, and an observer that greets later would not get it.
    sentIds = ids;
    QVector<qint32> numbers;
    QStringList names;
    for (const auto &p : ids) {
        numbers << p.first;
        names << p.second;
    }
    session->sendToObserver(W::objectIdList(numbers, names));
}

// Called after messages that create, move or delete objects. The window is the timer's context
// object, so the second read is dropped if the window is destroyed within the 250 ms.
void InspectorWindowPrivate::refreshTreeAfterEdit()
{
    Q_Q(InspectorWindow);
    feed->refresh();
    // The program deletes and reparents from its event loop, after it has answered what was
    // asked at the same time: look once more a little later.
    QTimer::singleShot(250, q, [this] { feed->refresh(); });
}

InspectorWindow::InspectorWindow(DebugSession *session, QWidget *parent)
    : QMainWindow(parent), d_ptr(new InspectorWindowPrivate(this))
{
    Q_D(InspectorWindow);
    // A null session means the window makes its own. This has to happen before build(), which uses
    // the session's engine debugger.
    d->session = session ? session : new DebugSession(this);
    d->ownsSession = !session;
    setObjectName(QStringLiteral("inspector"));
    d->build();
    // No signal has come yet, so the title, the status and the empty property panel are filled in
    // by hand.
    d->updateTitle();
    d->updateStatus();
    d->showProperties();
    resize(900, 600);
}

// Cuts the connections first and deletes the session second, since deleting it can still emit
// signals. The base class destroys the child widgets after this body and after the private object
// is gone, so a lambda running then would use freed memory. A new sender whose signals can come
// that late belongs in this list, and its lambdas need the window as context.
InspectorWindow::~InspectorWindow()
{
    Q_D(InspectorWindow);
    // Answers still under way fail as the session goes: nothing of that may reach the widgets,
    // which go before the models and the session.
    for (QObject *sender : {static_cast<QObject *>(d->session), static_cast<QObject *>(d->feed),
                            static_cast<QObject *>(d->props), static_cast<QObject *>(d->observer),
                            static_cast<QObject *>(d->tree), static_cast<QObject *>(d->filter),
                            static_cast<QObject *>(d->treeView->selectionModel())})
        sender->disconnect(this);
    if (d->ownsSession)
        delete d->session;
}

// This is the caller's own session if the constructor was given one; otherwise it goes away with
// the window.
DebugSession *InspectorWindow::session() const
{
    return d_func()->session;
}
ObjectTreeModel *InspectorWindow::objectTree() const
{
    return d_func()->tree;
}
ObjectFilterModel *InspectorWindow::filteredTree() const
{
    return d_func()->filter;
}
ObjectTreeFeed *InspectorWindow::treeFeed() const
{
    return d_func()->feed;
}
PropertyModel *InspectorWindow::properties() const
{
    return d_func()->props;
}
ObserverState *InspectorWindow::observer() const
{
    return d_func()->observer;
}
QTreeView *InspectorWindow::treeView() const
{
    return d_func()->treeView;
}
QTreeView *InspectorWindow::propertyView() const
{
    return d_func()->propView;
}
QLineEdit *InspectorWindow::filterEdit() const
{
    return d_func()->filterEdit;
}
ContextBreadcrumb *InspectorWindow::breadcrumb() const
{
    return d_func()->crumbs;
}
ColorSwatch *InspectorWindow::colorSwatch() const
{
    return d_func()->swatch;
}

// Gives the ids in the order they were selected, including selected objects that the filter hides
// after applySelection().
QVector<qint32> InspectorWindow::selectedIds() const
{
    return d_func()->order;
}

// Selects in the tree without telling the observer. Ids not in the tree yet are tried again after
// a new read if the feed is active.
void InspectorWindow::selectIds(const QVector<qint32> &ids)
{
    d_func()->applySelection(ids);
}

QString InspectorWindow::statusText() const
{
    return d_func()->statusLabel->text();
}

// An empty text removes the note and leaves the connection text alone.
void InspectorWindow::setProgramNote(const QString &text)
{
    Q_D(InspectorWindow);
    d->programNote = text;
    d->updateStatus();
}

// Tests the selection itself, so it can be called without going through the action. Nothing is
// sent unless the dialog is accepted.
void InspectorWindow::newObject()
{
    Q_D(InspectorWindow);
    if (d->order.size() != 1)
        return;
    // Taken before the dialog opens: exec() runs an event loop, and the selection may change while
    // the user types.
    const qint32 parent = d->order.first();
    NewObjectDialog dialog(d->objectTitle(parent), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!createObject(parent, dialog.qml(), &error))
        QMessageBox::warning(this, tr("New Object"), error);
}

// True means the message was handed over, not that the object exists: whether the program could
// create it is not known here. On false the reason is in *error, which must not be null, and the
// tree is not read again.
bool InspectorWindow::createObject(qint32 parentId, const QString &qml, QString *error)
{
    Q_D(InspectorWindow);
    // The text is parsed here first because a syntax error can be shown to the user now, whereas
    // the program reports its errors in its own output.
    const QStringList lines = SyntaxErrors::ofDocument(qml);
    if (!lines.isEmpty()) {
        *error = tr("The QML text does not parse, so nothing was sent:\n%1")
                     .arg(lines.join(QLatin1Char('\n')));
        return false;
    }
    if (!d->session->sendToObserver(W::createObject(qml, parentId, QStringList(), QString()))) {
        *error = tr("Not sent: no observer is connected");
        return false;
    }
    statusBar()->showMessage(
        tr("Sent a new object to create under %1 (the program prints what it cannot create)")
            .arg(d->objectTitle(parentId)),
        5000);
    d->refreshTreeAfterEdit();
    return true;
}

void InspectorWindow::deleteSelected()
{
    Q_D(InspectorWindow);
    // A copy, so that changes to the selection list cannot disturb the loop.
    const QVector<qint32> ids = d->order;
    if (ids.isEmpty())
        return;
    QStringList titles;
    for (qint32 id : ids) {
        // One message goes out per object. Its title can be looked up afterwards, as the rows stay
        // in the tree until it is read again.
        d->send(W::destroyObject(id));
        titles << d->objectTitle(id);
    }
    statusBar()->showMessage(tr("Deleted %1").arg(titles.join(QLatin1String(", "))), 4000);
    d->refreshTreeAfterEdit();
}

// Asks for a new parent, checks the answer against the tree, and sends one message per selected
// object. Every refusal comes before the first message, so a rejected answer moves nothing.
void InspectorWindow::moveSelected()
{
    Q_D(InspectorWindow);
    // Copied before the input dialog runs its event loop, so the objects moved are those selected
    // when the command was given.
    const QVector<qint32> ids = d->order;
    if (ids.isEmpty())
        return;
    bool ok = false;
    const QString answer =
        QInputDialog::getText(this, tr("Move Under"), tr("Debug id or QML id of the new parent:"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed();
    if (!ok || answer.isEmpty())
        return;
    // Trying a number first is unambiguous, because a QML id cannot begin with a digit.
    bool isNumber = false;
    qint32 parent = answer.toInt(&isNumber);
    if (!isNumber) {
        const QList<qint32> found = d->tree->idsWithQmlId(answer);
        // A QML id is unique within one component only, so several objects can share it; the user
        // then has to name one by its debug id.
        if (found.size() != 1) {
            QMessageBox::warning(this, tr("Move Under"),
                                 found.isEmpty()
                                     ? tr("No object has the QML id '%1'.").arg(answer)
                                     : tr("%1 objects have the QML id '%2': give a debug id.")
                                           .arg(found.size())
                                           .arg(answer));
            return;
        }
        parent = found.first();
    }
    // Also catches numbers that were typed in and match no object, such as -5.
    if (!d->tree->contains(parent)) {
        QMessageBox::warning(this, tr("Move Under"),
                             tr("No object has the debug id %1.").arg(parent));
        return;
    }
    for (qint32 id : ids) {
        // Climbs from the new parent to the root, starting with the parent itself. With 1 above 4
        // above 9, moving 4 under 9 visits 9 and then 4 and is refused; moving 9 under 1 visits 1,
        // ends at a negative parent id and is allowed.
        for (qint32 a = parent; a >= 0; a = d->tree->parentId(a)) {
            if (a == id) {
                QMessageBox::warning(
                    this, tr("Move Under"),
                    tr("%1 cannot go under itself or its own children.").arg(d->objectTitle(id)));
                return;
            }
        }
    }
    // A separate loop, so that nothing is sent until all the objects have passed the check.
    for (qint32 id : ids)
        d->send(W::moveObject(id, parent));
    d->refreshTreeAfterEdit();
}

// The session's address may have been changed since the title was last set, so the title is
// renewed as well.
void InspectorWindow::reconnect()
{
    Q_D(InspectorWindow);
    d->session->reconnect();
    d->updateTitle();
}

// Not called by the constructor: the caller decides whether to use the saved layout. With nothing
// saved the byte arrays are empty, and the size set in the constructor stays. QSettings relies on
// the application and organization names, which have to be set before this.
void InspectorWindow::restoreSettings()
{
    Q_D(InspectorWindow);
    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    d->splitter->restoreState(settings.value(QStringLiteral("window/splitter")).toByteArray());
}

// Saves the layout and the address while the window still has its final geometry.
// restoreSettings() reads back the layout alone; the host and the port are stored under keys of
// their own for whoever sets up the session.
void InspectorWindow::closeEvent(QCloseEvent *event)
{
    Q_D(InspectorWindow);
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/splitter"), d->splitter->saveState());
    settings.setValue(QStringLiteral("connection/host"), d->session->host());
    settings.setValue(QStringLiteral("connection/port"), int(d->session->port()));
    QMainWindow::closeEvent(event);
}
