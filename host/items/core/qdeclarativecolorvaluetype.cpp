/*
 * Turns a color into text for QML, with alpha written only below 255.
 */
#include "qdeclarativecolorvaluetype_p.h"

QString QDeclarativeColorValueType::toString() const
{
    return name(v);
}

QString QDeclarativeColorValueType::name(const QColor &color)
{
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}
