/*
 * Swaps the handler expression of one signal and puts the earlier one back. The expression
 * installed before the change has to be captured by saveOriginals(), or taken from another state's
 * handler by copyOriginals(), before execute() replaces it. reverse() then returns to that
 * original, while rewind() returns to the latest snapshot made by saveCurrentValues().
 */
#include "qdeclarativereplacesignalhandler_p.h"

#include <private/qqmlboundsignal_p.h>
#include <private/qqmlproperty_p.h>

QDeclarativeReplaceSignalHandler::QDeclarativeReplaceSignalHandler(
    const QQmlProperty &property, QQmlBoundSignalExpression *expression)
    : m_property(property)
{
    // A new expression comes with one reference; this handler keeps it.
    m_expression.take(expression);
}

QDeclarativeReplaceSignalHandler::~QDeclarativeReplaceSignalHandler() = default;

QQmlProperty QDeclarativeReplaceSignalHandler::property() const
{
    return m_property;
}

QString QDeclarativeReplaceSignalHandler::typeName() const
{
    return QStringLiteral("ReplaceSignalHandler");
}

// m_expression is kept, so the handler can be executed again when the state is next entered.
void QDeclarativeReplaceSignalHandler::execute(Reason)
{
    QQmlPropertyPrivate::setSignalExpression(
        m_property, static_cast<QQmlBoundSignalExpression *>(m_expression));
}

bool QDeclarativeReplaceSignalHandler::isReversable()
{
    return true;
}

// If the signal had no handler before, the saved expression is null and the signal ends up without
// one again.
void QDeclarativeReplaceSignalHandler::reverse(Reason)
{
    QQmlPropertyPrivate::setSignalExpression(
        m_property, static_cast<QQmlBoundSignalExpression *>(m_reverseExpression));
}

void QDeclarativeReplaceSignalHandler::saveOriginals()
{
    saveCurrentValues();
    m_reverseExpression = m_rewindExpression;
}

// The type name is compared before the cast, which is valid for this class alone.
bool QDeclarativeReplaceSignalHandler::override(QDeclarativeStateActionEvent *other)
{
    if (other == this)
        return true;
    if (other->typeName() != typeName())
        return false;
    return static_cast<QDeclarativeReplaceSignalHandler *>(other)->m_property == m_property;
}

// Makes QDeclarativeState::apply() call copyOriginals() when this handler replaces another
// state's. Saving at that moment would record the other state's handler as the original.
bool QDeclarativeReplaceSignalHandler::needsCopy()
{
    return true;
}

void QDeclarativeReplaceSignalHandler::copyOriginals(QDeclarativeStateActionEvent *other)
{
    auto *handler = static_cast<QDeclarativeReplaceSignalHandler *>(other);
    if (handler == this)
        return;
    m_reverseExpression = handler->m_reverseExpression;
}

void QDeclarativeReplaceSignalHandler::rewind()
{
    QQmlPropertyPrivate::setSignalExpression(
        m_property, static_cast<QQmlBoundSignalExpression *>(m_rewindExpression));
}

void QDeclarativeReplaceSignalHandler::saveCurrentValues()
{
    m_rewindExpression = QQmlPropertyPrivate::signalExpression(m_property);
}
