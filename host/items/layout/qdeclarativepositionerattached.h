#ifndef QDECLARATIVEPOSITIONERATTACHED_H
#define QDECLARATIVEPOSITIONERATTACHED_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>

// `Positioner.index`, `.isFirstItem` and `.isLastItem` of an item in a Row, Column, Grid or Flow:
// its place among the items the positioner lays out (-1 and false for those it skips).
class DECLARATIVEHOST_EXPORT QDeclarativePositionerAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(bool isFirstItem READ isFirstItem NOTIFY isFirstItemChanged)
    Q_PROPERTY(bool isLastItem READ isLastItem NOTIFY isLastItemChanged)
public:
    explicit QDeclarativePositionerAttached(QObject *parent = nullptr);

    int index() const;
    bool isFirstItem() const;
    bool isLastItem() const;
    // Set by the positioner: `index` of `count` laid out items, or -1.
    void setPlace(int index, int count);

Q_SIGNALS:
    void indexChanged();
    void isFirstItemChanged();
    void isLastItemChanged();

private:
    int m_index = -1;
    bool m_first = false;
    bool m_last = false;
};

#endif // QDECLARATIVEPOSITIONERATTACHED_H
