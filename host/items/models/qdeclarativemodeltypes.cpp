#include "qdeclarativeforwardingparser_p.h"
#include "qdeclarativemodeltypes_p.h"
#include "qdeclarativerepeater.h"

#include <QtQml/qqml.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmllistmodel_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlobjectmodel_p.h>
#include <private/qqmltype_p.h>

// Exported by QtQmlModels; calling it also keeps that library linked.
void qml_register_types_QtQml_Models();

namespace {

const char ModelsModule[] = "QtQml.Models";
const int ModelsMajor = 2;
const int ModelsMinor = 15;

// Registers QtQmlModels' `name` as `uri` 1.`minor` `name`: the same class, metaobject and
// parser (ListModel reads its ListElement children with it). The classes are not exported, but
// their headers give their size.
void reuse(const char *qtName, int objectSize, const char *uri, int minor, const char *name)
{
    const QQmlType type = QQmlMetaType::qmlType(
        QString::fromLatin1(qtName), QString::fromLatin1(ModelsModule), ModelsMajor, ModelsMinor);
    if (!type.isValid() || !type.createFunction()) {
        qWarning("%s",
                 qPrintable(QDeclarativeModelTypes::tr("QtQml has no type %1 to offer under %2")
                                .arg(QLatin1String(qtName), QLatin1String(uri))));
        return;
    }
    QQmlPrivate::RegisterType registration = {};
    registration.version = 0;
    registration.typeId = type.typeId();
    registration.listId = type.qListTypeId();
    registration.objectSize = objectSize;
    registration.create = type.createFunction();
    registration.uri = uri;
    registration.versionMajor = 1;
    registration.versionMinor = minor;
    registration.elementName = name;
    registration.metaObject = type.metaObject();
    registration.attachedPropertiesFunction = type.attachedPropertiesFunction(nullptr);
    registration.attachedPropertiesMetaObject = type.attachedPropertiesType(nullptr);
    registration.parserStatusCast = type.parserStatusCast();
    registration.valueSourceCast = type.propertyValueSourceCast();
    registration.valueInterceptorCast = type.propertyValueInterceptorCast();
    if (QQmlCustomParser *parser = type.customParser())
        registration.customParser = new QDeclarativeForwardingParser(parser);
    // Revision 0: only what Qt Quick 1.1 had.
    registration.revision = 0;
    QQmlPrivate::qmlregister(QQmlPrivate::TypeRegistration, &registration);
}

} // namespace

void QDeclarativeModelTypes::registerTypes(const char *uri, int minor)
{
    static bool qtTypesRegistered = false;
    if (!qtTypesRegistered) {
        qtTypesRegistered = true;
        // QtQmlModels registers its types when a file first imports it; ours need them before.
        if (!QQmlMetaType::qmlRegisterModuleTypes(QString::fromLatin1(ModelsModule), ModelsMajor))
            qml_register_types_QtQml_Models();
    }

    reuse("ListModel", sizeof(QQmlListModel), uri, minor, "ListModel");
    reuse("ListElement", sizeof(QQmlListElement), uri, minor, "ListElement");
    // Its attached `VisualItemModel.index` comes along from its registration.
    reuse("ObjectModel", sizeof(QQmlObjectModel), uri, minor, "VisualItemModel");
    // A model with a delegate of its own (and a root index into a tree model): every view
    // takes it as an instance model, the delegates seeing `index`, `modelData` and the roles.
    reuse("DelegateModel", sizeof(QQmlDelegateModel), uri, minor, "VisualDataModel");
    qmlRegisterType<QDeclarativeRepeater>(uri, 1, minor, "Repeater");
}
