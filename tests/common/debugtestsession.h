#ifndef DEBUGTESTSESSION_H
#define DEBUGTESTSESSION_H

#include "debugtestclient.h"

#include <private/qqmlenginedebugclient_p.h>

// One client session as an IDE opens it: a connection with the observer's client and the engine
// debugger's on it, both made before connecting so that the hello announces them.
class DebugTestSession
{
public:
    DebugTestSession();

    // One attempt at 127.0.0.1:port: true once the server has answered the hello.
    bool connectTo(quint16 port, int timeout = 30000);

    // The scene as the engine debugger shows it: the first object of the first engine's
    // contexts (searched breadth first: the root context itself holds none), with all its
    // descendants. Its debugId is -1 when an answer did not come within timeout ms.
    QQmlEngineDebugObjectReference objectTree(int timeout = 30000);

    QQmlDebugConnection connection;
    DebugTestClient observer;
    QQmlEngineDebugClient engine;
};

#endif // DEBUGTESTSESSION_H
