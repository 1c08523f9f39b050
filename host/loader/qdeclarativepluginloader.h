#ifndef QDECLARATIVEPLUGINLOADER_H
#define QDECLARATIVEPLUGINLOADER_H

#include "declarativehost_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qstring.h>


class QDeclarativePluginLoaderPrivate;

// The four facts a plugin declares about the Qt it was built against, read from its verification
// text ("pattern=...\nversion=...\ndebug=...\nbuildkey=...").
struct DECLARATIVEHOST_EXPORT QDeclarativePluginVerification
{
    QString pattern;
    QString version;
    QString debug;
    QString buildKey;

    // Parses the text; false (with the reason) when it is not a verification text at all.
    static bool parse(const QByteArray &text, QDeclarativePluginVerification *out,
                      QString *reason);
    // Whether a plugin with these facts may be loaded into this host; false with the reason.
    bool isCompatible(QString *reason) const;
};

// Loads a plugin the way Qt 4 did: reads the ".qtplugin" section of the file and the text of
// qt_plugin_query_verification_data, checks pattern, version (same major, minor not newer than
// ours), debug flag and build key, then calls qt_plugin_instance. Every refusal leaves one
// errorString() naming the file and the reason; the library is unloaded again.
class DECLARATIVEHOST_EXPORT QDeclarativePluginLoader
{
public:
    explicit QDeclarativePluginLoader(const QString &fileName);
    ~QDeclarativePluginLoader();

    QString fileName() const;

    // Loads, vets and instantiates; true when instance() is usable. The library stays loaded for
    // the rest of the process once an instance exists.
    bool load();
    QObject *instance() const;
    QString errorString() const;

    // Loads and casts to the interface by its identifier; null with errorString() set otherwise.
    template<typename Interface>
    Interface *instanceAs(const char *interfaceName)
    {
        if (!load())
            return nullptr;
        auto *iface = qobject_cast<Interface *>(instance());
        if (!iface)
            setNotImplementing(interfaceName);
        return iface;
    }

private:
    void setNotImplementing(const char *interfaceName);
    Q_DISABLE_COPY(QDeclarativePluginLoader)
    QScopedPointer<QDeclarativePluginLoaderPrivate> d;
};

#endif // QDECLARATIVEPLUGINLOADER_H
