/*
 * Wraps a script as a single event action, so that entering a state runs it through the same list
 * that carries property changes. The script is evaluated afresh on each execute(), and an error in
 * it becomes a QML warning on this object.
 */
#include "qdeclarativestatechangescript.h"

#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlinfo.h>

QDeclarativeStateChangeScript::QDeclarativeStateChangeScript(QObject *parent)
    : QDeclarativeStateOperation(parent)
{
}

QDeclarativeStateChangeScript::~QDeclarativeStateChangeScript() = default;

QQmlScriptString QDeclarativeStateChangeScript::script() const
{
    return m_script;
}

void QDeclarativeStateChangeScript::setScript(const QQmlScriptString &script)
{
    m_script = script;
    Q_EMIT scriptChanged();
}

QString QDeclarativeStateChangeScript::name() const
{
    return m_name;
}

void QDeclarativeStateChangeScript::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

QDeclarativeStateActions QDeclarativeStateChangeScript::actions()
{
    QDeclarativeStateActions list;
    QDeclarativeStateAction action;
    // Only the event is set, so the action's property stays invalid. The pointer is a plain one:
    // the action must not be used after this object is gone.
    action.event = this;
    list.append(action);
    return list;
}

QString QDeclarativeStateChangeScript::eventTypeName()
{
    return QStringLiteral("StateChangeScript");
}

QString QDeclarativeStateChangeScript::typeName() const
{
    return eventTypeName();
}

void QDeclarativeStateChangeScript::execute(Reason)
{
    if (m_script.isEmpty())
        return;
    QQmlExpression expression(m_script);
    expression.evaluate();
    if (expression.hasError())
        qmlWarning(this, expression.error());
}
