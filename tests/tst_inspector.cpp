/*
 * Drives a whole inspector window against a separate QML program and checks what the window shows
 * and sends. Before a test, init() starts a program on the fixture scene and connects a window to
 * it, except for the three tests that bring their own setup; cleanup() takes both down again, so a
 * test starts with a freshly loaded scene. Tests then act through the window's models, actions and
 * session, and wait for the effect to come back from the program, since a change shows only after
 * a round trip. Checks made without a wait are deliberate: they cover what the window settles by
 * itself, such as filtering, syntax errors and refused drops.
 */
#include "common/qmlhostprocess.h"
#include "testmain.h"

#include "colorswatch.h"
#include "common/testfixture.h"
#include "contextbreadcrumb.h"
#include "debugsession.h"
#include "enginedebugger.h"
#include "inspectorwindow.h"
#include "newobjectdialog.h"
#include "objectfiltermodel.h"
#include "objecttreefeed.h"
#include "objecttreemodel.h"
#include "observermessagewriter.h"
#include "observerstate.h"
#include "programlauncher.h"
#include "propertymodel.h"

#include <QtCore/qmimedata.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qclipboard.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qtreeview.h>

#include <memory>

// The inspector's window against a real qmlhost over loopback TCP: the object tree as objects
// come and go, the filter, the properties and their editing, the selection shared with the
// application, and the connection as programs start, stop and are already taken.
class tst_Inspector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs these slots in the order they are declared here. init() gives a test its own
    // program and window, so what carries over from one to the next is the settings directory and
    // the process environment.
    void treeShowsTheScene();
    void internalObjectsOnlyWhenAsked();
    void treeFollowsCreateAndDestroy();
    void dropOnARowMovesTheObject();
    void settingsKeepOnlyWindowAndAddress();
    void filter_data();
    void filter();
    void propertyRoundTrip_data();
    void propertyRoundTrip();
    void propertyErrors_data();
    void propertyErrors();
    void propertiesFollowTheProgram();
    void selectionBothWays();
    void observerStateShown();
    void waitsForTheProgram();
    void programExitsWhileConnected();
    void secondInspector();
    void programStartedHere();
    void newObjectTextIsChecked_data();
    void newObjectTextIsChecked();

private:
    // Returns false on a timeout, and QVERIFY in init() turns that into a failure that keeps the
    // test body from running on a window with no tree.
    bool connectWindow(InspectorWindow *window, int port);
    qint32 idOf(const QString &qmlId) const;
    int visibleRows(const QModelIndex &parent = QModelIndex()) const;

    // Lives as long as the test object, so every window of the run stores its settings in the same
    // temporary directory, which is removed at the end.
    QTemporaryDir m_settings;
    // Declared before m_window: members are destroyed in reverse order, so even without cleanup()
    // the window would go before the program it talks to.
    std::unique_ptr<QmlHostProcess> m_host;
    std::unique_ptr<InspectorWindow> m_window;
    QString m_fixture;
};

void tst_Inspector::initTestCase()
{
    // Without a valid directory the path below would be useless and the windows' settings could
    // land somewhere else, so the whole run stops here.
    QVERIFY(m_settings.isValid());
    // The window stores its geometry: never in the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
    m_fixture = testFixture(QStringLiteral("inspector/scene.qml"));
}

// Runs before each test function, and before each data row of one, so a row that changes a
// property cannot affect the next row.
void tst_Inspector::init()
{
    const QByteArray name = QTest::currentTestFunction();
    // These three build their own window, and the first two also choose when the program starts.
    // For them m_host and m_window stay null, so idOf(), which goes through m_window, must not be
    // used there.
    if (name == "waitsForTheProgram" || name == "programStartedHere"
        || name == "newObjectTextIsChecked")
        return;
    m_host = std::make_unique<QmlHostProcess>();
    QVERIFY(m_host->start(m_fixture));
    m_window = std::make_unique<InspectorWindow>();
    QVERIFY(connectWindow(m_window.get(), m_host->port()));
}

// Runs after a failed test too, when either pointer may still be null; reset() accepts that. The
// window goes first, so it closes its connection while the program is still running and does not
// begin waiting for it to return.
void tst_Inspector::cleanup()
{
    m_window.reset();
    // What the window's widgets leave to be deleted later (a fading clear button's animation)
    // goes now, not at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host.reset();
}

// Opens the window's session on the loopback port and runs the event loop until the window is
// usable. The port is narrowed to 16 bits, so it must be a valid TCP port number.
bool tst_Inspector::connectWindow(InspectorWindow *window, int port)
{
    DebugSession *s = window->session();
    // A short retry interval keeps the tests quick when an attempt comes too early or the port is
    // still taken; it is set before open() so that it holds from the first attempt.
    s->setRetryInterval(50);
    s->setAddress(QStringLiteral("127.0.0.1"), quint16(port));
    s->open();
    // Connected, greeted by the observer, and the tree read once.
    QSignalSpy updated(window->treeFeed(), &ObjectTreeFeed::updated);
    QElapsedTimer t;
    t.start();
    // Both conditions are needed: the observer's greeting and the object tree come separately, and
    // tests look up ids in the tree as soon as init() returns.
    while (!(s->hasObserver() && window->objectTree()->rowCount() > 0)) {
        if (t.elapsed() > 15000) {
            qWarning() << "not connected:" << s->statusText();
            return false;
        }
        // The wait processes events; a plain sleep would stop the socket and the models from
        // making any progress.
        QTest::qWait(10);
    }
    return true;
}

// Looks up the debug id for an id written in the QML text. It gives -1 both when no object has
// that id and when several do, so a test cannot pick an ambiguous object by accident, and a caller
// can poll for ">= 0" until a new object appears.
qint32 tst_Inspector::idOf(const QString &qmlId) const
{
    const QList<qint32> ids = m_window->objectTree()->idsWithQmlId(qmlId);
    return ids.size() == 1 ? ids.first() : -1;
}

int tst_Inspector::visibleRows(const QModelIndex &parent) const
{
    const QAbstractItemModel *m = m_window->filteredTree();
    int n = 0;
    for (int r = 0; r < m->rowCount(parent); ++r)
        n += 1 + visibleRows(m->index(r, 0, parent));
    return n;
}

// Pins the shape of the fixture that the other tests build on: one root with three children, in
// the order red, blue, box.
void tst_Inspector::treeShowsTheScene()
{
    ObjectTreeModel *tree = m_window->objectTree();
    QCOMPARE(tree->rowCount(), 1);
    const QModelIndex root = tree->index(0, 0);
    QCOMPARE(root.data().toString(), QStringLiteral("Rectangle"));
    QCOMPARE(root.siblingAtColumn(ObjectTreeModel::IdColumn).data().toString(),
             QStringLiteral("root"));
    QCOMPARE(tree->rowCount(root), 3);
    QStringList rows;
    for (int r = 0; r < 3; ++r) {
        const QModelIndex i = tree->index(r, 0, root);
        // Type, id and object name are joined by single spaces, so a missing object name leaves a
        // trailing space: the blue row reads "Rectangle blue " with nothing after it.
        rows << i.data().toString() + QLatin1Char(' ')
                + i.siblingAtColumn(ObjectTreeModel::IdColumn).data().toString() + QLatin1Char(' ')
                + i.siblingAtColumn(ObjectTreeModel::NameColumn).data().toString();
        // The debug id column is the id the observer's messages use.
        QCOMPARE(i.siblingAtColumn(ObjectTreeModel::DebugIdColumn).data().toInt(),
                 ObjectTreeModel::idAt(i));
    }
    QCOMPARE(rows,
             QStringList({QStringLiteral("Rectangle red redBox"), QStringLiteral("Rectangle blue "),
                          QStringLiteral("Item box ")}));
    QVERIFY(m_window->statusText().contains(
        QStringLiteral("connected to 127.0.0.1:%1").arg(m_host->port())));
}

void tst_Inspector::internalObjectsOnlyWhenAsked()
{
    ObjectTreeModel *tree = m_window->objectTree();
    const int plain = tree->objectCount();
    // The root and its three children: 1 + 3 = 4. Other tests wait for the same count to know that
    // a scene has been read completely.
    QCOMPARE(plain, 4);
    // A Rectangle's pen is the runtime's own object, not one of the QML text.
    m_window->findChild<QAction *>(QStringLiteral("showInternal"))->trigger();
    // Checked straight after the trigger with no wait, so the tree has to be refilled within the
    // action itself, not after another answer from the program.
    QVERIFY(tree->objectCount() > plain);
    // Looked up after the toggle, because an index taken earlier may no longer be valid once the
    // rows have changed.
    const QModelIndex red = tree->indexForId(idOf(QStringLiteral("red")));
    bool pen = false;
    for (int r = 0; r < tree->rowCount(red); ++r) {
        const QModelIndex i = tree->index(r, 0, red);
        pen = pen
            || (i.data(ObjectTreeModel::InternalRole).toBool()
                && i.data(ObjectTreeModel::ClassNameRole)
                       .toString()
                       .contains(QLatin1String("Pen")));
    }
    QVERIFY(pen);
    // The action is a toggle: a second trigger hides the internal objects again, and the count
    // must return to exactly what it was.
    m_window->findChild<QAction *>(QStringLiteral("showInternal"))->trigger();
    QCOMPARE(tree->objectCount(), plain);
}

void tst_Inspector::treeFollowsCreateAndDestroy()
{
    ObjectTreeModel *tree = m_window->objectTree();
    const qint32 box = idOf(QStringLiteral("box"));
    // The spies are in place before the object is created, so the insertion, or an unwanted reset,
    // cannot slip by unseen.
    QSignalSpy inserted(tree, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(tree, &QAbstractItemModel::modelReset);
    QString error;
    // A true result means only that the text was accepted and sent. The object exists in the tree
    // later, when the program has made it and the tree has been updated, hence the wait that
    // follows.
    QVERIFY2(m_window->createObject(box,
                                    QStringLiteral("import QtQuick 1.1\nRectangle { id: made; "
                                                   "objectName: \"fresh\"; width: 5; height: 5 }"),
                                    &error),
             qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(idOf(QStringLiteral("made")) >= 0, 10000);
    const qint32 made = idOf(QStringLiteral("made"));
    // Merged in as one new row under its parent, not by rebuilding the tree.
    QCOMPARE(tree->parentId(made), box);
    QCOMPARE(reset.count(), 0);
    QVERIFY(!inserted.isEmpty());
    // The first argument of rowsInserted is the parent index, so this shows the row went in under
    // box and not somewhere else.
    QCOMPARE(inserted.last().at(0).toModelIndex(), tree->indexForId(box));

    // A persistent index follows its row through insertions and removals but becomes invalid on a
    // model reset. That makes it the witness, further down, that the tree was changed in place.
    const QPersistentModelIndex red = tree->indexForId(idOf(QStringLiteral("red")));
    m_window->selectIds({made});
    QCOMPARE(m_window->selectedIds(), QVector<qint32>({made}));
    // Acts on the current selection, which is why the selection is set and confirmed first. The
    // row disappears once the program's tree no longer has the object.
    m_window->deleteSelected();
    QTRY_VERIFY_WITH_TIMEOUT(!tree->contains(made), 10000);
    // box had no children in the fixture, so removing the new object must bring it back to none.
    QCOMPARE(tree->rowCount(tree->indexForId(box)), 0);
    // The other rows stay the same rows.
    QVERIFY(red.isValid());
    QCOMPARE(ObjectTreeModel::idAt(red), idOf(QStringLiteral("red")));
    QCOMPARE(reset.count(), 0);
}

void tst_Inspector::dropOnARowMovesTheObject()
{
    ObjectTreeModel *tree = m_window->objectTree();
    ObjectFilterModel *filter = m_window->filteredTree();
    const qint32 red = idOf(QStringLiteral("red"));
    const qint32 box = idOf(QStringLiteral("box"));
    // Drag and drop works on the view's model, which is the filter, so the tree's indexes have to
    // be mapped before they are used here.
    const QModelIndex redRow = filter->mapFromSource(tree->indexForId(red));
    const QModelIndex boxRow = filter->mapFromSource(tree->indexForId(box));
    std::unique_ptr<QMimeData> dragged(filter->mimeData({redRow}));
    QVERIFY(dragged);
    // Not into itself: the program would refuse the loop.
    QVERIFY(!filter->canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, redRow));
    QVERIFY(filter->canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, boxRow));
    // What the view does on a drop: the row stays until the program's tree says otherwise.
    QVERIFY(!filter->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, boxRow));
    QTRY_COMPARE_WITH_TIMEOUT(tree->parentId(red), box, 10000);
    // The root had three children; with red now under box, blue and box remain.
    QCOMPARE(tree->rowCount(tree->indexForId(idOf(QStringLiteral("root")))), 2);
}

void tst_Inspector::settingsKeepOnlyWindowAndAddress()
{
    // Closing is what makes the window store its settings, so it must come before they are read.
    m_window->close();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("connection/port")).toInt(), m_host->port());
    QCOMPARE(settings.value(QStringLiteral("connection/host")).toString(),
             QStringLiteral("127.0.0.1"));
    // allKeys() promises no useful order, so the list is sorted before it is compared. Comparing
    // the full list, not just looking for known keys, catches any extra setting that gets stored,
    // such as a filter text or a property.
    QStringList keys = settings.allKeys();
    keys.sort();
    QCOMPARE(keys,
             QStringList({QStringLiteral("connection/host"), QStringLiteral("connection/port"),
                          QStringLiteral("window/geometry"), QStringLiteral("window/splitter")}));
}

void tst_Inspector::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown"); // QML ids (or types) of the rows left, in order

    QTest::newRow("nothing typed shows all")
        << QString()
        << QStringList {QStringLiteral("root"), QStringLiteral("red"), QStringLiteral("blue"),
                        QStringLiteral("box")};
    // Only box is an Item, but its ancestor root stays, since a tree cannot show a child without
    // its parents.
    QTest::newRow("type keeps the ancestors")
        << QStringLiteral("item") << QStringList {QStringLiteral("root"), QStringLiteral("box")};
    // Capitals against the lower-case id "blue": matching ignores case and accepts part of a word.
    // The object name row does the same with "redbox" for "redBox".
    QTest::newRow("part of an id")
        << QStringLiteral("BLU") << QStringList {QStringLiteral("root"), QStringLiteral("blue")};
    QTest::newRow("object name") << QStringLiteral("redbox")
                                 << QStringList {QStringLiteral("root"), QStringLiteral("red")};
    // With no match anywhere, not even the root is kept.
    QTest::newRow("no match") << QStringLiteral("zebra") << QStringList();
}

void tst_Inspector::filter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    m_window->filterEdit()->setText(text);
    QStringList rows;
    const QAbstractItemModel *m = m_window->filteredTree();
    // Visits a row before its children, which gives the order seen in a fully expanded view. It is
    // a std::function because a lambda held in an auto variable could not call itself by name.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            rows << i.siblingAtColumn(ObjectTreeModel::IdColumn).data().toString();
            walk(i);
        }
    };
    walk(QModelIndex());
    QCOMPARE(rows, shown);

    // A debug id typed alone finds its object.
    const qint32 blue = idOf(QStringLiteral("blue"));
    // Replaces the row's own filter text, so this part runs for each row, including the one where
    // nothing matched. idOf() reads the unfiltered tree and still finds blue then.
    m_window->filterEdit()->setText(QString::number(blue));
    // mapFromSource() gives an invalid index for a row the filter hides, so a valid one means blue
    // is shown.
    QVERIFY(m_window->filteredTree()
                ->mapFromSource(m_window->objectTree()->indexForId(blue))
                .isValid());
}

void tst_Inspector::propertyRoundTrip_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("binding");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("a number") << "red"
                              << "width" << false << "77"
                              << "77";
    QTest::newRow("a colour by name becomes its value") << "red"
                                                        << "color" << false << "green"
                                                        << "#008000";
    QTest::newRow("a boolean") << "red"
                               << "visible" << false << "false"
                               << "false";
    // red sits directly in the root, so a result of 50 for parent.height / 3 means the root is 150
    // high.
    QTest::newRow("a binding is evaluated") << "red"
                                            << "height" << true << "parent.height / 3"
                                            << "50";
    // blue's width starts out bound, so this row also checks, through the empty binding column,
    // that the old binding is gone and not merely overridden for display.
    QTest::newRow("a literal replaces a binding") << "blue"
                                                  << "width" << false << "12"
                                                  << "12";
}

void tst_Inspector::propertyRoundTrip()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(bool, binding);
    QFETCH(QString, typed);
    QFETCH(QString, readBack);

    PropertyModel *props = m_window->properties();
    m_window->selectIds({idOf(object)});
    // Properties are fetched after the selection changes, so the row is not there at once; rowOf()
    // gives a negative number until it is.
    QTRY_VERIFY(props->rowOf(property) >= 0);
    const int row = props->rowOf(property);
    QSignalSpy applied(props, &PropertyModel::applied);
    // Typed into the model as the view's editor does.
    const int column = binding ? PropertyModel::BindingColumn : PropertyModel::ValueColumn;
    // True means the text was accepted for sending. Whether the program took it is known only when
    // applied arrives, so the spy is created before this call.
    QVERIFY(props->setData(props->index(row, column), typed));
    QVERIFY(applied.wait(10000));
    QCOMPARE(applied.first().first().toString(), property);
    QCOMPARE(props->error(), QString());
    // The row is looked up again because the list may have been read anew after the change.
    const int after = props->rowOf(property);
    QCOMPARE(props->index(after, PropertyModel::ValueColumn).data().toString(), readBack);
    if (binding)
        QVERIFY(props->index(after, PropertyModel::BindingColumn)
                    .data()
                    .toString()
                    .contains(QLatin1String("parent.height")));
    else
        QCOMPARE(props->index(after, PropertyModel::BindingColumn).data().toString(), QString());
}

void tst_Inspector::propertyErrors_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("binding");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    QTest::newRow("a binding that does not parse is not sent")
        << "width" << true << "parent.width *"
        << "does not compile";
    // Placed inside an object, this text would close it and open another, as in "Rectangle {
    // width: 1 } Item { x: 2 }", where the braces balance. It must therefore be refused as a
    // binding on its own and not merely checked for matching braces.
    QTest::newRow("text that is more than one binding") << "width" << true << "1 } Item { x: 2"
                                                        << "does not compile";
    // Blanks alone count as empty; they are an error and do not mean "remove the binding".
    QTest::newRow("an empty binding") << "width" << true << "  "
                                      << "does not compile";
}

void tst_Inspector::propertyErrors()
{
    QFETCH(QString, property);
    QFETCH(bool, binding);
    QFETCH(QString, typed);
    QFETCH(QString, error);

    PropertyModel *props = m_window->properties();
    m_window->selectIds({idOf(QStringLiteral("red"))});
    QTRY_VERIFY(props->rowOf(property) >= 0);
    const int row = props->rowOf(property);
    // Remembered so that the end of the test can show the program still has the old value.
    const QString before = props->index(row, PropertyModel::ValueColumn).data().toString();
    const int column = binding ? PropertyModel::BindingColumn : PropertyModel::ValueColumn;
    // Refused within the call itself: the text is parsed here, so no answer from the program is
    // needed and the error is available on the next line.
    QVERIFY(!props->setData(props->index(row, column), typed));
    QVERIFY2(props->error().contains(error), qPrintable(props->error()));
    // Shown on the row and in the panel.
    QCOMPARE(props->index(row, 0).data(PropertyModel::ErrorRole).toString(), props->error());
    QLabel *label = m_window->findChild<QLabel *>(QStringLiteral("propertyError"));
    QCOMPARE(label->text(), props->error());
    // isHidden() looks at the label's own state, so it gives the right answer whether or not the
    // window is on screen; isVisible() would also depend on the window.
    QVERIFY(!label->isHidden());
    // Nothing reached the program.
    props->reload();
    QSignalSpy loaded(props, &PropertyModel::loaded);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(props->index(props->rowOf(property), PropertyModel::ValueColumn).data().toString(),
             before);
}

void tst_Inspector::propertiesFollowTheProgram()
{
    // blue's width is bound to root's: changing root's from outside the panel shows in blue's.
    PropertyModel *props = m_window->properties();
    const qint32 blue = idOf(QStringLiteral("blue"));
    m_window->selectIds({blue});
    QTRY_VERIFY(props->rowOf(QStringLiteral("width")) >= 0);
    // A plain index that is read again after the change, so the new value has to appear in the
    // same row without the list being rearranged.
    const QModelIndex width =
        props->index(props->rowOf(QStringLiteral("width")), PropertyModel::ValueColumn);
    QCOMPARE(width.data().toString(), QStringLiteral("50"));
    bool done = false;
    // Goes straight to the engine and past the property model, as a change made by the program
    // itself would, so the panel cannot know of it from its own edits.
    m_window->session()->engine()->setBinding(idOf(QStringLiteral("root")), QStringLiteral("width"),
                                              QStringLiteral("320"), true,
                                              [&](bool ok, bool accepted) {
                                                  // QVERIFY inside a lambda returns only from the
                                                  // lambda. On failure done stays false, so the wait
                                                  // below fails as well and the test does not carry
                                                  // on.
                                                  QVERIFY(ok && accepted);
                                                  done = true;
                                              });
    QTRY_VERIFY(done);
    // blue's width is a quarter of the root's: 50 before, and 320 / 4 = 80 now.
    QTRY_COMPARE(width.data().toString(), QStringLiteral("80"));

    // An object that goes away while shown says so.
    m_window->session()->sendToObserver(ObserverMessageWriter::destroyObject(blue));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->objectTree()->contains(blue), 10000);
    // -1 means that no object is shown; the panel must let go of the old id and not keep listing
    // properties of a destroyed object.
    QTRY_COMPARE(props->objectId(), -1);
}

void tst_Inspector::selectionBothWays()
{
    using W = ObserverMessageWriter;
    // The observer keeps a selection in design mode.
    m_window->findChild<QAction *>(QStringLiteral("designMode"))->trigger();
    // Waits for the state the observer reports, not for the action's check mark, because the
    // selection sent next counts only once the application is in design mode.
    QTRY_VERIFY(m_window->observer()->designMode());
    const qint32 red = idOf(QStringLiteral("red"));
    const qint32 blue = idOf(QStringLiteral("blue"));

    // Rows picked in the tree become the application's selection...
    QTreeView *view = m_window->treeView();
    const QModelIndex redRow =
        m_window->filteredTree()->mapFromSource(m_window->objectTree()->indexForId(red));
    const QModelIndex blueRow =
        m_window->filteredTree()->mapFromSource(m_window->objectTree()->indexForId(blue));
    // The first pick clears whatever was selected and the second adds to it, like a click followed
    // by a Ctrl+click. Whole rows are selected, since selectedRows() further down lists only rows
    // selected in every column.
    view->selectionModel()->select(redRow,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(blueRow,
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(m_window->selectedIds(), QVector<qint32>({red, blue}));
    // With several objects selected, the panel shows the one picked last.
    QTRY_COMPARE(m_window->properties()->objectId(), blue);

    // ...which the application reports back when one of them goes: only blue is left, and the
    // tree shows it.
    QSignalSpy reported(m_window->observer(), &ObserverState::selectionReported);
    m_window->session()->sendToObserver(W::destroyObject(red));
    QVERIFY(reported.wait(10000));
    QCOMPARE(reported.last().first().value<QVector<qint32>>(), QVector<qint32>({blue}));
    QCOMPARE(m_window->selectedIds(), QVector<qint32>({blue}));
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    // The index comes from the filter model here and from the tree model in other tests, so idAt()
    // has to work with both.
    QCOMPARE(ObjectTreeModel::idAt(rows.first()), blue);

    // Leaving design mode clears the application's selection, and the tree's with it.
    m_window->findChild<QAction *>(QStringLiteral("designMode"))->trigger();
    // Waits for a further report after the one above; the tree's selection is emptied by what the
    // application says, not by the action directly.
    QVERIFY(reported.wait(10000));
    QCOMPARE(m_window->selectedIds(), QVector<qint32>());
    QVERIFY(view->selectionModel()->selectedRows().isEmpty());
}

void tst_Inspector::observerStateShown()
{
    using W = ObserverMessageWriter;
    // Finds an action by its object name, so the names used here are part of what the window must
    // keep. An unknown name gives a null pointer.
    auto action = [&](const char *name) {
        return m_window->findChild<QAction *>(QLatin1String(name));
    };
    QVERIFY(action("selectTool")->isChecked());
    QVERIFY(!action("zoomTool")->isEnabled()); // tools need design mode
    action("designMode")->trigger();
    QTRY_VERIFY(action("zoomTool")->isEnabled());
    // The tool the observer reports is the one checked.
    action("zoomTool")->trigger();
    // Triggering only asks for the tool. The check mark is waited for because it follows the
    // observer's answer, and the tools exclude each other, as the colour picker shows next.
    QTRY_VERIFY(action("zoomTool")->isChecked());
    action("colorPicker")->trigger();
    QTRY_VERIFY(action("colorPicker")->isChecked());
    QVERIFY(!action("zoomTool")->isChecked());
    action("showOnTop")->trigger();
    QTRY_VERIFY(m_window->observer()->showOnTop());
    QVERIFY(action("showOnTop")->isChecked());
    // Design mode tells the context path: the root's title.
    QTRY_COMPARE(m_window->observer()->contextPath().size(), 1);
    QVERIFY(m_window->observer()->contextPath().first().contains(QLatin1String("Rectangle")));
    QTRY_COMPARE(m_window->breadcrumb()->path(), m_window->observer()->contextPath());
    // Sent as the observer would (a colour picked, a speed chosen at the application), shown
    // here.
    QVERIFY(m_window->observer()->handle(W::colorChanged(QColor(0x12, 0x34, 0x56))));
    QCOMPARE(m_window->colorSwatch()->colorName(), QStringLiteral("#123456"));
    m_window->findChild<QAction *>(QStringLiteral("copyColor"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#123456"));
    // The message carries a slow-down factor, while the action is named after the resulting speed:
    // a factor of 4 gives 1 / 4 = 0.25x.
    QVERIFY(m_window->observer()->handle(W::animationSpeedChanged(4.0)));
    QVERIFY(action("speed_0.25x")->isChecked());
    QVERIFY(m_window->observer()->handle(W::animationPausedChanged(true)));
    QVERIFY(action("pauseAnimations")->isChecked());
    // The length is given explicitly because a C string would end at the first zero byte. Two zero
    // bytes are not a complete message, and handle() must say so by returning false.
    QVERIFY(!m_window->observer()->handle(QByteArray("\0\0", 2)));
}

void tst_Inspector::waitsForTheProgram()
{
    // Nobody listens yet: the window says it waits, and connects once the program is there.
    const int port = freeLoopbackPort();
    InspectorWindow window;
    window.session()->setRetryInterval(50);
    window.session()->setAddress(QStringLiteral("127.0.0.1"), quint16(port));
    window.session()->open();
    QTRY_COMPARE(window.session()->state(), DebugSession::Waiting);
    QCOMPARE(window.statusText(),
             QStringLiteral("waiting for the program on 127.0.0.1:%1...").arg(port));
    m_host = std::make_unique<QmlHostProcess>();
    // Must come before start(), so that the program listens where the window is already trying.
    m_host->setPort(port);
    QVERIFY(m_host->start(m_fixture));
    QTRY_VERIFY_WITH_TIMEOUT(window.session()->hasObserver(), 15000);
    QTRY_VERIFY(window.objectTree()->objectCount() == 4);
    QCOMPARE(window.statusText(), QStringLiteral("connected to 127.0.0.1:%1").arg(m_host->port()));
}

void tst_Inspector::programExitsWhileConnected()
{
    QSignalSpy disconnected(m_window->session(), &DebugSession::disconnected);
    m_host->stop();
    QVERIFY(disconnected.wait(10000));
    // The old program's objects must not stay on show: their ids mean nothing in a new process.
    QTRY_COMPARE(m_window->objectTree()->objectCount(), 0);
    QTRY_VERIFY(m_window->statusText().startsWith(QLatin1String("the program closed the "
                                                                "connection; waiting")));
    QVERIFY(!m_window->findChild<QAction *>(QStringLiteral("designMode"))->isEnabled());
    // Started again on the same port: the window comes back to it by itself.
    QVERIFY(m_host->start(m_fixture));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->session()->hasObserver(), 15000);
    QTRY_COMPARE(m_window->objectTree()->objectCount(), 4);
    QVERIFY(m_window->findChild<QAction *>(QStringLiteral("designMode"))->isEnabled());
}

void tst_Inspector::secondInspector()
{
    InspectorWindow second;
    second.session()->setRetryInterval(50);
    second.session()->setAddress(QStringLiteral("127.0.0.1"), quint16(m_host->port()));
    second.session()->open();
    // Busy is a state apart from Waiting: something answers on the port, but it already serves
    // another client.
    QTRY_COMPARE_WITH_TIMEOUT(second.session()->state(), DebugSession::Busy, 10000);
    QCOMPARE(second.statusText(),
             QStringLiteral("another client is already connected to "
                            "127.0.0.1:%1")
                 .arg(m_host->port()));
    // The first one is not disturbed...
    QCOMPARE(m_window->session()->state(), DebugSession::Connected);
    QCOMPARE(m_window->objectTree()->objectCount(), 4);
    // ...and once it lets go, the second one gets the program.
    m_window->session()->close();
    // Nothing reopens the second session, so it must go on trying while busy in order to notice
    // that the place is free.
    QTRY_VERIFY_WITH_TIMEOUT(second.session()->hasObserver(), 15000);
    QTRY_COMPARE(second.objectTree()->objectCount(), 4);
}

void tst_Inspector::programStartedHere()
{
    // The program the inspector starts, and what the window says when it ends by itself.
    const int port = freeLoopbackPort();
    InspectorWindow window;
    // With "block" the program waits for a debugging client before it goes on, so the window
    // cannot miss it, however late it connects. The quit option makes it end without being stopped
    // from here.
    ProgramLauncher launcher({QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost"),
                              QStringLiteral("-qmljsdebugger=port:%1,block").arg(port),
                              QStringLiteral("--quit-after"), QStringLiteral("1500"), m_fixture});
    // Carries the launcher's closing text into the window's status line, where the "exited with
    // code 0" part checked below comes from.
    QObject::connect(&launcher, &ProgramLauncher::finished, &window,
                     &InspectorWindow::setProgramNote);
    QSignalSpy finished(&launcher, &ProgramLauncher::finished);
    // Set before start() so that the child inherits it and needs no display. This process has
    // already chosen its own platform plugin and is not affected.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    launcher.start();
    window.session()->setRetryInterval(50);
    window.session()->setAddress(QStringLiteral("127.0.0.1"), quint16(port));
    window.session()->open();
    QTRY_VERIFY_WITH_TIMEOUT(window.session()->hasObserver(), 15000);
    QTRY_COMPARE(window.objectTree()->objectCount(), 4);
    QVERIFY(finished.wait(15000));
    // Then the window waits for the program to come back (as it would after a restart).
    QTRY_VERIFY(window.statusText().startsWith(QLatin1String("qmlhost exited with code 0; "))
                && window.statusText().contains(QLatin1String("waiting")));
    QCOMPARE(window.objectTree()->objectCount(), 0);

    // A program that cannot start says so.
    ProgramLauncher missing({QStringLiteral("/nonexistent/qmlhost")});
    QSignalSpy failed(&missing, &ProgramLauncher::finished);
    missing.start();
    // Counts the signals where a wait() could miss one: a failure to start may be reported during
    // start() itself, before any waiting begins.
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY2(missing.statusText().startsWith(QLatin1String("could not start qmlhost")),
             qPrintable(missing.statusText()));
}

void tst_Inspector::newObjectTextIsChecked_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QString>("error"); // empty: can be sent

    QTest::newRow("the default text") << NewObjectDialog::defaultText() << QString();
    QTest::newRow("a brace missing")
        << QStringLiteral("import QtQuick 1.1\nRectangle {\n") << QStringLiteral("3:1: ");
    QTest::newRow("nothing but an import")
        << QStringLiteral("import QtQuick 1.1\n") << QStringLiteral("2:1: ");
}

void tst_Inspector::newObjectTextIsChecked()
{
    QFETCH(QString, qml);
    QFETCH(QString, error);
    NewObjectDialog dialog(QStringLiteral("root (Rectangle) #1"));
    dialog.setQml(qml);
    auto *create = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    auto *errors = dialog.findChild<QLabel *>(QStringLiteral("qmlErrors"));
    // The check runs as soon as the text is set, and the OK button is enabled exactly when there
    // is no error.
    QCOMPARE(create->isEnabled(), error.isEmpty());
    if (error.isEmpty()) {
        QVERIFY(dialog.errors().isEmpty());
        return;
    }
    QVERIFY2(errors->text().startsWith(error), qPrintable(errors->text()));
    QVERIFY(!errors->isHidden());
    // And the window refuses it too, with the same place, without sending anything.
    InspectorWindow window;
    QString why;
    // This window was never connected. Finding the text's position in the message shows that the
    // refusal is about the QML and not about the absent program.
    QVERIFY(!window.createObject(1, qml, &why));
    QVERIFY2(why.contains(error), qPrintable(why));
}

OBSERVER_TEST_MAIN(tst_Inspector)
#include "tst_inspector.moc"
