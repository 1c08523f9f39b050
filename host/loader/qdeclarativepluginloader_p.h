#ifndef QDECLARATIVEPLUGINLOADER_P_H
#define QDECLARATIVEPLUGINLOADER_P_H

#include <QtCore/qcoreapplication.h>
#include <QtCore/qlibrary.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>

class QDeclarativePluginLoaderPrivate
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativePluginLoader)
public:
    explicit QDeclarativePluginLoaderPrivate(const QString &fileName);

    bool load();
    // Records the reason and unloads what this loader loaded; always false.
    bool refuse(const QString &reason);

    QString fileName;
    QLibrary library;
    QPointer<QObject> instance;
    QString errorString;
    // This loader holds one load of the library (QLibrary shares its state between objects).
    bool loaded = false;
    // The library was mapped before we loaded it, so its instance may be in use elsewhere.
    bool loadedElsewhere = false;
    // The last load() created the instance rather than finding it.
    bool freshInstance = false;
};

#endif // QDECLARATIVEPLUGINLOADER_P_H
