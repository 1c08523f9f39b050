/*
 * Gives a vector's text form: (1, 0, 0.5) becomes "QVector3D(1, 0, 0.5)".
 */
#include "qdeclarativevector3dvaluetype_p.h"

QString QDeclarativeVector3DValueType::toString() const
{
    return QStringLiteral("QVector3D(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}
