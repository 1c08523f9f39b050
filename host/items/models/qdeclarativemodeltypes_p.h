#ifndef QDECLARATIVEMODELTYPES_P_H
#define QDECLARATIVEMODELTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The models family: QtQml's own ListModel/ListElement, object model (VisualItemModel) and
// delegate model (VisualDataModel), and Repeater, which instantiates a delegate for each row of any of them.
class QDeclarativeModelTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeModelTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeModelTypes() = delete;
};

#endif // QDECLARATIVEMODELTYPES_P_H
