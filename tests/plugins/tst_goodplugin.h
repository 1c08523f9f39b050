#ifndef TST_GOODPLUGIN_H
#define TST_GOODPLUGIN_H

#include "qdeclarativeobserverinterface.h"

#include <QtCore/qobject.h>

// A stand-in observer plugin: it only counts how often the host activates and deactivates it.
class TstGoodPlugin : public QObject, public QDeclarativeObserverInterface
{
    Q_OBJECT
    Q_INTERFACES(QDeclarativeObserverInterface)
    Q_PROPERTY(int activations READ activations NOTIFY activationsChanged)
    Q_PROPERTY(int deactivations READ deactivations NOTIFY deactivationsChanged)
public:
    TstGoodPlugin();

    void activate() override;
    void deactivate() override;

    int activations() const { return m_activations; }
    int deactivations() const { return m_deactivations; }

Q_SIGNALS:
    void activationsChanged();
    void deactivationsChanged();

private:
    int m_activations = 0;
    int m_deactivations = 0;
};

#endif // TST_GOODPLUGIN_H
