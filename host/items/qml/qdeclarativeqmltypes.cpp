#include "qdeclarativeforwardingparser_p.h"
#include "qdeclarativeqmltypes_p.h"

#include <QtCore/qloggingcategory.h>
#include <QtQml/qqml.h>
#include <private/qqmlbind_p.h>
#include <private/qqmlconnections_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmltype_p.h>
#include <private/qquickworkerscript_p.h>

// Exported by QtQmlWorkerScript; calling it also keeps that library linked.
void qml_register_types_QtQml_WorkerScript();

namespace {

const char QtQmlModule[] = "QtQml";
const char WorkerScriptModule[] = "QtQml.WorkerScript";
const int QtQmlMajor = 2;
const int QtQmlMinor = 15;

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

QQmlType qtType(const char *module, const char *name)
{
    return QQmlMetaType::qmlType(QString::fromLatin1(name), QString::fromLatin1(module), QtQmlMajor,
                                 QtQmlMinor);
}

// Registers QtQml's `name` as `uri` 1.`minor` `name`: the same class, metaobject and parser.
// The classes are not exported, but their headers give their size.
void reuse(const QQmlType &type, int objectSize, const char *uri, int minor, const char *name,
           QQmlType::CreateFunc create = nullptr)
{
    if (!type.isValid() || !type.createFunction()) {
        qWarning("%s",
                 qPrintable(QDeclarativeQmlTypes::tr("QtQml has no type %1 to offer under %2")
                                .arg(QLatin1String(name), QLatin1String(uri))));
        return;
    }
    QQmlPrivate::RegisterType registration = {};
    registration.version = 0;
    registration.typeId = type.typeId();
    registration.listId = type.qListTypeId();
    registration.objectSize = objectSize;
    registration.create = create ? create : type.createFunction();
    registration.uri = uri;
    registration.versionMajor = 1;
    registration.versionMinor = minor;
    registration.elementName = name;
    registration.metaObject = type.metaObject();
    registration.parserStatusCast = type.parserStatusCast();
    registration.valueSourceCast = type.propertyValueSourceCast();
    registration.valueInterceptorCast = type.propertyValueInterceptorCast();
    if (QQmlCustomParser *parser = type.customParser())
        registration.customParser = new QDeclarativeForwardingParser(parser);
    // Revision 0: only what Qt Quick 1.1 had (no `enabled` on Connections, no `delayed`).
    registration.revision = 0;
    QQmlPrivate::qmlregister(QQmlPrivate::TypeRegistration, &registration);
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

    reuse(qtType(QtQmlModule, "Connections"), sizeof(QQmlConnections), uri, minor, "Connections");
    const QQmlType binding = qtType(QtQmlModule, "Binding");
    qtCreateBinding = binding.createFunction();
    reuse(binding, sizeof(QQmlBind), uri, minor, "Binding",
          qtCreateBinding ? &createBinding : nullptr);
    reuse(qtType(WorkerScriptModule, "WorkerScript"), sizeof(QQuickWorkerScript), uri, minor,
          "WorkerScript");
}
