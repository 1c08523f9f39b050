#include "qdeclarativeqmltypes_p.h"
#include "qdeclarativeqttype_p.h"

#include <QtCore/qloggingcategory.h>
#include <QtQml/qqml.h>
#include <private/qqmlbind_p.h>
#include <private/qqmlconnections_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qquickworkerscript_p.h>

// Exported by QtQmlWorkerScript; calling it also keeps that library linked.
void qml_register_types_QtQml_WorkerScript();

namespace {

const char QtQmlModule[] = "QtQml";
const char WorkerScriptModule[] = "QtQml.WorkerScript";
const int QtQmlMajor = 2;

QQmlType::CreateFunc qtCreateBinding = nullptr;

// Qt 5.15's Binding warns, each time its `when` turns false, that not restoring a value will
// change in Qt 6, unless a file sets `restoreMode`. Restoring the binding but not a value is
// what Qt Quick 1.1 does; saying so explicitly keeps it quiet.
void createBinding(void *memory)
{
    qtCreateBinding(memory);
    auto *binding = static_cast<QObject *>(memory);
    const QMetaObject *metaObject = binding->metaObject();
    const int property = metaObject->indexOfProperty("restoreMode");
    if (property < 0)
        return;
    const QMetaProperty restoreMode = metaObject->property(property);
    const int value = restoreMode.enumerator().keyToValue("RestoreBinding");
    if (value >= 0)
        restoreMode.write(binding, value);
}

// Qt 5.15's Connections warns about every `onSignal: ...` handler, the only form Qt Quick 1.1
// has; that warning is alone in its category.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void filterCategories(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.qml.connections") == 0)
        category->setEnabled(QtWarningMsg, false);
}

} // namespace

void QDeclarativeQmlTypes::registerTypes(const char *uri, int minor)
{
    static bool qtTypesRegistered = false;
    if (!qtTypesRegistered) {
        qtTypesRegistered = true;
        // QtQml registers its types when a file first imports it; ours need them before.
        QQmlMetaType::qmlRegisterModuleTypes(QString::fromLatin1(QtQmlModule), QtQmlMajor);
        if (!QQmlMetaType::qmlRegisterModuleTypes(QString::fromLatin1(WorkerScriptModule),
                                                  QtQmlMajor))
            qml_register_types_QtQml_WorkerScript();
        previousFilter = QLoggingCategory::installFilter(filterCategories);
    }

    // Revision 0 of each: no `enabled` on Connections, no `delayed` on Binding.
    QDeclarativeQtType::reuse(QtQmlModule, "Connections", sizeof(QQmlConnections), uri, minor,
                              "Connections");
    qtCreateBinding = QDeclarativeQtType::find(QtQmlModule, "Binding").createFunction();
    QDeclarativeQtType::reuse(QtQmlModule, "Binding", sizeof(QQmlBind), uri, minor, "Binding",
                              qtCreateBinding ? &createBinding : nullptr);
    QDeclarativeQtType::reuse(WorkerScriptModule, "WorkerScript", sizeof(QQuickWorkerScript), uri,
                              minor, "WorkerScript");
}
