#ifndef ENGINEDEBUGCLIENT_H
#define ENGINEDEBUGCLIENT_H

#include <private/qqmlenginedebugclient_p.h>

#include <functional>

// Qt's engine debugger client, telling which query each answer belongs to: Qt's own keeps only
// the last answer, and a window has several queries under way at once.
class EngineDebugClient : public QQmlEngineDebugClient
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QByteArray &type, qint32 queryId)>;

    EngineDebugClient(QQmlDebugConnection *connection, Handler handler);

    // An object and everything under it, as queryObjectRecursive() asks but without the
    // properties of each: what a tree needs, at a fraction of the bytes and of the time the
    // program takes to write them. The answer arrives as that of queryObjectRecursive().
    qint32 queryObjectTree(qint32 debugId, bool *success);

    // The query id of the message being handled (during valueChanged() and newObject()).
    qint32 currentQueryId() const { return m_current; }

protected:
    void messageReceived(const QByteArray &message) override;

private:
    Handler m_handler;
    qint32 m_current = -1;
};

#endif // ENGINEDEBUGCLIENT_H
