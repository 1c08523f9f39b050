#ifndef QDECLARATIVEITEM_H
#define QDECLARATIVEITEM_H

#include "declarativehost_global.h"
#include "qdeclarativeanchorline.h"

#include <QtCore/qrect.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtWidgets/qgraphicsitem.h>

class QDeclarativeAnchors;
class QDeclarativeItemPrivate;
class QDeclarativeState;
class QDeclarativeStateGroup;
class QDeclarativeTransition;
class QGraphicsTransform;

// The base of every visual QML item: a graphics object with a size.
//
// QGraphicsObject keeps its own width/height private; they are declared again here so that QML
// bindings see them change. Children declared in QML land in the default property `data`: graphics
// objects become child items (`children`), every other object becomes a QObject child
// (`resources`). `x`, `y`, `z`, `opacity`, `visible`, `enabled`, `rotation` and `scale` are
// QGraphicsObject's; a hidden or disabled item hides or disables its children with it.
class DECLARATIVEHOST_EXPORT QDeclarativeItem : public QGraphicsObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged RESET resetWidth)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY heightChanged RESET resetHeight)
    Q_PROPERTY(
        qreal implicitWidth READ implicitWidth WRITE setImplicitWidth NOTIFY implicitWidthChanged)
    Q_PROPERTY(qreal implicitHeight READ implicitHeight WRITE setImplicitHeight NOTIFY
                   implicitHeightChanged)
    Q_PROPERTY(bool clip READ clip WRITE setClip NOTIFY clipChanged)
    Q_PROPERTY(bool smooth READ smooth WRITE setSmooth NOTIFY smoothChanged)
    Q_PROPERTY(TransformOrigin transformOrigin READ transformOrigin WRITE setTransformOrigin NOTIFY
                   transformOriginChanged)
    Q_PROPERTY(bool focus READ hasFocus WRITE setFocus NOTIFY focusChanged FINAL)
    Q_PROPERTY(bool activeFocus READ hasActiveFocus NOTIFY activeFocusChanged FINAL)
    Q_PROPERTY(QQmlListProperty<QObject> data READ data DESIGNABLE false)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QQmlListProperty<QDeclarativeState> states READ states DESIGNABLE false)
    Q_PROPERTY(
        QQmlListProperty<QDeclarativeTransition> transitions READ transitions DESIGNABLE false)
    Q_PROPERTY(QQmlListProperty<QDeclarativeItem> children READ childrenList NOTIFY childrenChanged
                   DESIGNABLE false)
    Q_PROPERTY(QQmlListProperty<QObject> resources READ resources DESIGNABLE false)
    Q_PROPERTY(
        QRectF childrenRect READ childrenRect NOTIFY childrenRectChanged DESIGNABLE false FINAL)
    Q_PROPERTY(QQmlListProperty<QGraphicsTransform> transform READ transform DESIGNABLE false FINAL)
    Q_PROPERTY(QDeclarativeAnchors *anchors READ anchors DESIGNABLE false CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine left READ left CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine right READ right CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine horizontalCenter READ horizontalCenter CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine top READ top CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine bottom READ bottom CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine verticalCenter READ verticalCenter CONSTANT FINAL)
    Q_PROPERTY(QDeclarativeAnchorLine baseline READ baseline CONSTANT FINAL)
    Q_PROPERTY(qreal baselineOffset READ baselineOffset WRITE setBaselineOffset NOTIFY
                   baselineOffsetChanged)
    Q_CLASSINFO("DefaultProperty", "data")
public:
    // The fixed point of `rotation` and `scale`.
    enum TransformOrigin {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };
    Q_ENUM(TransformOrigin)

    explicit QDeclarativeItem(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeItem() override;

    qreal width() const;
    void setWidth(qreal width);
    void resetWidth();
    qreal height() const;
    void setHeight(qreal height);
    void resetHeight();
    void setSize(const QSizeF &size);

    // The size the item has when nothing sets width/height (Text: its text, Image: its pixmap).
    qreal implicitWidth() const;
    void setImplicitWidth(qreal width);
    qreal implicitHeight() const;
    void setImplicitHeight(qreal height);
    bool widthValid() const;
    bool heightValid() const;

    bool clip() const;
    void setClip(bool clip);
    bool smooth() const;
    void setSmooth(bool smooth);

    // Center unless set; the origin point moves with the item's size.
    TransformOrigin transformOrigin() const;
    void setTransformOrigin(TransformOrigin origin);

    QQmlListProperty<QObject> data();
    // The child items that are items, in the order they were added.
    QQmlListProperty<QDeclarativeItem> childrenList();
    // The QObject children that are not items (timers, models, states...).
    QQmlListProperty<QObject> resources();
    // The rectangle the child items cover (their x, y, width and height; hidden ones too), in
    // this item's coordinates.
    QRectF childrenRect() const;
    // Transforms applied to the item one after the other, the first listed first, after
    // `scale` and `rotation` (as Qt Quick does).
    QQmlListProperty<QGraphicsTransform> transform();

    // Script helpers: a point in this item's coordinates mapped to those of `item` (the scene's
    // for null), and back; `{x, y}` objects as Qt Quick 1 gives.
    Q_INVOKABLE QVariant mapToItem(QObject *item, qreal x, qreal y) const;
    Q_INVOKABLE QVariant mapFromItem(QObject *item, qreal x, qreal y) const;
    using QGraphicsItem::mapFromItem;
    using QGraphicsItem::mapToItem;
    // The topmost visible child item at (x, y) in this item's coordinates, or null.
    Q_INVOKABLE QDeclarativeItem *childAt(qreal x, qreal y) const;

    // The item's own states and transitions, made on first use.
    QString state() const;
    void setState(const QString &state);
    QQmlListProperty<QDeclarativeState> states();
    QQmlListProperty<QDeclarativeTransition> transitions();
    QDeclarativeStateGroup *stateGroup() const;

    // The item's `anchors` group, made on first use.
    QDeclarativeAnchors *anchors() const;
    // The item's own lines, for other items' anchors.
    QDeclarativeAnchorLine left() const;
    QDeclarativeAnchorLine right() const;
    QDeclarativeAnchorLine horizontalCenter() const;
    QDeclarativeAnchorLine top() const;
    QDeclarativeAnchorLine bottom() const;
    QDeclarativeAnchorLine verticalCenter() const;
    QDeclarativeAnchorLine baseline() const;
    // The distance from the item's top to the baseline of its text (0 for items without text).
    qreal baselineOffset() const;
    void setBaselineOffset(qreal offset);
    // Qt Quick's focus, kept apart from the graphics scene's (see QDeclarativeFocusChain): `focus`
    // says the item is the focused one of its focus scope, `activeFocus` that it is on the way
    // the keys take. These hide QGraphicsItem's hasFocus() and setFocus() on purpose.
    bool hasFocus() const;
    void setFocus(bool focus);
    bool hasActiveFocus() const;
    // Gives the item focus in its scope and every enclosing scope, so that it has active focus.
    Q_INVOKABLE void forceActiveFocus();
    bool isFocusScope() const;

    // False while QML is still setting the item's properties (between classBegin() and
    // componentComplete()); true for items made in C++.
    bool isComponentComplete() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    void stateChanged(const QString &state);
    void implicitWidthChanged();
    void implicitHeightChanged();
    void clipChanged(bool clip);
    void smoothChanged(bool smooth);
    void transformOriginChanged(QDeclarativeItem::TransformOrigin origin);
    void baselineOffsetChanged(qreal offset);
    void focusChanged(bool focus);
    void activeFocusChanged(bool activeFocus);
    void childrenRectChanged(const QRectF &rect);

protected:
    void classBegin() override;
    void componentComplete() override;
    // Called after the item's size changed, before the change signals go out.
    virtual void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry);

    // Makes the item a focus scope (FocusScope); only before it has children.
    void setFocusScope();
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;
    // Keys run through the filters that go before the item (Keys, KeyNavigation), the item's
    // own handling and then the filters that go after it. An item that handles keys itself
    // calls the pre handler first and, when it did not take the key, the post handler.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void keyPressPreHandler(QKeyEvent *event);
    void keyPressPostHandler(QKeyEvent *event);
    void keyReleasePreHandler(QKeyEvent *event);
    void keyReleasePostHandler(QKeyEvent *event);

private:
    Q_DISABLE_COPY(QDeclarativeItem)
    friend class QDeclarativeItemPrivate;
    friend class QDeclarativeFocusChain;
    QScopedPointer<QDeclarativeItemPrivate> d;
};

#endif // QDECLARATIVEITEM_H
