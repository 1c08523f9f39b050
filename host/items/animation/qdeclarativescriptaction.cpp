/*
 * Evaluates a QML script when the action animator calls back into doAction(). transition() may
 * first pick a replacement script out of the state's actions. That choice stays in force until the
 * next transition() call, so doAction() depends on what the latest one found.
 */
#include "qdeclarativescriptaction.h"
#include "qdeclarativeactionanimator_p.h"
#include "qdeclarativestateaction_p.h"
#include "qdeclarativestatechangescript.h"

#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlinfo.h>

QDeclarativeScriptAction::QDeclarativeScriptAction(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    setQtAnimation(new QDeclarativeActionAnimator([this] { doAction(); }));
}

QDeclarativeScriptAction::~QDeclarativeScriptAction() = default;

QQmlScriptString QDeclarativeScriptAction::script() const
{
    return m_script;
}

void QDeclarativeScriptAction::setScript(const QQmlScriptString &script)
{
    m_script = script;
}

QString QDeclarativeScriptAction::scriptName() const
{
    return m_scriptName;
}

void QDeclarativeScriptAction::setScriptName(const QString &name)
{
    m_scriptName = name;
}

void QDeclarativeScriptAction::transition(QDeclarativeStateActions &actions,
                                          QList<QQmlProperty> &modified,
                                          TransitionDirection direction)
{
    Q_UNUSED(modified)
    Q_UNUSED(direction)
    m_hasTransitionScript = false;
    // Forgets the script of an earlier transition; without this, a transition that finds no match
    // would run the old one again.
    m_transitionScript = QQmlScriptString();
    if (m_scriptName.isEmpty())
        return;
    const QString typeName = QDeclarativeStateChangeScript::eventTypeName();
    for (QDeclarativeStateAction &action : actions) {
        if (!action.event || action.event->typeName() != typeName)
            continue;
        auto *script = dynamic_cast<QDeclarativeStateChangeScript *>(action.event);
        if (!script || script->name() != m_scriptName)
            continue;
        m_transitionScript = script->script();
        m_hasTransitionScript = true;
        // Marks the change as dealt with, so that the script is left to this animation. The search
        // ends at the first match.
        action.actionDone = true;
        return;
    }
}

void QDeclarativeScriptAction::doAction()
{
    // The flag decides, not whether the script is empty: a matched StateChangeScript with an empty
    // script runs nothing, while no match at all falls back to `script`.
    const QQmlScriptString script = m_hasTransitionScript ? m_transitionScript : m_script;
    if (script.isEmpty())
        return;
    QQmlExpression expression(script);
    expression.evaluate();
    // A failing script is reported as a warning on this object and does not stop the caller.
    if (expression.hasError())
        qmlWarning(this, expression.error());
}
