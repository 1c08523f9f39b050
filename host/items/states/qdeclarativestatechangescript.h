#ifndef QDECLARATIVESTATECHANGESCRIPT_H
#define QDECLARATIVESTATECHANGESCRIPT_H

#include "qdeclarativestateaction_p.h"
#include "qdeclarativestateoperation.h"

#include <QtQml/qqmlscriptstring.h>

// A script a state runs as it is entered. In a transition, a ScriptAction naming it
// (`scriptName`) runs it at its place in the animation instead.
class DECLARATIVEHOST_EXPORT QDeclarativeStateChangeScript : public QDeclarativeStateOperation,
                                                             public QDeclarativeStateActionEvent
{
    Q_OBJECT
    Q_PROPERTY(QQmlScriptString script READ script WRITE setScript NOTIFY scriptChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    explicit QDeclarativeStateChangeScript(QObject *parent = nullptr);
    ~QDeclarativeStateChangeScript() override;

    QQmlScriptString script() const;
    void setScript(const QQmlScriptString &script);
    QString name() const;
    void setName(const QString &name);

    QDeclarativeStateActions actions() override;

    // The event's type name, which ScriptAction looks for among a transition's actions.
    static QString eventTypeName();
    QString typeName() const override;
    // Runs the script.
    void execute(Reason reason = ActualChange) override;

Q_SIGNALS:
    void scriptChanged();
    void nameChanged();

private:
    Q_DISABLE_COPY(QDeclarativeStateChangeScript)
    QQmlScriptString m_script;
    QString m_name;
};

#endif // QDECLARATIVESTATECHANGESCRIPT_H
