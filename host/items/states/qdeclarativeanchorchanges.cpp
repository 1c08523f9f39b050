/*
 * Switches a target's anchor lines when a state is entered and puts them back when it is left. The
 * anchor set keeps one unevaluated script per line; actions() turns these into m_newLines, which
 * execute() applies. The keys of m_newLines also decide which lines the save methods record, so
 * actions() has to run before them. Two snapshots of lines and geometry are kept apart, one for
 * reverse() and one for rewind(), and both go back through restore().
 */
#include "qdeclarativeanchorchanges.h"
#include "qdeclarativeitem.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlinfo.h>

namespace {
// Gives anchorsNamed() its fixed order, which the hash of scripts could not provide.
const QDeclarativeAnchors::Anchor AllLines[] = {
    QDeclarativeAnchors::LeftAnchor,    QDeclarativeAnchors::RightAnchor,
    QDeclarativeAnchors::HCenterAnchor, QDeclarativeAnchors::TopAnchor,
    QDeclarativeAnchors::BottomAnchor,  QDeclarativeAnchors::VCenterAnchor,
    QDeclarativeAnchors::BaselineAnchor};
} // namespace

QDeclarativeAnchorSet::QDeclarativeAnchorSet(QObject *parent) : QObject(parent) { }

QDeclarativeAnchorSet::~QDeclarativeAnchorSet() = default;

QQmlScriptString QDeclarativeAnchorSet::script(QDeclarativeAnchors::Anchor anchor) const
{
    return m_scripts.value(int(anchor));
}

void QDeclarativeAnchorSet::setScript(QDeclarativeAnchors::Anchor anchor,
                                      const QQmlScriptString &script)
{
    m_scripts.insert(int(anchor), script);
}

QList<QDeclarativeAnchors::Anchor> QDeclarativeAnchorSet::anchorsNamed() const
{
    QList<QDeclarativeAnchors::Anchor> named;
    for (QDeclarativeAnchors::Anchor anchor : AllLines) {
        // A script that was assigned but is empty counts as not named, so that anchor is left
        // alone.
        if (m_scripts.contains(int(anchor)) && !m_scripts.value(int(anchor)).isEmpty())
            named.append(anchor);
    }
    return named;
}

QDeclarativeAnchorChanges::QDeclarativeAnchorChanges(QObject *parent)
    : QDeclarativeStateOperation(parent), m_anchors(new QDeclarativeAnchorSet(this))
{
}

QDeclarativeAnchorChanges::~QDeclarativeAnchorChanges() = default;

QDeclarativeItem *QDeclarativeAnchorChanges::object() const
{
    return m_target;
}

void QDeclarativeAnchorChanges::setObject(QDeclarativeItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

QDeclarativeAnchorSet *QDeclarativeAnchorChanges::anchors() const
{
    return m_anchors;
}

// Evaluates the scripts into m_newLines and returns a single action that stands for all the lines,
// with this object as its event. Without a target the list is empty and there is nothing to
// execute.
QDeclarativeStateActions QDeclarativeAnchorChanges::actions()
{
    QDeclarativeStateActions list;
    if (!m_target)
        return list;
    // The lines are worked out as the state is entered, with the target as the scope
    // (`parent.left` is the target's parent's).
    m_newLines.clear();
    const QList<QDeclarativeAnchors::Anchor> named = m_anchors->anchorsNamed();
    for (QDeclarativeAnchors::Anchor anchor : named) {
        const QQmlScriptString script = m_anchors->script(anchor);
        // A literal `undefined` needs no evaluation: the default line stored here is invalid,
        // which execute() takes as a reset.
        if (script.isUndefinedLiteral()) {
            m_newLines.insert(int(anchor), QDeclarativeAnchorLine());
            continue;
        }
        // The null context leaves the script's own context in use; only the scope object is
        // replaced by the target.
        QQmlExpression expression(script, nullptr, m_target);
        bool undefined = false;
        const QVariant value = expression.evaluate(&undefined);
        // A line that fails is left out of m_newLines, so neither execute() nor restore() touches
        // that anchor; the other lines still apply.
        if (expression.hasError()) {
            qmlWarning(this, expression.error());
            continue;
        }
        // Covers expressions that only turn out undefined when run, such as `wide ? parent.left :
        // undefined`.
        if (undefined) {
            m_newLines.insert(int(anchor), QDeclarativeAnchorLine());
            continue;
        }
        if (!value.canConvert<QDeclarativeAnchorLine>()) {
            qmlWarning(this) << tr("Cannot anchor to something that is not an anchor line");
            continue;
        }
        m_newLines.insert(int(anchor), value.value<QDeclarativeAnchorLine>());
    }
    QDeclarativeStateAction action;
    action.event = this;
    list.append(action);
    return list;
}

QString QDeclarativeAnchorChanges::eventTypeName()
{
    return QStringLiteral("AnchorChanges");
}

QString QDeclarativeAnchorChanges::typeName() const
{
    return eventTypeName();
}

// Reads only the anchors that m_newLines names. One the target does not have set is recorded as an
// invalid line, so that restoring removes it again.
QDeclarativeAnchorChanges::Lines QDeclarativeAnchorChanges::currentLines() const
{
    Lines lines;
    if (!m_target)
        return lines;
    QDeclarativeAnchors *anchors = m_target->anchors();
    for (auto it = m_newLines.cbegin(); it != m_newLines.cend(); ++it)
        lines.insert(it.key(), anchors->line(QDeclarativeAnchors::Anchor(it.key())));
    return lines;
}

QRectF QDeclarativeAnchorChanges::currentGeometry() const
{
    return m_target ? QRectF(m_target->x(), m_target->y(), m_target->width(), m_target->height())
                    : QRectF();
}

// Shared by reverse() and rewind(), which differ only in the snapshot they pass. If the state set
// `left` on an item that had only `right`, the saved `left` is invalid and is reset here, while a
// `right` the state had taken away is set again at the end.
void QDeclarativeAnchorChanges::restore(const Lines &lines, const QRectF &geometry)
{
    if (!m_target)
        return;
    QDeclarativeAnchors *anchors = m_target->anchors();
    // Lines going away first, so that the ones coming back do not conflict with them.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (!it.value().isValid())
            anchors->resetLine(QDeclarativeAnchors::Anchor(it.key()));
    }
    // What the lines leave free goes back to where it was; the anchors then place the rest.
    m_target->setPos(geometry.topLeft());
    m_target->setSize(geometry.size());
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (it.value().isValid())
            anchors->setLine(QDeclarativeAnchors::Anchor(it.key()), it.value());
    }
}

// Works in two passes because the hash has no useful order: a change from `left` to `right` must
// drop `left` before `right` is set, or both would hold the item for a moment.
void QDeclarativeAnchorChanges::execute(Reason)
{
    if (!m_target)
        return;
    QDeclarativeAnchors *anchors = m_target->anchors();
    for (auto it = m_newLines.cbegin(); it != m_newLines.cend(); ++it) {
        if (!it.value().isValid())
            anchors->resetLine(QDeclarativeAnchors::Anchor(it.key()));
    }
    for (auto it = m_newLines.cbegin(); it != m_newLines.cend(); ++it) {
        if (it.value().isValid())
            anchors->setLine(QDeclarativeAnchors::Anchor(it.key()), it.value());
    }
}

bool QDeclarativeAnchorChanges::isReversable()
{
    return true;
}

void QDeclarativeAnchorChanges::reverse(Reason)
{
    restore(m_originalLines, m_originalGeometry);
}

// Needs m_newLines filled and the change not yet executed, or the new lines would be stored as the
// originals.
void QDeclarativeAnchorChanges::saveOriginals()
{
    m_originalLines = currentLines();
    m_originalGeometry = currentGeometry();
}

// Matches by target alone, whichever lines each side names. The type name is compared first
// because the cast is unchecked.
bool QDeclarativeAnchorChanges::override(QDeclarativeStateActionEvent *other)
{
    if (other == this)
        return true;
    if (other->typeName() != typeName())
        return false;
    return static_cast<QDeclarativeAnchorChanges *>(other)->m_target == m_target;
}

bool QDeclarativeAnchorChanges::isRewindable()
{
    return true;
}

void QDeclarativeAnchorChanges::rewind()
{
    restore(m_rewindLines, m_rewindGeometry);
}

// Kept apart from the originals, so that a transition can measure and rewind without losing what
// reverse() needs.
void QDeclarativeAnchorChanges::saveCurrentValues()
{
    m_rewindLines = currentLines();
    m_rewindGeometry = currentGeometry();
}

// Has to be called while the new lines are in effect, since it just reads where the target is now;
// toGeometry() then returns it.
void QDeclarativeAnchorChanges::saveTargetValues()
{
    m_targetGeometry = currentGeometry();
}

QRectF QDeclarativeAnchorChanges::fromGeometry() const
{
    return m_rewindGeometry;
}

QRectF QDeclarativeAnchorChanges::toGeometry() const
{
    return m_targetGeometry;
}
