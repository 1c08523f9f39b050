#ifndef QDECLARATIVETRANSITION_H
#define QDECLARATIVETRANSITION_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlproperty.h>

class QDeclarativeAbstractAnimation;
class QDeclarativeParallelAnimation;
class QDeclarativeStateAction;
class QDeclarativeTransitionManager;
typedef QList<QDeclarativeStateAction> QDeclarativeStateActions;

// The animations that run when the state changes `from` one state `to` another ("*" for any,
// or a comma-separated list). They run together; each animates the changed properties it
// selects from their old to their new values. A `reversible` transition also runs, backwards,
// for the opposite change.
class DECLARATIVEHOST_EXPORT QDeclarativeTransition : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString from READ fromState WRITE setFromState NOTIFY fromChanged)
    Q_PROPERTY(QString to READ toState WRITE setToState NOTIFY toChanged)
    Q_PROPERTY(bool reversible READ reversible WRITE setReversible NOTIFY reversibleChanged)
    Q_PROPERTY(QQmlListProperty<QDeclarativeAbstractAnimation> animations READ animations)
    Q_CLASSINFO("DefaultProperty", "animations")
public:
    explicit QDeclarativeTransition(QObject *parent = nullptr);
    ~QDeclarativeTransition() override;

    QString fromState() const;
    void setFromState(const QString &from);
    QString toState() const;
    void setToState(const QString &to);
    bool reversible() const;
    void setReversible(bool reversible);
    QQmlListProperty<QDeclarativeAbstractAnimation> animations();

    // Set by the state group when the transition matched the other way round.
    void setReversed(bool reversed);
    bool isReversed() const;

    // Hands the changes to the animations; `after` receives the properties they took over.
    void prepare(QDeclarativeStateActions &actions, QList<QQmlProperty> &after,
                 QDeclarativeTransitionManager *manager);
    void start();
    void stop();
    bool isRunning() const;

Q_SIGNALS:
    void fromChanged();
    void toChanged();
    void reversibleChanged();

private:
    void onRunningChanged(bool running);

    Q_DISABLE_COPY(QDeclarativeTransition)
    QString m_from = QStringLiteral("*");
    QString m_to = QStringLiteral("*");
    bool m_reversible = false;
    bool m_reversed = false;
    // Holds the transition's animations so that they run as one.
    QDeclarativeParallelAnimation *m_group;
    QDeclarativeTransitionManager *m_manager = nullptr;
};

#endif // QDECLARATIVETRANSITION_H
