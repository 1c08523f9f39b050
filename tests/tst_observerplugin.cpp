// The plugin as the host sees it: the built file, vetted and loaded by the host's loader, its
// entry points, its cast by interface id and the activate/deactivate lifecycle.

#include "common/manualclock.h"
#include "testmain.h"

#include "common/testfixture.h"
#include "observerprotocol.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverinterface.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativepluginloader.h"
#include "qdeclarativeview.h"
#include "qtbuildinfo.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlibrary.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicsitem.h>

#include <cstring>
#include <elf.h>

using InstanceFunction = QObject *(*)();
using VerificationFunction = const char *(*)();

// The contents of one section of a 64-bit ELF file; empty when the file or section is not there.
static QByteArray elfSection(const QString &fileName, const char *sectionName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const auto fits = [&](quint64 offset, quint64 size) {
        return offset <= quint64(data.size()) && size <= quint64(data.size()) - offset;
    };
    // Copied out rather than cast in place: nothing promises the alignment inside the buffer.
    const auto read = [&](auto *out, quint64 offset) {
        if (!fits(offset, sizeof(*out)))
            return false;
        std::memcpy(out, data.constData() + offset, sizeof(*out));
        return true;
    };

    Elf64_Ehdr header;
    if (!read(&header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return {};
    Elf64_Shdr names;
    if (!read(&names, header.e_shoff + quint64(header.e_shstrndx) * sizeof(Elf64_Shdr)))
        return {};
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        if (!read(&section, header.e_shoff + i * sizeof(Elf64_Shdr)))
            return {};
        const quint64 nameAt = names.sh_offset + section.sh_name;
        const quint64 nameLength = qstrlen(sectionName) + 1;
        if (!fits(nameAt, nameLength)
            || std::memcmp(data.constData() + nameAt, sectionName, nameLength) != 0)
            continue;
        if (!fits(section.sh_offset, section.sh_size))
            return {};
        return data.mid(int(section.sh_offset), int(section.sh_size));
    }
    return {};
}

class tst_ObserverPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void pluginFileIsWhereTheHostLooks();
    void verificationText();
    void metaObject();
    void instanceIsSharedUntilDestroyed();

    void activateWithoutViews();
    void activateObservesFirstViewOnly();
    void activateTwiceKeepsTheOlderObserver();
    void viewDestroyedThenDeactivate();
    void destructionDeletesObserver();
    void activatedObserverShowsItsToolBox();
    void clientLeavingRestoresAnimations_data();
    void clientLeavingRestoresAnimations();

private:
    QDeclarativeObserverService *service() const { return QDeclarativeObserverService::instance(); }
    QObject *plugin() const { return instanceFunction(); }
    QDeclarativeObserverInterface *observerInterface() const
    {
        return qobject_cast<QDeclarativeObserverInterface *>(plugin());
    }
    QDeclarativeView *newView();
    void destroyView(QDeclarativeView *view);
    static QObjectList observersOf(QObject *view);

    QTemporaryDir config;
    QString pluginPath;
    QLibrary library;
    InstanceFunction instanceFunction = nullptr;
    VerificationFunction verificationFunction = nullptr;
    QList<QDeclarativeView *> views;
};

void tst_ObserverPlugin::initTestCase()
{
    // The toolbox stores its geometry when it goes: not into the user's settings.
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    pluginPath = QDeclarativeHostEnvironment::observerPluginPath();

    // The way the host gets the plugin: vetted by its verification text and cast by interface id.
    QObject *loaded = nullptr;
    {
        QDeclarativePluginLoader loader(pluginPath);
        QDeclarativeObserverInterface *iface =
            loader.instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid);
        QVERIFY2(iface, qPrintable(loader.errorString()));
        loaded = loader.instance();
        QCOMPARE(qobject_cast<QDeclarativeObserverInterface *>(loaded), iface);
    }

    // The entry points themselves, from the very library the loader holds.
    library.setFileName(pluginPath);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    instanceFunction = reinterpret_cast<InstanceFunction>(library.resolve("qt_plugin_instance"));
    verificationFunction = reinterpret_cast<VerificationFunction>(
        library.resolve("qt_plugin_query_verification_data"));
    QVERIFY(instanceFunction);
    QVERIFY(verificationFunction);
    QCOMPARE(instanceFunction(), loaded);
}

void tst_ObserverPlugin::cleanup()
{
    // Every test starts with a fresh plugin object and no views.
    delete plugin();
    while (!views.isEmpty())
        delete views.takeLast();
    QVERIFY(service()->views().isEmpty());
}

QDeclarativeView *tst_ObserverPlugin::newView()
{
    auto *view = new QDeclarativeView(testFixtureUrl(QStringLiteral("plugin/scene.qml")));
    views.append(view);
    return view;
}

void tst_ObserverPlugin::destroyView(QDeclarativeView *view)
{
    views.removeOne(view);
    delete view;
}

QObjectList tst_ObserverPlugin::observersOf(QObject *view)
{
    // By class name: the observer class here and the one inside the plugin are separate copies.
    QObjectList found;
    const QObjectList children = view->children();
    for (QObject *child : children) {
        if (qstrcmp(child->metaObject()->className(), "QDeclarativeViewObserver") == 0)
            found.append(child);
    }
    return found;
}

void tst_ObserverPlugin::pluginFileIsWhereTheHostLooks()
{
    const QFileInfo built(QStringLiteral(OBSERVER_PLUGIN_FILE));
    QVERIFY(built.exists());
    QCOMPARE(QFileInfo(pluginPath).canonicalFilePath(), built.canonicalFilePath());
    QCOMPARE(built.fileName(), QStringLiteral("libobserverplugin.so"));
    QCOMPARE(built.dir().dirName(), QStringLiteral("qmltooling"));
}

void tst_ObserverPlugin::verificationText()
{
    const QByteArray expected = OBSERVER_PLUGIN_VERIFICATION_DATA;
    QVERIFY(expected.startsWith("pattern=QT_PLUGIN_VERIFICATION_DATA\nversion=" QT_VERSION_STR
                                "\ndebug="));
    QCOMPARE(expected.count('\n'), 3);
    QVERIFY(expected.contains("\nbuildkey="));
    QVERIFY(!expected.endsWith('\n'));

    QCOMPARE(QByteArray(verificationFunction()), expected);

    // The loader reads the section before any code of the plugin runs: it must hold the same
    // text, terminated, and nothing else.
    QCOMPARE(elfSection(pluginPath, ".qtplugin"), expected + '\0');
}

void tst_ObserverPlugin::metaObject()
{
    QObject *p = plugin();
    QVERIFY(p);
    QVERIFY(!p->parent());

    const QMetaObject *mo = p->metaObject();
    QCOMPARE(mo->className(), "QDeclarativeObserverPlugin");
    QCOMPARE(mo->superClass(), &QObject::staticMetaObject);
    QCOMPARE(mo->methodCount(), QObject::staticMetaObject.methodCount());
    QCOMPARE(mo->propertyCount(), QObject::staticMetaObject.propertyCount());
    QCOMPARE(mo->enumeratorCount(), QObject::staticMetaObject.enumeratorCount());
    QCOMPARE(mo->classInfoCount(), 0);

    // QObject first, the interface second: the interface part is not at the object's address.
    void *asInterface = p->qt_metacast("QDeclarativeObserverInterface");
    QVERIFY(asInterface);
    QVERIFY(asInterface != static_cast<void *>(p));
    QCOMPARE(p->qt_metacast(QDeclarativeObserverInterface_iid), asInterface);
    QCOMPARE(static_cast<void *>(qobject_cast<QDeclarativeObserverInterface *>(p)), asInterface);
    QCOMPARE(p->qt_metacast("QDeclarativeObserverPlugin"), static_cast<void *>(p));
    QCOMPARE(p->qt_metacast("QObject"), static_cast<void *>(p));
    QVERIFY(!p->qt_metacast("QDeclarativeViewObserver"));
    QVERIFY(!p->qt_metacast("com.orvanta.Tarnwick.QDeclarativeObserverInterface/2.0"));
}

void tst_ObserverPlugin::instanceIsSharedUntilDestroyed()
{
    QObject *first = instanceFunction();
    QVERIFY(first);
    QCOMPARE(instanceFunction(), first);
    QCOMPARE(instanceFunction(), first);

    // Marked, because a new object may well get the old one's address.
    first->setObjectName(QStringLiteral("first"));
    QPointer<QObject> guard(first);
    delete first;
    QVERIFY(!guard);

    QObject *second = instanceFunction();
    QVERIFY(second);
    QCOMPARE(second->objectName(), QString());
    QCOMPARE(second->metaObject()->className(), "QDeclarativeObserverPlugin");
    QCOMPARE(instanceFunction(), second);
}

void tst_ObserverPlugin::activateWithoutViews()
{
    QVERIFY(service()->views().isEmpty());
    QSignalSpy sent(service(), &QDeclarativeObserverService::messageSent);

    observerInterface()->activate();
    QCOMPARE(sent.count(), 0);
    observerInterface()->deactivate();
    QCOMPARE(sent.count(), 0);

    // A view that comes later is observed from the next activate on, not before.
    QDeclarativeView *view = newView();
    observerInterface()->deactivate();
    QVERIFY(observersOf(view).isEmpty());
    QCOMPARE(sent.count(), 0);

    observerInterface()->activate();
    QCOMPARE(observersOf(view).count(), 1);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toByteArray().toHex(), QByteArray("0000001100000001"));
}

void tst_ObserverPlugin::activateObservesFirstViewOnly()
{
    newView();
    newView();
    const QList<QDeclarativeView *> registered = service()->views();
    QCOMPARE(registered.count(), 2);

    observerInterface()->activate();
    QCOMPARE(observersOf(registered.at(0)).count(), 1);
    QCOMPARE(observersOf(registered.at(1)).count(), 0);

    observerInterface()->deactivate();
    QCOMPARE(observersOf(registered.at(0)).count(), 0);
    QCOMPARE(observersOf(registered.at(1)).count(), 0);
}

void tst_ObserverPlugin::activateTwiceKeepsTheOlderObserver()
{
    QDeclarativeView *view = newView();
    observerInterface()->activate();
    QCOMPARE(observersOf(view).count(), 1);
    QPointer<QObject> older = observersOf(view).first();

    observerInterface()->activate();
    QCOMPARE(observersOf(view).count(), 2);

    // Only the newest is the plugin's to delete.
    observerInterface()->deactivate();
    QCOMPARE(observersOf(view), QObjectList {older.data()});
    observerInterface()->deactivate();
    QCOMPARE(observersOf(view), QObjectList {older.data()});
    delete plugin();
    QVERIFY(older);

    destroyView(view);
    QVERIFY(!older);
}

void tst_ObserverPlugin::viewDestroyedThenDeactivate()
{
    QDeclarativeView *view = newView();
    observerInterface()->activate();
    QCOMPARE(observersOf(view).count(), 1);
    QPointer<QObject> observer = observersOf(view).first();

    destroyView(view);
    QVERIFY(!observer);

    QSignalSpy sent(service(), &QDeclarativeObserverService::messageSent);
    observerInterface()->deactivate();
    observerInterface()->activate();
    QCOMPARE(sent.count(), 0);
}

void tst_ObserverPlugin::destructionDeletesObserver()
{
    QDeclarativeView *view = newView();
    observerInterface()->activate();
    QCOMPARE(observersOf(view).count(), 1);
    QPointer<QObject> observer = observersOf(view).first();

    delete plugin();
    QVERIFY(!observer);
    QVERIFY(observersOf(view).isEmpty());
    QCOMPARE(service()->views(), QList<QDeclarativeView *> {view});
}

// The observer knows nothing of the toolbox: the plugin hands it the toolbox's factory, so that an
// observer it made shows one when a host asks (qmlhost --toolbox does so by name).
void tst_ObserverPlugin::activatedObserverShowsItsToolBox()
{
    QDeclarativeView *view = newView();
    observerInterface()->activate();
    QCOMPARE(observersOf(view).count(), 1);
    QObject *observer = observersOf(view).first();

    QVERIFY(QMetaObject::invokeMethod(observer, "_q_setToolBoxVisible", Q_ARG(bool, true)));
    QWidgetList windows;
    const QList<QWidget *> children = view->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->isWindow() && qstrcmp(child->metaObject()->className(), "ToolBox") == 0)
            windows.append(child);
    }
    QCOMPARE(windows.count(), 1);
    QVERIFY(windows.first()->isVisible());
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Qt Quick Toolbox"));

    QPointer<QWidget> toolBox = windows.first();
    observerInterface()->deactivate();
    QVERIFY(!toolBox);
}

void tst_ObserverPlugin::clientLeavingRestoresAnimations_data()
{
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::addColumn<qreal>("during"); // animation x after ten ticks while the client is there

    // Ten ticks of 16 ms are 160 ms of animation time at normal speed.
    const QByteArray slow = ObserverProtocol::message(ObserverProtocol::SetAnimationSpeed, 8.0);
    const QByteArray pause = ObserverProtocol::message(ObserverProtocol::SetAnimationPaused, true);
    QTest::newRow("slowed down") << QList<QByteArray> {slow} << qreal(20);
    QTest::newRow("paused") << QList<QByteArray> {pause} << qreal(0);
    QTest::newRow("slowed down and paused") << QList<QByteArray> {slow, pause} << qreal(0);
}

// Speed and pause belong to the client as design mode does: once it has gone the application's
// animations run at their own speed, and the next client finds them so.
void tst_ObserverPlugin::clientLeavingRestoresAnimations()
{
    QFETCH(QList<QByteArray>, messages);
    QFETCH(qreal, during);

    ManualClock clock;
    auto *view = new QDeclarativeView(testFixtureUrl(QStringLiteral("items/slide.qml")));
    views.append(view);
    QObject *box = view->rootObject()->findChild<QObject *>(QStringLiteral("box"));
    QVERIFY(box);
    QTRY_COMPARE(QUnifiedTimer::instance()->runningAnimationCount(), 1);
    auto xAfterTenTicks = [&] {
        const qreal before = box->property("x").toReal();
        clock.tick(10);
        return box->property("x").toReal() - before;
    };

    observerInterface()->activate();
    for (const QByteArray &message : qAsConst(messages))
        service()->injectMessage(message);
    QCOMPARE(xAfterTenTicks(), during);

    observerInterface()->deactivate();
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), qreal(1));
    QCOMPARE(xAfterTenTicks(), qreal(160));

    // A new client's observer starts from that state: one more pause is a change.
    QSignalSpy sent(service(), &QDeclarativeObserverService::messageSent);
    observerInterface()->activate();
    QCOMPARE(xAfterTenTicks(), qreal(160));
    service()->injectMessage(ObserverProtocol::message(ObserverProtocol::SetAnimationPaused, true));
    QCOMPARE(xAfterTenTicks(), qreal(0));
    observerInterface()->deactivate();
    QCOMPARE(xAfterTenTicks(), qreal(160));
}

OBSERVER_TEST_MAIN(tst_ObserverPlugin)
#include "tst_observerplugin.moc"
