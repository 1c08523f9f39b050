#include "common/qmlhostprocess.h"
#include "common/testfixture.h"
#include "common/xdotool.h"
#include "testmain.h"

#include "contextbreadcrumb.h"
#include "debugsession.h"
#include "inspectorwindow.h"
#include "objectfiltermodel.h"
#include "objecttreefeed.h"
#include "objecttreemodel.h"
#include "observerstate.h"
#include "propertymodel.h"

#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qtreeview.h>

#include <memory>

// A person at the two windows, with real input through the X server: clicks in the application
// select rows in the inspector, clicks on rows draw frames in the application, a colour typed
// into the property panel changes the application's pixels, and the keyboard reaches
// everything.
class tst_InspectorX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void clickInTheApplicationSelectsTheRow();
    void clickOnARowDrawsTheFrame();
    void typedColourChangesThePixels();
    void keyboard();
    void breadcrumbStepsBack();

private:
    qint32 idOf(const QString &qmlId) const;
    // Clicks (or double-clicks) the widget at the point, in its own coordinates.
    bool clickAt(QWidget *widget, const QPoint &point, int clicks = 1);
    bool clickRow(qint32 id);
    bool clickApplication(int x, int y);
    bool keys(const QStringList &keys);
    QImage application() const;
    void enterDesignMode();

    QTemporaryDir m_settings;
    std::unique_ptr<QmlHostProcess> m_host;
    std::unique_ptr<InspectorWindow> m_window;
    WId m_application = 0;
};

void tst_InspectorX11::initTestCase()
{
    XDOTOOL_REQUIRED();
    QVERIFY(m_settings.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
}

void tst_InspectorX11::init()
{
    const bool nested = QByteArray(QTest::currentTestFunction()) == "breadcrumbStepsBack";
    const QString fixture = nested ? QStringLiteral("nested.qml") : QStringLiteral("scene.qml");
    m_host = std::make_unique<QmlHostProcess>(QStringLiteral("xcb"));
    QVERIFY(m_host->start(testFixture(QStringLiteral("inspector/")) + fixture));
    m_window = std::make_unique<InspectorWindow>();
    // Beside the application, which sits at the screen's top left.
    m_window->setGeometry(320, 40, 800, 560);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    DebugSession *s = m_window->session();
    s->setAddress(QStringLiteral("127.0.0.1"), quint16(m_host->port()));
    s->open();
    const int objects = nested ? 3 : 4;
    QTRY_VERIFY_WITH_TIMEOUT(s->hasObserver() && m_window->objectTree()->objectCount() == objects,
                             15000);

    QProcess search;
    search.start(XdoTool::program(),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("^%1 - qmlhost$").arg(fixture)});
    QVERIFY(search.waitForFinished(15000));
    m_application = WId(QString::fromLatin1(search.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                            .value(0)
                            .toULongLong());
    QVERIFY(m_application != 0);
    // The application has painted its scene.
    QTRY_COMPARE(application().pixelColor(nested ? 55 : 35, nested ? 55 : 30), QColor(Qt::red));
}

void tst_InspectorX11::cleanup()
{
    m_window.reset();
    // What the window's widgets leave to be deleted later (a fading clear button's animation)
    // goes now, not at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host.reset();
    m_application = 0;
}

qint32 tst_InspectorX11::idOf(const QString &qmlId) const
{
    const QList<qint32> ids = m_window->objectTree()->idsWithQmlId(qmlId);
    return ids.size() == 1 ? ids.first() : -1;
}

bool tst_InspectorX11::clickAt(QWidget *widget, const QPoint &point, int clicks)
{
    const QPoint p = widget->mapTo(m_window.get(), point);
    return XdoTool::run({QStringLiteral("mousemove"), QStringLiteral("--window"),
                         QStringLiteral("W"), QString::number(p.x()), QString::number(p.y()),
                         QStringLiteral("click"), QStringLiteral("--repeat"),
                         QString::number(clicks), QStringLiteral("1")},
                        m_window->winId());
}

bool tst_InspectorX11::clickRow(qint32 id)
{
    QTreeView *view = m_window->treeView();
    const QModelIndex row =
        m_window->filteredTree()->mapFromSource(m_window->objectTree()->indexForId(id));
    if (!row.isValid())
        return false;
    view->scrollTo(row);
    return clickAt(view->viewport(), view->visualRect(row).center());
}

bool tst_InspectorX11::clickApplication(int x, int y)
{
    return XdoTool::run({QStringLiteral("mousemove"), QStringLiteral("--window"),
                         QStringLiteral("W"), QString::number(x), QString::number(y),
                         QStringLiteral("click"), QStringLiteral("1")},
                        m_application);
}

bool tst_InspectorX11::keys(const QStringList &keys)
{
    // To the window with the keyboard focus, as typed.
    return XdoTool::run(
        QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")}
        + keys);
}

QImage tst_InspectorX11::application() const
{
    return QGuiApplication::primaryScreen()->grabWindow(m_application).toImage();
}

void tst_InspectorX11::enterDesignMode()
{
    m_window->findChild<QAction *>(QStringLiteral("designMode"))->trigger();
    QTRY_VERIFY(m_window->observer()->designMode());
}

void tst_InspectorX11::clickInTheApplicationSelectsTheRow()
{
    enterDesignMode();
    QVERIFY(clickApplication(35, 30));
    const qint32 red = idOf(QStringLiteral("red"));
    QTRY_COMPARE(m_window->selectedIds(), QVector<qint32>({red}));
    const QModelIndexList rows = m_window->treeView()->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(ObjectTreeModel::idAt(rows.first()), red);
    QTRY_COMPARE(m_window->properties()->objectId(), red);

    // And another object in the application moves the row with it.
    QVERIFY(clickApplication(100, 30));
    const qint32 blue = idOf(QStringLiteral("blue"));
    QTRY_COMPARE(m_window->selectedIds(), QVector<qint32>({blue}));
}

void tst_InspectorX11::clickOnARowDrawsTheFrame()
{
    enterDesignMode();
    const QImage before = application();
    const qint32 blue = idOf(QStringLiteral("blue"));
    QVERIFY(clickRow(blue));
    QTRY_COMPARE(m_window->selectedIds(), QVector<qint32>({blue}));
    // blue is at 80,10 50x40: the application draws a frame along its edges, and nothing in
    // the middle changes.
    const QRect edge(78, 8, 54, 44);
    auto changedOnTheEdge = [&] {
        const QImage now = application();
        int changed = 0;
        for (int x = edge.left(); x <= edge.right(); ++x) {
            for (int y : {edge.top(), edge.top() + 2, edge.bottom() - 2, edge.bottom()})
                changed += now.pixel(x, y) != before.pixel(x, y);
        }
        return changed;
    };
    QTRY_VERIFY(changedOnTheEdge() > edge.width());
    QCOMPARE(application().pixelColor(105, 30), QColor(Qt::blue));
}

void tst_InspectorX11::typedColourChangesThePixels()
{
    const qint32 red = idOf(QStringLiteral("red"));
    QVERIFY(clickRow(red));
    PropertyModel *props = m_window->properties();
    QTRY_COMPARE(props->objectId(), red);
    QTRY_VERIFY(props->rowOf(QStringLiteral("color")) >= 0);
    QTreeView *view = m_window->propertyView();
    const QModelIndex value =
        props->index(props->rowOf(QStringLiteral("color")), PropertyModel::ValueColumn);
    view->scrollTo(value);
    QVERIFY(clickAt(view->viewport(), view->visualRect(value).center(), 2));
    // The editor opens with the value, and has the keyboard.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget())
                && QApplication::focusWidget()->parentWidget() == view->viewport());
    QVERIFY(keys({QStringLiteral("ctrl+a")}));
    QVERIFY(XdoTool::run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                          QStringLiteral("green")}));
    QVERIFY(keys({QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(application().pixelColor(35, 30), QColor(0, 128, 0), 10000);
    QTRY_COMPARE(value.data().toString(), QStringLiteral("#008000"));
}

void tst_InspectorX11::keyboard()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Ctrl+F goes to the filter.
    QVERIFY(keys({QStringLiteral("ctrl+f")}));
    QTRY_VERIFY(m_window->filterEdit()->hasFocus());
    QVERIFY(XdoTool::run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                          QStringLiteral("box")}));
    QTRY_COMPARE(m_window->filterEdit()->text(), QStringLiteral("box"));
    // Delete in the filter box deletes text, not objects.
    QVERIFY(
        keys({QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("Delete")}));
    QTRY_COMPARE(m_window->filterEdit()->text(), QStringLiteral("b"));
    QCOMPARE(m_window->objectTree()->objectCount(), 4);

    // Ctrl+D switches design mode; Ctrl+3 the zoom tool, shown once the observer says so.
    QVERIFY(keys({QStringLiteral("ctrl+d")}));
    QTRY_VERIFY(m_window->observer()->designMode());
    QVERIFY(keys({QStringLiteral("ctrl+3")}));
    QTRY_COMPARE(m_window->observer()->toolMode(), 6);
    QVERIFY(m_window->findChild<QAction *>(QStringLiteral("zoomTool"))->isChecked());

    // F5 reloads the program's scene. The tree is read again some time after the program says
    // so, with new objects: a row clicked before that read is the old box's, which the read then
    // takes away, selection and all.
    const qint32 boxBefore = idOf(QStringLiteral("box"));
    QVERIFY(boxBefore >= 0);
    QSignalSpy reloaded(m_window->observer(), &ObserverState::reloaded);
    QVERIFY(keys({QStringLiteral("F5")}));
    QVERIFY(reloaded.wait(10000));
    QTRY_VERIFY_WITH_TIMEOUT(
        idOf(QStringLiteral("box")) >= 0 && idOf(QStringLiteral("box")) != boxBefore, 10000);

    // Escape in the filter box empties it; Delete on a row in the tree deletes the object.
    m_window->filterEdit()->setFocus();
    QTRY_VERIFY(m_window->filterEdit()->hasFocus());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QTRY_COMPARE(m_window->filterEdit()->text(), QString());
    QTRY_COMPARE(m_window->objectTree()->objectCount(), 4);
    const qint32 box = idOf(QStringLiteral("box"));
    QVERIFY(clickRow(box));
    QTRY_COMPARE(m_window->selectedIds(), QVector<qint32>({box}));
    QTRY_VERIFY(m_window->treeView()->hasFocus());
    QVERIFY(keys({QStringLiteral("Delete")}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->objectTree()->contains(box), 10000);
}

void tst_InspectorX11::breadcrumbStepsBack()
{
    enterDesignMode();
    QTRY_COMPARE(m_window->breadcrumb()->path().size(), 1);
    // A double click on the panel (beside the item in it) enters it...
    QVERIFY(XdoTool::run({QStringLiteral("mousemove"), QStringLiteral("--window"),
                          QStringLiteral("W"), QStringLiteral("120"), QStringLiteral("100"),
                          QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                          QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")},
                         m_application));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->breadcrumb()->path().size(), 2, 10000);
    QVERIFY(m_window->breadcrumb()->path().last().contains(QLatin1String("Rectangle")));
    // ...and a click on the outer crumb steps back to the root.
    // The crumbs of the path before are hidden until they are deleted: the shown one.
    auto shownCrumb = [&]() -> QWidget * {
        const auto crumbs =
            m_window->breadcrumb()->findChildren<QWidget *>(QStringLiteral("crumb0"));
        for (QWidget *c : crumbs) {
            if (c->isVisible())
                return c;
        }
        return nullptr;
    };
    QTRY_VERIFY(shownCrumb() != nullptr);
    QWidget *outer = shownCrumb();
    QVERIFY(clickAt(outer, outer->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->breadcrumb()->path().size(), 1, 10000);
}

OBSERVER_TEST_MAIN(tst_InspectorX11)
#include "tst_inspector_x11.moc"
