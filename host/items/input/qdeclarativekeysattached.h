#ifndef QDECLARATIVEKEYSATTACHED_H
#define QDECLARATIVEKEYSATTACHED_H

#include "qdeclarativeitemkeyfilter_p.h"

#include <QtCore/qobject.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmllist.h>

class QDeclarativeItem;
class QDeclarativeKeyEvent;

// The `Keys` attached property: key handlers on any item.
//
// A key pressed goes first to the items in `forwardTo`, in order (each to its focused item when
// it is a focus scope); the first that accepts it ends its way. Then the handler of the key itself
// (onReturnPressed...), which accepts the key unless it says otherwise, then onPressed. With
// priority AfterItem this all happens after the item's own handling (a TextInput's editing)
// rather than before it.
class DECLARATIVEHOST_EXPORT QDeclarativeKeysAttached : public QObject,
                                                        public QDeclarativeItemKeyFilter
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QQmlListProperty<QDeclarativeItem> forwardTo READ forwardTo)
    Q_PROPERTY(Priority priority READ priority WRITE setPriority NOTIFY priorityChanged)
public:
    enum Priority { BeforeItem, AfterItem };
    Q_ENUM(Priority)

    explicit QDeclarativeKeysAttached(QObject *parent = nullptr);
    ~QDeclarativeKeysAttached() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Priority priority() const { return m_priority; }
    void setPriority(Priority priority);
    QQmlListProperty<QDeclarativeItem> forwardTo();

    void keyPressed(QKeyEvent *event, bool post) override;
    void keyReleased(QKeyEvent *event, bool post) override;

    static QDeclarativeKeysAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void enabledChanged();
    void priorityChanged();
    void pressed(QDeclarativeKeyEvent *event);
    void released(QDeclarativeKeyEvent *event);
    void digit0Pressed(QDeclarativeKeyEvent *event);
    void digit1Pressed(QDeclarativeKeyEvent *event);
    void digit2Pressed(QDeclarativeKeyEvent *event);
    void digit3Pressed(QDeclarativeKeyEvent *event);
    void digit4Pressed(QDeclarativeKeyEvent *event);
    void digit5Pressed(QDeclarativeKeyEvent *event);
    void digit6Pressed(QDeclarativeKeyEvent *event);
    void digit7Pressed(QDeclarativeKeyEvent *event);
    void digit8Pressed(QDeclarativeKeyEvent *event);
    void digit9Pressed(QDeclarativeKeyEvent *event);
    void leftPressed(QDeclarativeKeyEvent *event);
    void rightPressed(QDeclarativeKeyEvent *event);
    void upPressed(QDeclarativeKeyEvent *event);
    void downPressed(QDeclarativeKeyEvent *event);
    void tabPressed(QDeclarativeKeyEvent *event);
    void backtabPressed(QDeclarativeKeyEvent *event);
    void asteriskPressed(QDeclarativeKeyEvent *event);
    void numberSignPressed(QDeclarativeKeyEvent *event);
    void escapePressed(QDeclarativeKeyEvent *event);
    void returnPressed(QDeclarativeKeyEvent *event);
    void enterPressed(QDeclarativeKeyEvent *event);
    void deletePressed(QDeclarativeKeyEvent *event);
    void spacePressed(QDeclarativeKeyEvent *event);
    void backPressed(QDeclarativeKeyEvent *event);
    void cancelPressed(QDeclarativeKeyEvent *event);
    void selectPressed(QDeclarativeKeyEvent *event);
    void yesPressed(QDeclarativeKeyEvent *event);
    void noPressed(QDeclarativeKeyEvent *event);
    void context1Pressed(QDeclarativeKeyEvent *event);
    void context2Pressed(QDeclarativeKeyEvent *event);
    void context3Pressed(QDeclarativeKeyEvent *event);
    void context4Pressed(QDeclarativeKeyEvent *event);
    void callPressed(QDeclarativeKeyEvent *event);
    void hangupPressed(QDeclarativeKeyEvent *event);
    void flipPressed(QDeclarativeKeyEvent *event);
    void menuPressed(QDeclarativeKeyEvent *event);
    void volumeUpPressed(QDeclarativeKeyEvent *event);
    void volumeDownPressed(QDeclarativeKeyEvent *event);

private:
    static void forwardTo_append(QQmlListProperty<QDeclarativeItem> *list, QDeclarativeItem *item);
    static int forwardTo_count(QQmlListProperty<QDeclarativeItem> *list);
    static QDeclarativeItem *forwardTo_at(QQmlListProperty<QDeclarativeItem> *list, int index);
    static void forwardTo_clear(QQmlListProperty<QDeclarativeItem> *list);
    bool forward(QKeyEvent *event);

    Q_DISABLE_COPY(QDeclarativeKeysAttached)
    QList<QPointer<QDeclarativeItem>> m_targets;
    Priority m_priority = BeforeItem;
    bool m_enabled = true;
    // A key forwarded to an item that forwards it back ends here instead of going round.
    bool m_inPress = false;
    bool m_inRelease = false;
};

QML_DECLARE_TYPEINFO(QDeclarativeKeysAttached, QML_HAS_ATTACHED_PROPERTIES)

#endif // QDECLARATIVEKEYSATTACHED_H
