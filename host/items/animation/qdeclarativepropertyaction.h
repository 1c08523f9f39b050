#ifndef QDECLARATIVEPROPERTYACTION_H
#define QDECLARATIVEPROPERTYACTION_H

#include "qdeclarativeabstractanimation.h"

#include <QtCore/qvariant.h>
#include <QtQml/qqmllist.h>

// Sets properties at once, at its place in a group: `target`/`targets` times
// `property`/`properties` (comma separated) get `value`. Without targets it writes the
// property of `PropertyAction on property` (or of the group's). In a transition it takes the
// changes to the properties it names (less those of `exclude`): they are made when it is
// reached, with `value` or else the new state's value.
class DECLARATIVEHOST_EXPORT QDeclarativePropertyAction : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ target WRITE setTargetObject NOTIFY targetChanged)
    Q_PROPERTY(QString property READ propertyName WRITE setPropertyName NOTIFY propertyChanged)
    Q_PROPERTY(QQmlListProperty<QObject> targets READ targets)
    Q_PROPERTY(QString properties READ properties WRITE setProperties NOTIFY propertiesChanged)
    Q_PROPERTY(QQmlListProperty<QObject> exclude READ exclude)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit QDeclarativePropertyAction(QObject *parent = nullptr);
    ~QDeclarativePropertyAction() override;

    QObject *target() const;
    void setTargetObject(QObject *target);
    QString propertyName() const;
    void setPropertyName(const QString &name);
    QQmlListProperty<QObject> targets();
    QString properties() const;
    void setProperties(const QString &properties);
    QQmlListProperty<QObject> exclude();
    QVariant value() const;
    void setValue(const QVariant &value);

    // The properties the action writes, warning about names the targets do not have.
    QList<QQmlProperty> actionProperties() const;

    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;

Q_SIGNALS:
    void targetChanged();
    void propertyChanged();
    void propertiesChanged();
    void valueChanged();

private:
    void doAction();

    Q_DISABLE_COPY(QDeclarativePropertyAction)
    QPointer<QObject> m_target;
    QString m_property;
    QString m_properties;
    QList<QObject *> m_targets;
    QList<QObject *> m_exclude;
    QVariant m_value;
    // What the last transition handed over; written instead of the own selection.
    QList<QPair<QQmlProperty, QVariant>> m_transitionWrites;
    bool m_inTransition = false;
};

#endif // QDECLARATIVEPROPERTYACTION_H
