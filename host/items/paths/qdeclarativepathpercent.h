#ifndef QDECLARATIVEPATHPERCENT_H
#define QDECLARATIVEPATHPERCENT_H

#include "qdeclarativepathelement.h"

// How far through a PathView's items (0 to 1) the point the path has reached is. Items spread
// evenly by length between two such points, so a stretch given few percent bunches them up.
class DECLARATIVEHOST_EXPORT QDeclarativePathPercent : public QDeclarativePathElement
{
    Q_OBJECT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit QDeclarativePathPercent(QObject *parent = nullptr);

    qreal value() const { return m_value; }
    void setValue(qreal value);

Q_SIGNALS:
    void valueChanged();

private:
    Q_DISABLE_COPY(QDeclarativePathPercent)
    qreal m_value = 0;
};

#endif // QDECLARATIVEPATHPERCENT_H
