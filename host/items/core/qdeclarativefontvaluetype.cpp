#include "qdeclarativefontvaluetype_p.h"

QString QDeclarativeFontValueType::toString() const
{
    return QStringLiteral("QFont(%1)").arg(v.toString());
}

void QDeclarativeFontValueType::setPointSize(qreal size)
{
    // QFont warns about sizes that are not positive and keeps the old one; so do we.
    if (size > 0)
        v.setPointSizeF(size);
}

void QDeclarativeFontValueType::setPixelSize(int size)
{
    if (size > 0)
        v.setPixelSize(size);
}
