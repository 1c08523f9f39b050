/*
 * Checks plugin loading at two levels: whole loads of real and damaged library files through
 * QDeclarativePluginLoader, and the parsing and compatibility rules for the verification text on
 * their own. initTestCase() must run first, because the data rows for load() name files and a
 * machine type that it prepares. A plugin's instance, its mapping and the environment variable it
 * sets belong to the process, not to one loader, so they carry over between rows and tests. For
 * that reason call counters are compared as differences, except where a fresh instance is expected
 * to start at zero.
 */
#include "qdeclarativeobserverinterface.h"
#include "qdeclarativepluginloader.h"
#include "qtbuildinfo.h"
#include "testmain.h"

#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>

#include <dlfcn.h>

// An interface that no test plugin implements.
class TstOtherInterface
{
public:
    virtual ~TstOtherInterface() = default;
    virtual void other() = 0;
};
// refusalSparesInstanceInUse() looks for this id in the error text, so a refusal has to name the
// interface that was asked for.
#define TstOtherInterface_iid "com.orvanta.Tarnwick.Tests.TstOtherInterface/1.0"
Q_DECLARE_INTERFACE(TstOtherInterface, TstOtherInterface_iid)

namespace {

// The directory macro must expand to a string literal, since it is joined with "/lib" at compile
// time. The name "tst_goodplugin" gives "libtst_goodplugin.so" in that directory.
QString pluginPath(const QString &name)
{
    return QStringLiteral(OBSERVER_TEST_PLUGIN_DIR "/lib") + name + QStringLiteral(".so");
}

// Whether the dynamic linker has the file mapped right now.
bool isMapped(const QString &path)
{
    // RTLD_NOLOAD yields a handle only if the library is already resident, so asking the question
    // never maps the file or runs its constructors. A missing or damaged file gives null and
    // counts as not mapped.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    // A successful dlopen() adds a reference even with RTLD_NOLOAD. Without this release the probe
    // itself would keep the library mapped, and later checks for unloading would fail.
    dlclose(handle);
    return true;
}

// Whether any code of the test plugin ran (its constructor sets this).
bool pluginCodeRan(const QString &name)
{
    // The variable is never cleared here, so the answer covers the whole life of the process and
    // not just the latest load.
    return qEnvironmentVariableIsSet(qPrintable(QStringLiteral("TST_PLUGIN_RAN_") + name));
}

QString version(int major, int minor, int patch)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

// Both overloads have to be declared before parts(): a const char * has no associated namespace,
// so the template finds only the functions already visible at its definition.
QString toString(const char *text)
{
    return QString::fromUtf8(text);
}
QString toString(const QString &text)
{
    return text;
}
// Builds a list from any mix of literals and QStrings, in argument order, so that expected
// fragments can combine fixed text with values computed from the host's version.
template<typename... Parts> QStringList parts(const Parts &...p)
{
    return {toString(p)...};
}

// A zero timer fires only once control is back in the event loop. Waiting for it, for at most 5
// seconds, shows that events are still delivered and gives work queued by a load or a refusal a
// chance to run within the test.
bool eventLoopTurns()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

} // namespace

class tst_PluginLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void load_data();
    void load();
    void instanceIsShared();
    void refusalSparesInstanceInUse();
    void deletedInstanceIsMadeAgain();

    void parse_data();
    void parse();
    void isCompatible_data();
    void isCompatible();

private:
    // Deleted with everything in it when the test object is destroyed, so the files last through
    // all tests.
    QTemporaryDir m_dir;
    // Set by initTestCase() and read by load_data() as part of the expected error text.
    QString m_otherMachine; // the name of the machine type libforeign.so claims
};

// Most of the bad files are derived from the good plugin, so that each differs from a loadable
// library in one respect and the refusal can be tied to it. The QFile objects still open at the
// end are flushed and closed as they go out of scope, before any data row uses the files.
void tst_PluginLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile text(m_dir.filePath(QStringLiteral("libnotes.so")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The text holds a well-formed pattern line on purpose: finding that string somewhere in a
    // file must not be enough for it to pass as a plugin.
    text.write("pattern=QT_PLUGIN_VERIFICATION_DATA\nThis is not a library.\n");
    text.close();
    QFile empty(m_dir.filePath(QStringLiteral("libempty.so")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    // The good plugin cut off after its first 4 KiB: ELF header intact, section headers gone.
    QFile good(pluginPath(QStringLiteral("tst_goodplugin")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    QFile truncated(m_dir.filePath(QStringLiteral("libtruncated.so")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(good.read(4096));

    // The good plugin as if built for another machine type, and as a 32-bit library: only its
    // ELF header differs.
    QVERIFY(good.seek(0));
    // readAll() starts at the current position. The 4096 bytes read for the truncated copy moved
    // it, so without the seek back to 0 the header would be missing from these bytes.
    QByteArray bytes = good.readAll();
    // The size check covers the header bytes indexed below, up to offset 19. The byte order check
    // matters because the machine field is put together low byte first.
    QVERIFY(bytes.size() > 20 && bytes.at(5) == 1); // little-endian, like this machine
    // The ELF machine field is 16 bits wide at offset 18. Bytes 0xB7 0x00 give 0x00B7, which is
    // 183. The uchar casts are needed where char is signed: 0xB7 would otherwise extend its sign
    // and turn the result into 0xFFB7.
    const quint16 machine = quint16(uchar(bytes.at(19)) << 8 | uchar(bytes.at(18)));
    m_otherMachine = machine == 183 ? QStringLiteral("x86-64") : QStringLiteral("AArch64");
    // Must stay in step with the name chosen above: 183 is replaced by 62, named x86-64, and any
    // other machine by 183, named AArch64. Either way the file claims a machine other than the
    // real one.
    const quint16 other = machine == 183 ? 62 : 183;
    bytes[18] = char(other & 0xff);
    bytes[19] = char(other >> 8);
    QFile foreign(m_dir.filePath(QStringLiteral("libforeign.so")));
    QVERIFY(foreign.open(QIODevice::WriteOnly) && foreign.write(bytes) == bytes.size());
    // The true machine type is put back first, so that the next file differs from the good plugin
    // in its word size alone.
    bytes[18] = char(machine & 0xff);
    bytes[19] = char(machine >> 8);
    // Offset 4 of an ELF header gives the word size, 1 for 32 bits and 2 for 64, so this swaps one
    // for the other.
    bytes[4] = bytes.at(4) == 2 ? 1 : 2;
    QFile otherClass(m_dir.filePath(QStringLiteral("libotherclass.so")));
    QVERIFY(otherClass.open(QIODevice::WriteOnly) && otherClass.write(bytes) == bytes.size());

    // The plugin root holds links to plugins, not the files themselves.
    QVERIFY(QFile::link(good.fileName(), m_dir.filePath(QStringLiteral("liblinked.so"))));
}

// The columns "loads" and "codeRuns" are separate because a plugin can be refused after it was
// mapped, when its constructors have already run. Every string in "reason" has to occur in the
// error text.
void tst_PluginLoader::load_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("plugin"); // test plugin name, or empty for other files
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("codeRuns");
    QTest::addColumn<QStringList>("reason");

    // Expected texts are built from the host's version, so the rows hold for whichever Qt is used.
    // With a host of 5.15.2, the next major version would be 6.0.0 and the newer minor version
    // 5.16.0.
    const int major = OBSERVER_QT_VERSION_MAJOR;
    const int minor = OBSERVER_QT_VERSION_MINOR;
    const QString ours = QStringLiteral(OBSERVER_QT_VERSION_STR);
    // The name serves twice: for the path of the library and, in the "plugin" column, for the
    // variable that tells whether its code ran.
    auto plugin = [](const char *tag, const char *name, bool loads, bool codeRuns,
                     const QStringList &reason) {
        const QString plugin = QLatin1String(name);
        QTest::newRow(tag) << pluginPath(plugin) << plugin << loads << codeRuns << reason;
    };
    // Rows made here are all refusals. The empty plugin name makes load() skip the check for code
    // that ran, as these files have no variable of their own.
    auto file = [](const char *tag, const QString &fileName, const QStringList &reason) {
        QTest::newRow(tag) << fileName << QString() << false << false << reason;
    };

    plugin("good plugin", "tst_goodplugin", true, true, QStringList());
    plugin("older minor version", "tst_olderminorplugin", true, true, QStringList());
    plugin("newer patch version", "tst_newerpatchplugin", true, true, QStringList());
    // The plugin column stays empty although the file loads: the good plugin's own row already
    // covers whether its code runs.
    QTest::newRow("link to the good plugin") << m_dir.filePath(QStringLiteral("liblinked.so"))
                                             << QString() << true << true << QStringList();

    file("missing file", m_dir.filePath(QStringLiteral("libnothere.so")), parts("does not exist"));
    file("directory", m_dir.path(), parts("not a shared library", "not a regular file"));
    file("text file", m_dir.filePath(QStringLiteral("libnotes.so")),
         parts("not a shared library", "not an ELF file"));
    file("empty file", m_dir.filePath(QStringLiteral("libempty.so")),
         parts("not a shared library", "not an ELF file"));
    file("truncated library", m_dir.filePath(QStringLiteral("libtruncated.so")),
         parts("not a shared library", "malformed ELF file", "outside the file"));
    file("built for another machine type", m_dir.filePath(QStringLiteral("libforeign.so")),
         parts("built for another machine type", m_otherMachine, "this program runs on"));
    // The message has to state this program's word size, not just the file's: a pointer size of 8
    // gives "64-bit".
    file("library of the other word size", m_dir.filePath(QStringLiteral("libotherclass.so")),
         parts("-bit library and this program is",
               QString::number(QT_POINTER_SIZE * 8) + QStringLiteral("-bit")));

    // Refused from the file alone: none of these may run any code.
    plugin("no verification section", "tst_nosectionplugin", false, false,
           parts("no verification data", "\".qtplugin\""));
    plugin("malformed verification text", "tst_malformedplugin", false, false,
           parts("verification data is malformed", "\"buildkey\" line is missing"));
    plugin("bad pattern", "tst_badpatternplugin", false, false,
           parts("verification pattern", "QT_PLUGIN_VERIFICATION_DATA_V2"));
    plugin("Qt 4 plugin", "tst_qt4plugin", false, false,
           parts("Qt 4.8.0", "another major version", ours));
    plugin("next major version", "tst_othermajorplugin", false, false,
           parts(QStringLiteral("Qt ") + version(major + 1, 0, 0), "another major version", ours));
    plugin("newer minor version", "tst_newerminorplugin", false, false,
           parts(QStringLiteral("Qt ") + version(major, minor + 1, 0), "newer than", ours));
    // The version here has two parts, such as "5.15", and the message must quote it as it stands
    // in the plugin.
    plugin("version without patch number", "tst_badversionplugin", false, false,
           parts(QStringLiteral("\"%1.%2\"").arg(major).arg(minor),
                 "not of the form major.minor.patch"));
    plugin("debug mismatch", "tst_debugmismatchplugin", false, false,
           parts("debug=true", "debug=" OBSERVER_QT_DEBUG_STR));
    plugin("wrong build key", "tst_buildkeyplugin", false, false,
           parts("build key", "\"sparc solaris g++-3 full-config\"", OBSERVER_QT_BUILD_KEY));

    // Refused once loaded.
    plugin("unresolved symbol", "tst_unresolvedplugin", false, false,
           parts("not a loadable shared library", "tst_plugin_symbol_defined_nowhere"));
    // From this row on codeRuns is true: the library gets mapped and its constructors run before
    // the missing or wrong entry point can be noticed. The unresolved symbol above stops the
    // dynamic linker earlier, before any constructor.
    plugin("no query entry point", "tst_noqueryplugin", false, true,
           parts("does not export qt_plugin_query_verification_data"));
    plugin("entry point text differs", "tst_textmismatchplugin", false, true,
           parts("qt_plugin_query_verification_data", "differs from its \".qtplugin\" section"));
    plugin("no instance entry point", "tst_noinstanceplugin", false, true,
           parts("does not export qt_plugin_instance"));
    plugin("null instance", "tst_nullinstanceplugin", false, true,
           parts("qt_plugin_instance returned no object"));
    // The parentheses hold the class name of the returned object, here a plain QObject, followed
    // in the message by the id it lacks.
    plugin("instance without the interface", "tst_nointerfaceplugin", false, true,
           parts("(QObject) does not implement", QDeclarativeObserverInterface_iid));
}

void tst_PluginLoader::load()
{
    QFETCH(QString, fileName);
    QFETCH(QString, plugin);
    QFETCH(bool, loads);
    QFETCH(bool, codeRuns);
    QFETCH(QStringList, reason);

    QDeclarativePluginLoader loader(fileName);
    QCOMPARE(loader.fileName(), fileName);
    // There is no load() call before this one, so instanceAs() has to load the plugin itself.
    auto *observer =
        loader.instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid);

    if (loads) {
        QVERIFY2(observer, qPrintable(loader.errorString()));
        QVERIFY(loader.errorString().isEmpty());
        QObject *object = loader.instance();
        QVERIFY(object);
        QCOMPARE(object->objectName(), QStringLiteral("TstGoodPlugin"));
        // The instance may have been used by an earlier row or loader, so only the increase by one
        // is certain, not the absolute count.
        const int activations = object->property("activations").toInt();
        const int deactivations = object->property("deactivations").toInt();
        // The call goes through the interface pointer while the count is read through the QObject,
        // which shows that both lead to the same object.
        observer->activate();
        QCOMPARE(object->property("activations").toInt(), activations + 1);
        observer->deactivate();
        QCOMPARE(object->property("deactivations").toInt(), deactivations + 1);
        QVERIFY(isMapped(fileName));
    } else {
        QVERIFY(!observer);
        QVERIFY(!loader.instance());
        const QString error = loader.errorString();
        // A refusal names the file by the path the caller gave, ahead of the reason.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot load plugin \"") + fileName
                                  + QStringLiteral("\": ")),
                 qPrintable(error));
        for (const QString &part : qAsConst(reason))
            QVERIFY2(error.contains(part), qPrintable(error + QStringLiteral(" lacks: ") + part));
        QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
        // A refused library must be unloaded again, even if it was mapped and its code ran before
        // the refusal.
        QVERIFY(!isMapped(fileName));

        // Trying again changes nothing: the same refusal, nothing left behind.
        QVERIFY(
            !loader.instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid));
        QCOMPARE(loader.errorString(), error);
        QVERIFY(!isMapped(fileName));
    }
    // Checked after both attempts, so for a plugin refused from the file alone it also proves that
    // the second try ran no code.
    if (!plugin.isEmpty())
        QCOMPARE(pluginCodeRan(plugin), codeRuns);
    QVERIFY(eventLoopTurns());
}

void tst_PluginLoader::instanceIsShared()
{
    // Loaders of one file share the plugin's one instance, and it outlives the loaders.
    const QString path = pluginPath(QStringLiteral("tst_goodplugin"));
    // A QPointer turns null when its object is destroyed, so the check after the inner scope shows
    // that the instance survived its loader. A plain pointer would simply dangle.
    QPointer<QObject> first;
    {
        QDeclarativePluginLoader loader(path);
        QVERIFY2(loader.load(), qPrintable(loader.errorString()));
        first = loader.instance();
    }
    QVERIFY(first);
    QVERIFY(isMapped(path));
    QDeclarativePluginLoader again(path);
    auto *observer =
        again.instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid);
    QVERIFY(observer);
    QCOMPARE(again.instance(), first.data());
    // This casts across from the interface to the QObject side of the same object. It works
    // because the interface is polymorphic, and it needs no knowledge of the plugin's class.
    QCOMPARE(dynamic_cast<QObject *>(observer), first.data());
}

// An interface mismatch is found when the plugin is already loaded and possibly shared, so the
// clean-up that suits a failed first load would pull the object away from its other users.
void tst_PluginLoader::refusalSparesInstanceInUse()
{
    const QString path = pluginPath(QStringLiteral("tst_goodplugin"));
    QDeclarativePluginLoader loader(path);
    auto *observer =
        loader.instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid);
    QVERIFY(observer);
    QPointer<QObject> object = loader.instance();

    // Asking the same loader, then another one, for an interface the plugin lacks is refused,
    // but must neither delete the object in use nor unload the code behind it.
    QVERIFY(!loader.instanceAs<TstOtherInterface>(TstOtherInterface_iid));
    QVERIFY(loader.errorString().contains(QLatin1String(TstOtherInterface_iid)));
    QDeclarativePluginLoader other(path);
    QVERIFY(!other.instanceAs<TstOtherInterface>(TstOtherInterface_iid));
    // The second loader had no successful request of its own, yet it must report the class of the
    // shared instance in its message.
    QVERIFY2(other.errorString().contains(QLatin1String("(TstGoodPlugin) does not implement")),
             qPrintable(other.errorString()));
    QVERIFY(object);
    QVERIFY(isMapped(path));
    const int before = object->property("activations").toInt();
    // Uses the interface pointer obtained before the refusals. It would be dangling had either of
    // them deleted the object or unloaded its code.
    observer->activate();
    QCOMPARE(object->property("activations").toInt(), before + 1);
    QVERIFY(eventLoopTurns());
}

void tst_PluginLoader::deletedInstanceIsMadeAgain()
{
    // Whoever deletes the instance leaves the plugin able to make a new one for the next load.
    const QString path = pluginPath(QStringLiteral("tst_goodplugin"));
    QDeclarativePluginLoader loader(path);
    QVERIFY(loader.load());
    delete loader.instance();
    // instance() has to notice the deletion and return null, not a stale pointer. It does not make
    // a new object; the instanceAs() call below does.
    QVERIFY(!loader.instance());
    QVERIFY(isMapped(path));

    auto *observer =
        loader.instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid);
    QVERIFY2(observer, qPrintable(loader.errorString()));
    QVERIFY(loader.errorString().isEmpty());
    // A count of zero shows that the object is new. Comparing addresses would not, since the
    // allocator may hand out the same one again.
    QCOMPARE(loader.instance()->property("activations").toInt(), 0);
    QDeclarativePluginLoader other(path);
    QVERIFY(other.load());
    QCOMPARE(other.instance(), loader.instance());
}

// The accepted rows give the four values in a fixed order, whatever the order of lines in the
// text. The refused rows give a fragment of the reason, with line numbers counted from 1.
void tst_PluginLoader::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reasonPart");
    QTest::addColumn<QStringList>("fields"); // pattern, version, debug, build key

    const QStringList host = {
        QStringLiteral("QT_PLUGIN_VERIFICATION_DATA"), QStringLiteral(OBSERVER_QT_VERSION_STR),
        QStringLiteral(OBSERVER_QT_DEBUG_STR), QStringLiteral(OBSERVER_QT_BUILD_KEY)};
    QTest::newRow("host's own text")
        << QByteArrayLiteral(OBSERVER_PLUGIN_VERIFICATION_DATA) << true << QString() << host;
    QTest::newRow("the documented example")
        << QByteArrayLiteral("pattern=QT_PLUGIN_VERIFICATION_DATA\nversion=4.8.0\n"
                             "debug=false\nbuildkey=i386 linux g++-4 full-config")
        << true << QString()
        << parts("QT_PLUGIN_VERIFICATION_DATA", "4.8.0", "false", "i386 linux g++-4 full-config");
    // Lines are matched by key and not by position, so the reversed text still fills the right
    // fields.
    QTest::newRow("keys in another order")
        << QByteArrayLiteral("buildkey=k\ndebug=d\nversion=v\npattern=p") << true << QString()
        << parts("p", "v", "d", "k");
    // Only the first '=' of a line separates key from value: "pattern=a=b" gives "a=b" and
    // "debug==" gives "=". Blanks around a later '=' are kept.
    QTest::newRow("'=' inside a value")
        << QByteArrayLiteral("pattern=a=b\nversion=1\ndebug==\nbuildkey=x = y") << true << QString()
        << parts("a=b", "1", "=", "x = y");
    // An empty value is well-formed text. Whether it is acceptable is left to isCompatible(),
    // which refuses an empty version, for example.
    QTest::newRow("empty values") << QByteArrayLiteral("pattern=\nversion=\ndebug=\nbuildkey=")
                                  << true << QString() << parts("", "", "", "");

    const QStringList none;
    QTest::newRow("empty") << QByteArray() << false << "is empty" << none;
    // The empty first line is reported rather than the keys that are missing as well.
    QTest::newRow("only newlines")
        << QByteArrayLiteral("\n\n") << false << "line 1 is empty" << none;
    QTest::newRow("missing buildkey line") << QByteArrayLiteral("pattern=p\nversion=v\ndebug=d")
                                           << false << "\"buildkey\" line is missing" << none;
    QTest::newRow("missing pattern line") << QByteArrayLiteral("version=v\ndebug=d\nbuildkey=k")
                                          << false << "\"pattern\" line is missing" << none;
    // Three keys are missing here, and the message names "version", the first of them in the usual
    // order.
    QTest::newRow("one line") << QByteArrayLiteral("pattern=QT_PLUGIN_VERIFICATION_DATA") << false
                              << "\"version\" line is missing" << none;
    // A newline separates lines and does not end the last one, so a trailing newline creates an
    // empty fifth line.
    QTest::newRow("trailing newline")
        << QByteArrayLiteral("pattern=p\nversion=v\ndebug=d\nbuildkey=k\n") << false
        << "line 5 is empty" << none;
    QTest::newRow("blank line inside")
        << QByteArrayLiteral("pattern=p\n\nversion=v\ndebug=d\nbuildkey=k") << false
        << "line 2 is empty" << none;
    QTest::newRow("extra line") << QByteArrayLiteral(
        "pattern=p\nversion=v\ndebug=d\nbuildkey=k\nextra=1")
                                << false << "unknown key \"extra\"" << none;
    QTest::newRow("key in other case")
        << QByteArrayLiteral("Pattern=p\nversion=v\ndebug=d\nbuildkey=k") << false
        << "unknown key \"Pattern\"" << none;
    // A repeated key is refused even though both lines carry the same value.
    QTest::newRow("repeated key") << QByteArrayLiteral(
        "pattern=p\nversion=v\ndebug=d\ndebug=d\nbuildkey=k")
                                  << false << "line 4 repeats the key \"debug\"" << none;
    QTest::newRow("line without '='")
        << QByteArrayLiteral("pattern=p\nversion=v\ndebug false\nbuildkey=k") << false
        << "line 3 has no '='" << none;
    QTest::newRow("line without key") << QByteArrayLiteral("pattern=p\n=v\ndebug=d\nbuildkey=k")
                                      << false << "line 2 has no key" << none;
}

void tst_PluginLoader::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QString, reasonPart);
    QFETCH(QStringList, fields);

    QDeclarativePluginVerification v;
    v.pattern = QStringLiteral("untouched");
    QString reason;
    QCOMPARE(QDeclarativePluginVerification::parse(text, &v, &reason), ok);
    if (ok) {
        // The extra parentheses keep the commas in the braces from being taken as separators of
        // macro arguments.
        QCOMPARE((QStringList {v.pattern, v.version, v.debug, v.buildKey}), fields);
    } else {
        QVERIFY2(reason.contains(reasonPart), qPrintable(reason));
        QCOMPARE(v.pattern, QStringLiteral("untouched"));
    }
    // Every output is optional.
    QCOMPARE(QDeclarativePluginVerification::parse(text, nullptr, nullptr), ok);
}

void tst_PluginLoader::isCompatible_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("debug");
    QTest::addColumn<QString>("buildKey");
    QTest::addColumn<QString>("reasonPart"); // empty: compatible

    const QString pattern = QStringLiteral("QT_PLUGIN_VERIFICATION_DATA");
    const QString debug = QStringLiteral(OBSERVER_QT_DEBUG_STR);
    const QString key = QStringLiteral(OBSERVER_QT_BUILD_KEY);
    const int major = OBSERVER_QT_VERSION_MAJOR;
    const int minor = OBSERVER_QT_VERSION_MINOR;
    const int patch = OBSERVER_QT_VERSION_PATCH;
    // Changes the version alone and takes the other three fields from the host, so a refusal can
    // only be due to the version.
    auto row = [&](const char *tag, const QString &version, const char *reasonPart) {
        QTest::newRow(tag) << pattern << version << debug << key << reasonPart;
    };

    row("host's own version", QStringLiteral(OBSERVER_QT_VERSION_STR), "");
    row("first release of our minor", version(major, minor, 0), "");
    // The patch number does not decide compatibility, so even a plugin built with a later patch
    // release is accepted.
    row("newer patch release", version(major, minor, patch + 1), "");
    // The minor number decides before the patch number, so a patch of 99 does not make an older
    // minor version count as newer.
    row("older minor", version(major, minor - 1, 99), "");
    row("minor 0", version(major, 0, 0), "");
    row("newer minor", version(major, minor + 1, 0), "newer than");
    // 255 is still a valid number, so this version passes the check of its form and fails as too
    // new. The row with 256 below fails on the form itself.
    row("much newer minor", version(major, 255, 255), "newer than");
    row("older major", version(major - 1, 8, 0), "another major version");
    row("newer major", version(major + 1, 0, 0), "another major version");
    row("major 0", version(0, minor, patch), "another major version");
    row("two parts", QStringLiteral("%1.%2").arg(major).arg(minor),
        "not of the form major.minor.patch");
    row("four parts", version(major, minor, patch) + QStringLiteral(".1"),
        "not of the form major.minor.patch");
    row("empty version", QString(), "not of the form major.minor.patch");
    row("letters", QStringLiteral("%1.%2.x").arg(major).arg(minor),
        "not of the form major.minor.patch");
    // QString::toInt() accepts a leading sign and surrounding blanks, so conversion alone would
    // let this row and the next one through.
    row("sign", QStringLiteral("+%1.%2.0").arg(major).arg(minor),
        "not of the form major.minor.patch");
    row("blank", QStringLiteral(" %1.%2.0").arg(major).arg(minor),
        "not of the form major.minor.patch");
    row("empty part", QStringLiteral("%1..0").arg(major), "not of the form major.minor.patch");
    row("number over 255", version(major, 256, 0), "not of the form major.minor.patch");
    // The number fits no integer type, and it must be refused rather than wrap round to some small
    // value.
    row("overflowing number", QStringLiteral("%1.99999999999999999999.0").arg(major),
        "not of the form major.minor.patch");
    // QChar::isDigit() is true for these characters as well, so a check for digits has to be
    // limited to '0' to '9'.
    row("non-ASCII digits", QString::fromUtf8("%1.\xd9\xa1\xd9\xa5.0").arg(major),
        "not of the form major.minor.patch");

    const QString ours = QStringLiteral(OBSERVER_QT_VERSION_STR);
    // This is the beginning of the right pattern, so comparing prefixes would not do: the whole
    // string must match.
    QTest::newRow("other pattern")
        << "QT_PLUGIN_VERIFICATION" << ours << debug << key << "verification pattern";
    QTest::newRow("pattern in lower case")
        << pattern.toLower() << ours << debug << key << "verification pattern";
    // Derived from the host's own value, so the row is a mismatch in debug and release builds
    // alike.
    QTest::newRow("debug flipped")
        << pattern << ours << (debug == QLatin1String("false") ? "true" : "false") << key
        << "debug=";
    QTest::newRow("debug empty") << pattern << ours << QString() << key << "debug=";
    QTest::newRow("other build key") << pattern << ours << debug << "x86_64 linux g++-4 full-config"
                                     << "build key";
    // Build keys are compared exactly, without trimming.
    QTest::newRow("build key with trailing blank")
        << pattern << ours << debug << key + QLatin1Char(' ') << "build key";
}

void tst_PluginLoader::isCompatible()
{
    QFETCH(QString, pattern);
    QFETCH(QString, version);
    QFETCH(QString, debug);
    QFETCH(QString, buildKey);
    QFETCH(QString, reasonPart);

    QDeclarativePluginVerification v;
    v.pattern = pattern;
    v.version = version;
    v.debug = debug;
    v.buildKey = buildKey;
    QString reason = QStringLiteral("untouched");
    const bool compatible = v.isCompatible(&reason);
    if (reasonPart.isEmpty()) {
        QVERIFY2(compatible, qPrintable(reason));
    } else {
        QVERIFY(!compatible);
        QVERIFY2(reason.contains(reasonPart), qPrintable(reason));
    }
    // The reason is optional, and leaving it out must not change the verdict.
    QCOMPARE(v.isCompatible(nullptr), compatible);
}

// The test class is defined in a .cpp file, so the moc output has to be included after it; without
// that the meta-object code required by Q_OBJECT would be undefined.
OBSERVER_TEST_MAIN(tst_PluginLoader)

#include "tst_pluginloader.moc"
