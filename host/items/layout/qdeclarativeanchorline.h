#ifndef QDECLARATIVEANCHORLINE_H
#define QDECLARATIVEANCHORLINE_H

#include "declarativehost_global.h"

#include <QtCore/qmetatype.h>

class QDeclarativeItem;

// One edge or centre line of an item: what `parent.left` or `sibling.verticalCenter` gives and
// what `anchors.left` takes. A value: it names the item, it does not keep it alive.
class DECLARATIVEHOST_EXPORT QDeclarativeAnchorLine
{
public:
    enum AnchorLine {
        Invalid = 0x0,
        Left = 0x01,
        Right = 0x02,
        Top = 0x04,
        Bottom = 0x08,
        HCenter = 0x10,
        VCenter = 0x20,
        Baseline = 0x40,
        Horizontal_Mask = Left | Right | HCenter,
        Vertical_Mask = Top | Bottom | VCenter | Baseline
    };

    QDeclarativeAnchorLine() = default;
    QDeclarativeAnchorLine(QDeclarativeItem *item, AnchorLine line) : item(item), anchorLine(line)
    {
    }

    bool isValid() const { return item && anchorLine != Invalid; }
    bool isHorizontal() const { return anchorLine & Horizontal_Mask; }
    bool isVertical() const { return anchorLine & Vertical_Mask; }
    // "Rectangle(0x...).left", for the inspector's property list.
    QString toString() const;

    bool operator==(const QDeclarativeAnchorLine &other) const
    {
        return item == other.item && anchorLine == other.anchorLine;
    }
    bool operator!=(const QDeclarativeAnchorLine &other) const { return !(*this == other); }

    QDeclarativeItem *item = nullptr;
    AnchorLine anchorLine = Invalid;
};

Q_DECLARE_METATYPE(QDeclarativeAnchorLine)

#endif // QDECLARATIVEANCHORLINE_H
