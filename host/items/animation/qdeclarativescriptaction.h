#ifndef QDECLARATIVESCRIPTACTION_H
#define QDECLARATIVESCRIPTACTION_H

#include "qdeclarativeabstractanimation.h"

#include <QtQml/qqmlscriptstring.h>

// Runs a script at its place in a group. `scriptName` names a StateChangeScript of the state
// a transition goes to, whose script then runs here instead of when the state changes.
class DECLARATIVEHOST_EXPORT QDeclarativeScriptAction : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QQmlScriptString script READ script WRITE setScript)
    Q_PROPERTY(QString scriptName READ scriptName WRITE setScriptName)
public:
    explicit QDeclarativeScriptAction(QObject *parent = nullptr);
    ~QDeclarativeScriptAction() override;

    QQmlScriptString script() const;
    void setScript(const QQmlScriptString &script);
    QString scriptName() const;
    void setScriptName(const QString &name);

    // With `scriptName`, takes that StateChangeScript of the state being entered: it runs
    // here, in its place in the transition, instead of as the state changes.
    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;

private:
    void doAction();

    Q_DISABLE_COPY(QDeclarativeScriptAction)
    QQmlScriptString m_script;
    // What the last transition handed over, run instead of `script`.
    QQmlScriptString m_transitionScript;
    bool m_hasTransitionScript = false;
    QString m_scriptName;
};

#endif // QDECLARATIVESCRIPTACTION_H
