#ifndef OBSERVERHOOK_H
#define OBSERVERHOOK_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QDeclarativeView;

// Ties qmlhost to the observer the plugin attaches to its view, whenever one appears: reloads
// the scene when the observer asks, and shows the observer's toolbox when asked to.
//
// The observer is a child object of the view, created when a debug client comes and deleted when
// it goes; qmlhost knows it only through its meta-object, by name.
class ObserverHook : public QObject
{
    Q_OBJECT
public:
    ObserverHook(QDeclarativeView *view, bool showToolBox);

    // Reloads the view's source from disk (the engine forgets the compiled files first).
    Q_SLOT void reload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attachToNewObservers();

    QDeclarativeView *m_view;
    bool m_showToolBox;
    QPointer<QObject> m_observer;
};

#endif // OBSERVERHOOK_H
