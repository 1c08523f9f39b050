#ifndef QDECLARATIVEPLUGINLOADER_H
#define QDECLARATIVEPLUGINLOADER_H

#include "declarativehost_global.h"
#include "qdeclarativepluginverification.h"

#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qstring.h>

class QDeclarativePluginLoaderPrivate;

// Loads a plugin the way Qt 4 did. It reads the verification text from the ".qtplugin" section
// of the file and vets it (pattern, version: same major, minor not newer than ours, debug flag
// and build key) before any code of the library runs. Only then it loads the library, checks
// that qt_plugin_query_verification_data returns the same text and calls qt_plugin_instance.
// Every refusal leaves one errorString() naming the file and the reason, and the library is
// unloaded again; nothing is thrown and the application runs on.
class DECLARATIVEHOST_EXPORT QDeclarativePluginLoader
{
public:
    explicit QDeclarativePluginLoader(const QString &fileName);
    ~QDeclarativePluginLoader();

    QString fileName() const;

    // Loads, vets and instantiates; true when instance() is usable. The library stays loaded for
    // the rest of the process once an instance exists; the instance belongs to the plugin.
    bool load();
    QObject *instance() const;
    QString errorString() const;

    // Loads and casts to the interface by its identifier; null with errorString() set otherwise.
    // An instance that this call created and that does not implement the interface is deleted
    // and the library unloaded; one that was already in use elsewhere is left alone.
    template<typename Interface> Interface *instanceAs(const char *interfaceName)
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
