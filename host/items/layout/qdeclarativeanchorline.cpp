/*
 * Turns an anchor line into short readable text.
 */
#include "qdeclarativeanchorline.h"
#include "qdeclarativeitem.h"

// The owner is the item's objectName, or its class name if that is empty: Left of an item named
// "header" gives "header.left". An invalid line gives a null string.
QString QDeclarativeAnchorLine::toString() const
{
    if (!isValid())
        return QString();
    const char *name = "";
    switch (anchorLine) {
    case Left:
        name = "left";
        break;
    case Right:
        name = "right";
        break;
    case Top:
        name = "top";
        break;
    case Bottom:
        name = "bottom";
        break;
    case HCenter:
        name = "horizontalCenter";
        break;
    case VCenter:
        name = "verticalCenter";
        break;
    case Baseline:
        name = "baseline";
        break;
    default:
        break;
    }
    const QString owner = item->objectName().isEmpty()
        ? QString::fromLatin1(item->metaObject()->className())
        : item->objectName();
    return owner + QLatin1Char('.') + QLatin1String(name);
}
