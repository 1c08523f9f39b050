#ifndef QDECLARATIVETEXTTYPES_P_H
#define QDECLARATIVETEXTTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The text items.
class QDeclarativeTextTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeTextTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeTextTypes() = delete;
};

#endif // QDECLARATIVETEXTTYPES_P_H
