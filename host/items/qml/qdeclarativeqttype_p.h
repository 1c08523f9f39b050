#ifndef QDECLARATIVEQTTYPE_P_H
#define QDECLARATIVEQTTYPE_P_H

#include <QtCore/qcoreapplication.h>
#include <private/qqmltype_p.h>

// An element that QtQml (or one of its modules) already has, offered again under our module
// from QtQml's own registration of it: the same class, metaobject, attached properties and
// parser. The classes are not exported, but their headers give their size.
class QDeclarativeQtType
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeQtType)
public:
    // QtQml's type `name` of `module` 2.15.
    static QQmlType find(const char *module, const char *name);
    // Registers QtQml's `qtName` of `module` as `uri` 1.`minor` `name`, made by `create`
    // where one is given. Revision 0: only what Qt Quick 1.1 had.
    static void reuse(const char *module, const char *qtName, int objectSize, const char *uri,
                      int minor, const char *name, QQmlType::CreateFunc create = nullptr);

private:
    QDeclarativeQtType() = delete;
};

#endif // QDECLARATIVEQTTYPE_P_H
