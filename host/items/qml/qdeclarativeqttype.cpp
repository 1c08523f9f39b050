/*
 * Looks up a type in QtQml's registry and copies what its registration holds into a new one under
 * another module, version and name. `find()` supplies the source type and `reuse()` fills the new
 * registration from it, so the source module must have registered its types first.
 */
#include "qdeclarativeforwardingparser_p.h"
#include "qdeclarativeqttype_p.h"

#include <QtQml/qqml.h>
#include <private/qqmlmetatype_p.h>

namespace {

// The version of QtQml's modules whose registrations are used.
const int QtMajor = 2;
const int QtMinor = 15;

} // namespace

QQmlType QDeclarativeQtType::find(const char *module, const char *name)
{
    return QQmlMetaType::qmlType(QString::fromLatin1(name), QString::fromLatin1(module), QtMajor,
                                 QtMinor);
}

void QDeclarativeQtType::reuse(const char *module, const char *qtName, int objectSize,
                               const char *uri, int minor, const char *name,
                               QQmlType::CreateFunc create)
{
    const QQmlType type = find(module, qtName);
    // A type that cannot be created cannot be offered as an element; the warning is the only sign,
    // and `name` stays unregistered.
    if (!type.isValid() || !type.createFunction()) {
        qWarning("%s",
                 qPrintable(tr("QtQml has no type %1 to offer under %2")
                                .arg(QLatin1String(qtName), QLatin1String(uri))));
        return;
    }
    QQmlPrivate::RegisterType registration = {};
    registration.version = 0;
    registration.typeId = type.typeId();
    registration.listId = type.qListTypeId();
    // The engine allocates this many bytes and the create function constructs the object in them,
    // so it must be the real size of the class.
    registration.objectSize = objectSize;
    registration.create = create ? create : type.createFunction();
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
    // The forwarding parser keeps a plain pointer to QtQml's parser, so QtQml's registration has
    // to outlive this one.
    if (QQmlCustomParser *parser = type.customParser())
        registration.customParser = new QDeclarativeForwardingParser(parser);
    registration.revision = 0;
    QQmlPrivate::qmlregister(QQmlPrivate::TypeRegistration, &registration);
}
