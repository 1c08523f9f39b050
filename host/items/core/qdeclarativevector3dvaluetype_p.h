#ifndef QDECLARATIVEVECTOR3DVALUETYPE_P_H
#define QDECLARATIVEVECTOR3DVALUETYPE_P_H

#include <QtCore/qobjectdefs.h>
#include <QtGui/qvector3d.h>

// A 3D vector's `x`, `y` and `z` as a group: a Rotation's `axis { y: 1 }` and `origin.x`.
struct QDeclarativeVector3DValueType
{
    QVector3D v;
    Q_PROPERTY(qreal x READ x WRITE setX FINAL)
    Q_PROPERTY(qreal y READ y WRITE setY FINAL)
    Q_PROPERTY(qreal z READ z WRITE setZ FINAL)
    Q_GADGET
public:
    Q_INVOKABLE QString toString() const;

    qreal x() const { return v.x(); }
    void setX(qreal x) { v.setX(float(x)); }
    qreal y() const { return v.y(); }
    void setY(qreal y) { v.setY(float(y)); }
    qreal z() const { return v.z(); }
    void setZ(qreal z) { v.setZ(float(z)); }
};

#endif // QDECLARATIVEVECTOR3DVALUETYPE_P_H
