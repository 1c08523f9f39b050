#ifndef QDECLARATIVEFOCUSSCOPE_H
#define QDECLARATIVEFOCUSSCOPE_H

#include "qdeclarativeitem.h"

// An item that keeps the focus of the items inside it apart from the rest: within it one item
// has `focus`, and that item has active focus whenever the scope itself has.
class DECLARATIVEHOST_EXPORT QDeclarativeFocusScope : public QDeclarativeItem
{
    Q_OBJECT
public:
    explicit QDeclarativeFocusScope(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeFocusScope() override;

private:
    Q_DISABLE_COPY(QDeclarativeFocusScope)
};

#endif // QDECLARATIVEFOCUSSCOPE_H
