#include "qdeclarativemodeltypes_p.h"
#include "qdeclarativeqttype_p.h"
#include "qdeclarativerepeater.h"

#include <QtQml/qqml.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmllistmodel_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlobjectmodel_p.h>

// Exported by QtQmlModels; calling it also keeps that library linked.
void qml_register_types_QtQml_Models();

namespace {

const char ModelsModule[] = "QtQml.Models";
const int ModelsMajor = 2;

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

    // ListModel reads its ListElement children with QtQml's parser.
    QDeclarativeQtType::reuse(ModelsModule, "ListModel", sizeof(QQmlListModel), uri, minor,
                              "ListModel");
    QDeclarativeQtType::reuse(ModelsModule, "ListElement", sizeof(QQmlListElement), uri, minor,
                              "ListElement");
    // Its attached `VisualItemModel.index` comes along from its registration.
    QDeclarativeQtType::reuse(ModelsModule, "ObjectModel", sizeof(QQmlObjectModel), uri, minor,
                              "VisualItemModel");
    // A model with a delegate of its own (and a root index into a tree model): every view
    // takes it as an instance model, the delegates seeing `index`, `modelData` and the roles.
    QDeclarativeQtType::reuse(ModelsModule, "DelegateModel", sizeof(QQmlDelegateModel), uri, minor,
                              "VisualDataModel");
    qmlRegisterType<QDeclarativeRepeater>(uri, 1, minor, "Repeater");
}
