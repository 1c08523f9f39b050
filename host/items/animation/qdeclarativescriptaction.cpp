#include "qdeclarativescriptaction.h"
#include "qdeclarativeactionanimator_p.h"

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

void QDeclarativeScriptAction::setRunScript(const QQmlScriptString &script)
{
    m_runScript = script;
    m_hasRunScript = true;
}

void QDeclarativeScriptAction::doAction()
{
    const QQmlScriptString script = m_hasRunScript ? m_runScript : m_script;
    m_hasRunScript = false;
    if (script.isEmpty())
        return;
    QQmlExpression expression(script);
    expression.evaluate();
    if (expression.hasError())
        qmlWarning(this, expression.error());
}
