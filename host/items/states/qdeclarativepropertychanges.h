#ifndef QDECLARATIVEPROPERTYCHANGES_H
#define QDECLARATIVEPROPERTYCHANGES_H

#include "qdeclarativestateoperation.h"

#include <QtCore/qscopedpointer.h>

class QDeclarativePropertyChangesPrivate;

// The property values (`x: 10`), bindings (`width: parent.width / 2`) and signal handlers
// (`onClicked: ...`) a state gives its `target`. A binding stays a binding while the state is
// active, unless `explicit` is set: then it is evaluated once, when the state is entered.
// `restoreEntryValues: false` keeps the values when the state is left.
class DECLARATIVEHOST_EXPORT QDeclarativePropertyChanges : public QDeclarativeStateOperation
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ object WRITE setObject NOTIFY targetChanged)
    Q_PROPERTY(bool restoreEntryValues READ restoreEntryValues WRITE setRestoreEntryValues NOTIFY
                   restoreEntryValuesChanged)
    Q_PROPERTY(bool explicit READ isExplicit WRITE setIsExplicit NOTIFY explicitChanged)
public:
    explicit QDeclarativePropertyChanges(QObject *parent = nullptr);
    ~QDeclarativePropertyChanges() override;

    QObject *object() const;
    void setObject(QObject *object);
    bool restoreEntryValues() const;
    void setRestoreEntryValues(bool restore);
    bool isExplicit() const;
    void setIsExplicit(bool isExplicit);

    QDeclarativeStateActions actions() override;

Q_SIGNALS:
    void targetChanged();
    void restoreEntryValuesChanged();
    void explicitChanged();

private:
    Q_DISABLE_COPY(QDeclarativePropertyChanges)
    friend class QDeclarativePropertyChangesPrivate;
    friend class QDeclarativePropertyChangesParser;
    QScopedPointer<QDeclarativePropertyChangesPrivate> d;
};

#endif // QDECLARATIVEPROPERTYCHANGES_H
