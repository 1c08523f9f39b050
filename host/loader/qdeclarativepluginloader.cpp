#include "qdeclarativepluginloader.h"
#include "qdeclarativeelfsectionreader.h"
#include "qdeclarativepluginloader_p.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <dlfcn.h>

namespace {

const char sectionName[] = ".qtplugin";
const char queryFunction[] = "qt_plugin_query_verification_data";
const char instanceFunction[] = "qt_plugin_instance";

// Whether the dynamic linker already has this file mapped (by us or anyone else).
bool isMapped(const QString &path)
{
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// The part of an ELF header that says which processes can load the file.
struct ElfTarget
{
    bool valid = false;
    uchar elfClass = 0; // 1: 32-bit, 2: 64-bit
    uchar byteOrder = 0; // 1: little-endian, 2: big-endian
    quint16 machine = 0;
};

ElfTarget readElfTarget(const QString &path)
{
    ElfTarget target;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return target;
    const QByteArray header = file.read(20);
    if (header.size() < 20
        || !header.startsWith("\x7f"
                              "ELF"))
        return target;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    target.elfClass = bytes[4];
    target.byteOrder = bytes[5];
    // e_machine, in the file's byte order.
    target.machine = target.byteOrder == 2 ? quint16(bytes[18] << 8 | bytes[19])
                                           : quint16(bytes[19] << 8 | bytes[18]);
    target.valid = true;
    return target;
}

QString machineName(quint16 machine)
{
    switch (machine) {
    case 2:
        return QStringLiteral("SPARC");
    case 3:
        return QStringLiteral("x86 (i386)");
    case 8:
        return QStringLiteral("MIPS");
    case 20:
        return QStringLiteral("PowerPC");
    case 21:
        return QStringLiteral("PowerPC 64");
    case 22:
        return QStringLiteral("IBM S/390");
    case 40:
        return QStringLiteral("ARM");
    case 43:
        return QStringLiteral("SPARC V9");
    case 62:
        return QStringLiteral("x86-64");
    case 183:
        return QStringLiteral("AArch64");
    case 243:
        return QStringLiteral("RISC-V");
    case 258:
        return QStringLiteral("LoongArch");
    default:
        return QDeclarativePluginLoaderPrivate::tr("ELF machine %1").arg(machine);
    }
}

// Why a process like this one cannot load the library, told from the two ELF headers; empty when
// it can, or when either header cannot be read (the section reader then says what is wrong).
// The system loader would report such a file as "No such file or directory".
QString foreignTarget(const QString &path)
{
    static const ElfTarget own = readElfTarget(QStringLiteral("/proc/self/exe"));
    const ElfTarget theirs = readElfTarget(path);
    if (!own.valid || !theirs.valid)
        return QString();
    const auto bits = [](uchar elfClass) { return elfClass == 1 ? 32 : 64; };
    if (theirs.elfClass != own.elfClass && (theirs.elfClass == 1 || theirs.elfClass == 2))
        return QDeclarativePluginLoaderPrivate::tr("it is a %1-bit library and this program is "
                                                   "%2-bit")
            .arg(bits(theirs.elfClass))
            .arg(bits(own.elfClass));
    const auto order = [](uchar byteOrder) {
        return byteOrder == 2 ? QDeclarativePluginLoaderPrivate::tr("big-endian")
                              : QDeclarativePluginLoaderPrivate::tr("little-endian");
    };
    if (theirs.byteOrder != own.byteOrder && (theirs.byteOrder == 1 || theirs.byteOrder == 2))
        return QDeclarativePluginLoaderPrivate::tr("it is a %1 library and this program is %2")
            .arg(order(theirs.byteOrder), order(own.byteOrder));
    if (theirs.machine != own.machine)
        return QDeclarativePluginLoaderPrivate::tr("it is built for another machine type (%1; "
                                                   "this program runs on %2)")
            .arg(machineName(theirs.machine), machineName(own.machine));
    return QString();
}

} // namespace

QDeclarativePluginLoaderPrivate::QDeclarativePluginLoaderPrivate(const QString &fileName)
    : fileName(fileName)
{
}

bool QDeclarativePluginLoaderPrivate::refuse(const QString &reason)
{
    errorString = tr("Cannot load plugin \"%1\": %2").arg(fileName, reason);
    if (loaded) {
        library.unload();
        loaded = false;
    }
    return false;
}

bool QDeclarativePluginLoaderPrivate::load()
{
    freshInstance = false;
    errorString.clear();
    if (instance)
        return true;

    const QFileInfo info(fileName);
    if (!info.exists())
        return refuse(tr("the file does not exist"));
    if (!info.isFile())
        return refuse(tr("it is not a shared library (not a regular file)"));

    // Everything we can vet is vetted from the file first: loading runs the library's static
    // constructors, which a plugin built against another Qt must never get to do.
    const QString foreign = foreignTarget(info.absoluteFilePath());
    if (!foreign.isEmpty())
        return refuse(foreign);
    QByteArray sectionText;
    QString why;
    switch (QDeclarativeElfSectionReader::readSection(info.absoluteFilePath(), sectionName,
                                                      &sectionText, &why)) {
    case QDeclarativeElfSectionReader::Found:
        break;
    case QDeclarativeElfSectionReader::NoSection:
        return refuse(tr("it has no verification data (%1)").arg(why));
    case QDeclarativeElfSectionReader::NotElf:
        return refuse(tr("it is not a shared library (%1)").arg(why));
    case QDeclarativeElfSectionReader::Malformed:
        return refuse(tr("it is not a shared library (malformed ELF file: %1)").arg(why));
    case QDeclarativeElfSectionReader::Unreadable:
        return refuse(tr("the file cannot be read (%1)").arg(why));
    }
    QDeclarativePluginVerification verification;
    if (!QDeclarativePluginVerification::parse(sectionText, &verification, &why))
        return refuse(tr("its verification data is malformed (%1)").arg(why));
    if (!verification.isCompatible(&why))
        return refuse(why);

    if (!loaded) {
        const QString path = info.absoluteFilePath();
        loadedElsewhere = isMapped(path);
        library.setFileName(path);
        // Bind every symbol now: a missing one is then a refusal here instead of an abort at the
        // first call into the plugin.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return refuse(
                tr("it is not a loadable shared library (%1)").arg(library.errorString()));
        loaded = true;
    }

    using QueryFunction = const char *(*)();
    using InstanceFunction = QObject *(*)();
    const auto query = reinterpret_cast<QueryFunction>(library.resolve(queryFunction));
    if (!query)
        return refuse(tr("it does not export %1").arg(QLatin1String(queryFunction)));
    const char *text = query();
    if (!text)
        return refuse(tr("%1 returned no text").arg(QLatin1String(queryFunction)));
    if (sectionText != QByteArray(text))
        return refuse(tr("the text of %1 differs from its \"%2\" section")
                          .arg(QLatin1String(queryFunction), QLatin1String(sectionName)));

    const auto create = reinterpret_cast<InstanceFunction>(library.resolve(instanceFunction));
    if (!create)
        return refuse(tr("it does not export %1").arg(QLatin1String(instanceFunction)));
    QObject *object = create();
    if (!object)
        return refuse(tr("%1 returned no object").arg(QLatin1String(instanceFunction)));
    instance = object;
    freshInstance = !loadedElsewhere;
    return true;
}

QDeclarativePluginLoader::QDeclarativePluginLoader(const QString &fileName)
    : d(new QDeclarativePluginLoaderPrivate(fileName))
{
}

// The library is deliberately not unloaded here: an instance that exists may be in use.
QDeclarativePluginLoader::~QDeclarativePluginLoader() = default;

QString QDeclarativePluginLoader::fileName() const
{
    return d->fileName;
}

bool QDeclarativePluginLoader::load()
{
    return d->load();
}

QObject *QDeclarativePluginLoader::instance() const
{
    return d->instance.data();
}

QString QDeclarativePluginLoader::errorString() const
{
    return d->errorString;
}

void QDeclarativePluginLoader::setNotImplementing(const char *interfaceName)
{
    QObject *object = d->instance.data();
    const QString className =
        object ? QString::fromLatin1(object->metaObject()->className()) : QString();
    const QString reason =
        QDeclarativePluginLoaderPrivate::tr("its instance (%1) does not implement %2")
            .arg(className, QLatin1String(interfaceName));
    if (!d->freshInstance) {
        // Someone else may hold this instance: report, but neither delete nor unload it.
        d->errorString = QDeclarativePluginLoaderPrivate::tr("Cannot load plugin \"%1\": %2")
                             .arg(d->fileName, reason);
        return;
    }
    // Ours alone: the object must go before the code that implements it is unmapped.
    d->instance.clear();
    delete object;
    d->freshInstance = false;
    d->refuse(reason);
}
