/*
 * Moves an item to another parent for the time of a state and keeps its look in the scene where
 * the geometry allows. actions() lists the move first and the explicit x, y, size, scale and
 * rotation after it. execute(), reverse() and rewind() all go through doChange(), which differs
 * only in the parent and the sibling it is given. Those come from the saved pairs, so saving has
 * to precede the move.
 */
#include "qdeclarativeparentchange.h"
#include "qdeclarativeitem.h"

#include <QtCore/qmath.h>
#include <QtQml/qqmlinfo.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlproperty_p.h>

QDeclarativeParentChange::QDeclarativeParentChange(QObject *parent)
    : QDeclarativeStateOperation(parent)
{
}

QDeclarativeParentChange::~QDeclarativeParentChange() = default;

QDeclarativeItem *QDeclarativeParentChange::object() const
{
    return m_target;
}

void QDeclarativeParentChange::setObject(QDeclarativeItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

QDeclarativeItem *QDeclarativeParentChange::parentItem() const
{
    return m_parent;
}

void QDeclarativeParentChange::setParentItem(QDeclarativeItem *parent)
{
    if (m_parent == parent)
        return;
    m_parent = parent;
    Q_EMIT parentChanged();
}

QDeclarativeItem *QDeclarativeParentChange::originalParent() const
{
    return m_originalParent;
}

// Defines the getter and setter of a script property; the scripts are only stored here and are
// read in actions().
#define SCRIPT_PROPERTY(getter, setter, member)                                                    \
    QQmlScriptString QDeclarativeParentChange::getter() const                                      \
    {                                                                                              \
        return member;                                                                             \
    }                                                                                              \
    void QDeclarativeParentChange::setter(const QQmlScriptString &value)                           \
    {                                                                                              \
        member = value;                                                                            \
    }

SCRIPT_PROPERTY(x, setX, m_x)
SCRIPT_PROPERTY(y, setY, m_y)
SCRIPT_PROPERTY(width, setWidth, m_width)
SCRIPT_PROPERTY(height, setHeight, m_height)
SCRIPT_PROPERTY(scale, setScale, m_scale)
SCRIPT_PROPERTY(rotation, setRotation, m_rotation)

#undef SCRIPT_PROPERTY

void QDeclarativeParentChange::addAction(QDeclarativeStateActions &list, const QString &name,
                                         const QQmlScriptString &script)
{
    // A property that was not given adds no action and keeps what the move computed for it.
    if (script.isEmpty())
        return;
    QDeclarativeStateAction action;
    action.property = QQmlProperty(m_target, name);
    action.fromValue = action.property.read();
    action.specifiedObject = m_target;
    action.specifiedProperty = name;
    bool isNumber = false;
    const qreal number = script.numberLiteral(&isNumber);
    // A plain number such as `x: 10` is known at once and becomes the end value; anything else
    // becomes a binding.
    if (isNumber) {
        action.toValue = number;
    } else {
        // The target is the scope object, so names in the script resolve against the item that
        // moves, within the context this object was declared in.
        QQmlBinding *binding = QQmlBinding::create(&QQmlPropertyPrivate::get(action.property)->core,
                                                   script, m_target, qmlContext(this));
        binding->setTarget(action.property);
        action.toBinding = binding;
    }
    list.append(action);
}

QDeclarativeStateActions QDeclarativeParentChange::actions()
{
    QDeclarativeStateActions list;
    if (!m_target || !m_parent)
        return list;
    // The move leads the list because doChange() writes position, rotation and scale itself:
    // applied later, it would overwrite or shift the values given explicitly.
    QDeclarativeStateAction move;
    move.event = this;
    list.append(move);
    addAction(list, QStringLiteral("x"), m_x);
    addAction(list, QStringLiteral("y"), m_y);
    addAction(list, QStringLiteral("width"), m_width);
    addAction(list, QStringLiteral("height"), m_height);
    addAction(list, QStringLiteral("scale"), m_scale);
    addAction(list, QStringLiteral("rotation"), m_rotation);
    return list;
}

// The child list is in stacking order, so the search starts just after the target. Null means that
// no later sibling qualifies.
QDeclarativeItem *QDeclarativeParentChange::nextSibling() const
{
    if (!m_target || !m_target->parentItem())
        return nullptr;
    const QList<QGraphicsItem *> siblings = m_target->parentItem()->childItems();
    const int index = siblings.indexOf(m_target);
    // The index test matters when the target is not found: -1 would start the loop at 0 and return
    // an unrelated first child. Siblings that are not QDeclarativeItems are passed over.
    for (int i = index + 1; index >= 0 && i < siblings.count(); ++i) {
        if (auto *item = qobject_cast<QDeclarativeItem *>(siblings.at(i)->toGraphicsObject()))
            return item;
    }
    return nullptr;
}

// Recomputes the look only when the item goes from one parent to a different one. If either parent
// is null, it is just reparented and its position, rotation and scale keep their numbers.
void QDeclarativeParentChange::doChange(QDeclarativeItem *parent, QDeclarativeItem *stackBefore)
{
    if (!m_target)
        return;
    QGraphicsItem *oldParent = m_target->parentItem();
    if (parent && oldParent && oldParent != parent) {
        bool ok = false;
        const QTransform transform = oldParent->itemTransform(parent, &ok);
        // The item keeps its look only if the old parent maps to the new one by a rotation, a
        // uniform scale and a move.
        const qreal scale =
            qSqrt(transform.m11() * transform.m11() + transform.m12() * transform.m12());
        // Grows with the scale, since rounding errors do too: 1e-9 up to scale 1, 1e-6 at scale
        // 1000.
        const qreal tolerance = 1e-9 * qMax(qreal(1), scale);
        if (ok && transform.type() >= QTransform::TxProject)
            ok = false;
        // Rotation with uniform scale gives m11 = m22 and m12 = -m21. Stretching x by 2 alone
        // gives m11 = 2 and m22 = 1 with m12 and m21 at 0, which picks the first message; a shear
        // or a turn mixed in picks the second.
        if (ok
            && (qAbs(transform.m11() - transform.m22()) > tolerance
                || qAbs(transform.m12() + transform.m21()) > tolerance)) {
            qmlWarning(this) << (qAbs(transform.m12()) <= tolerance
                                         && qAbs(transform.m21()) <= tolerance
                                     ? tr("Unable to preserve appearance under non-uniform scale")
                                     : tr("Unable to preserve appearance under complex transform"));
            ok = false;
        } else if (ok && scale <= tolerance) {
            // An all-zero matrix passes the test above, as its entries are equal, so a collapsed
            // scale needs its own branch.
            qmlWarning(this) << tr("Unable to preserve appearance under scale of 0");
            ok = false;
        } else if (!ok) {
            qmlWarning(this) << tr("Unable to preserve appearance under complex transform");
        }
        // The transform origin is the item's fixed point: it lands where the old parent put
        // it, and the rotation and scale between the parents add to the item's own.
        const QPointF origin = m_target->transformOriginPoint();
        // Must be computed before the reparenting, while pos() is still in the old parent's
        // coordinates. With the old parent 100 to the right of the new one, an item at (10, 10)
        // with origin (5, 5) maps (15, 15) to (115, 15) and lands at (110, 10).
        const QPointF position = transform.map(m_target->pos() + origin) - origin;
        const qreal rotation = qRadiansToDegrees(qAtan2(transform.m12(), transform.m11()));
        // The parent changes even when the look cannot be kept; the item then retains its old
        // numbers, read in the new parent's coordinates.
        m_target->setParentItem(parent);
        if (ok) {
            m_target->setPos(position);
            m_target->setRotation(m_target->rotation() + rotation);
            m_target->setScale(m_target->scale() * scale);
        }
    } else if (oldParent != parent) {
        m_target->setParentItem(parent);
    }
    // Reparenting puts the item last among its new siblings, so its former place has to be
    // restored. The sibling may have moved elsewhere in the meantime, and stacking works only
    // between children of one parent.
    if (stackBefore && stackBefore != m_target && stackBefore->parentItem() == parent)
        m_target->stackBefore(stackBefore);
}

QString QDeclarativeParentChange::typeName() const
{
    return QStringLiteral("ParentChange");
}

// Passes no sibling, so the target stays on top of the new parent's children of equal z value.
void QDeclarativeParentChange::execute(Reason)
{
    doChange(m_parent);
}

bool QDeclarativeParentChange::isReversable()
{
    return true;
}

void QDeclarativeParentChange::reverse(Reason)
{
    doChange(m_originalParent, m_originalStackBefore);
}

// Goes through saveCurrentValues(), so the rewind pair is overwritten too. The originals are
// copies, and later calls of saveCurrentValues() leave them alone.
void QDeclarativeParentChange::saveOriginals()
{
    saveCurrentValues();
    m_originalParent = m_rewindParent;
    m_originalStackBefore = m_rewindStackBefore;
}

// Two changes of the same target compete whatever parent each one names. Comparing the type names
// first is what makes the cast valid.
bool QDeclarativeParentChange::override(QDeclarativeStateActionEvent *other)
{
    if (other == this)
        return true;
    if (other->typeName() != typeName())
        return false;
    return static_cast<QDeclarativeParentChange *>(other)->m_target == m_target;
}

void QDeclarativeParentChange::rewind()
{
    doChange(m_rewindParent, m_rewindStackBefore);
}

void QDeclarativeParentChange::saveCurrentValues()
{
    if (!m_target) {
        // Clears the pair, so that values from an earlier target do not linger.
        m_rewindParent.clear();
        m_rewindStackBefore.clear();
        return;
    }
    QGraphicsItem *parent = m_target->parentItem();
    m_rewindParent =
        parent ? qobject_cast<QDeclarativeItem *>(parent->toGraphicsObject()) : nullptr;
    // Recorded together with the parent, because the place in the stacking order is lost once the
    // item leaves it.
    m_rewindStackBefore = nextSibling();
}
