#ifndef ROUNDTRIPSERVER_H
#define ROUNDTRIPSERVER_H

// The far end of the round-trip benchmark, run as a process of its own: a debug server on a
// loopback port with the observer's service and the echo services, and the stacked scene in a
// shown view. It prints "ready" once a client may connect and ends when its client goes.
namespace RoundTripServer {

int run(int port, int itemCount);

} // namespace RoundTripServer

#endif // ROUNDTRIPSERVER_H
