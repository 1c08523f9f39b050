#ifndef QDECLARATIVELAYOUTTYPES_P_H
#define QDECLARATIVELAYOUTTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The layout family: anchors (every item's `anchors` group and anchor lines) and the positioners.
class QDeclarativeLayoutTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeLayoutTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeLayoutTypes() = delete;
};

#endif // QDECLARATIVELAYOUTTYPES_P_H
