#ifndef QDECLARATIVEIMPORTGUARD_P_H
#define QDECLARATIVEIMPORTGUARD_P_H

#include "declarativehost_global.h"
#include "qdeclarativeengine.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlabstracturlinterceptor.h>

// Keeps Qt Quick 2 out of an engine. Its module cannot work in a graphics-view scene, and loading
// it would replace the runtime's colour and value-type support for the whole process. The guard
// sees every qmldir the engine looks for and hides those of QtQuick and QtQuick.* from major
// version 2 on, so that the import fails before any of that module's code runs; the failure is
// then told in the runtime's own words, naming the import.
class DECLARATIVEHOST_EXPORT QDeclarativeImportGuard : public QObject,
                                                       public QQmlAbstractUrlInterceptor
{
    Q_OBJECT
public:
    // Installs a guard on the engine (once; the engine owns it) and returns it.
    static QDeclarativeImportGuard *install(QDeclarativeEngine *engine);
    static QDeclarativeImportGuard *of(QDeclarativeEngine *engine);

    QUrl intercept(const QUrl &url, DataType type) override;

    // "QtQuick 2.0 is not available in this runtime; use QtQuick 1.1".
    static QString refusal(const QString &import);

    // The imports refused since the last call ("QtQuick 2.0", ...), which the caller reports
    // itself: they are no longer warned about.
    QStringList takeRefused();
    // The engine's "module ... is not installed" errors for refused imports, told as refusals.
    QList<QDeclarativeError> explain(const QList<QDeclarativeError> &errors) const;

private Q_SLOTS:
    // Warns about refusals nobody took, e.g. those of a component a client created.
    void _q_warnRefused();

private:
    explicit QDeclarativeImportGuard(QDeclarativeEngine *engine);
    void refuse(const QString &import);

    QDeclarativeEngine *m_engine;
    QHash<QString, QString> m_lastVersion; // module -> version of its latest versioned lookup
    QHash<QString, QString> m_refusedModules; // module -> refused import, for explain()
    QStringList m_pending;
};

#endif // QDECLARATIVEIMPORTGUARD_P_H
