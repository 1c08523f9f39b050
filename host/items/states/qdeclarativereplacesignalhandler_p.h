/*
 * Declares the state event behind a signal handler in a PropertyChanges, with the expression it
 * installs and the two it can go back to.
 */
#ifndef QDECLARATIVEREPLACESIGNALHANDLER_P_H
#define QDECLARATIVEREPLACESIGNALHANDLER_P_H

#include "qdeclarativestateaction_p.h"

#include <QtQml/qqmlproperty.h>
#include <private/qqmlboundsignalexpressionpointer_p.h>

// A PropertyChanges' `on<Signal>: ...`: while the state is active the target runs this
// handler instead of its own.
class QDeclarativeReplaceSignalHandler : public QDeclarativeStateActionEvent
{
public:
    // Takes over the reference a newly created expression carries, so the caller must not release
    // it.
    QDeclarativeReplaceSignalHandler(const QQmlProperty &property,
                                     QQmlBoundSignalExpression *expression);
    ~QDeclarativeReplaceSignalHandler() override;

    QQmlProperty property() const;

    QString typeName() const override;
    void execute(Reason reason = ActualChange) override;
    bool isReversable() override;
    void reverse(Reason reason = ActualChange) override;
    void saveOriginals() override;
    bool override(QDeclarativeStateActionEvent *other) override;
    bool needsCopy() override;
    void copyOriginals(QDeclarativeStateActionEvent *other) override;
    void rewind() override;
    void saveCurrentValues() override;

private:
    QQmlProperty m_property;
    QQmlBoundSignalExpressionPointer m_expression;
    // What reverse() installs: the handler from before the state, or from before the previous
    // state if that one had replaced it too.
    QQmlBoundSignalExpressionPointer m_reverseExpression;
    // The latest snapshot, for rewind(); refreshing it leaves m_reverseExpression alone.
    QQmlBoundSignalExpressionPointer m_rewindExpression;
};

#endif // QDECLARATIVEREPLACESIGNALHANDLER_P_H
