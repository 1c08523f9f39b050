#ifndef INSTRUMENTATIONPAUSE_H
#define INSTRUMENTATIONPAUSE_H

#include <valgrind/callgrind.h>

// Switches callgrind's instrumentation off for the lifetime of the object. Building a scene of
// 100,000 items or painting it is set-up, not the figure; under callgrind it would take most of
// the run. Outside valgrind the macros do nothing.
class InstrumentationPause
{
public:
    InstrumentationPause() { CALLGRIND_STOP_INSTRUMENTATION; }
    ~InstrumentationPause() { CALLGRIND_START_INSTRUMENTATION; }

private:
    InstrumentationPause(const InstrumentationPause &) = delete;
    InstrumentationPause &operator=(const InstrumentationPause &) = delete;
};

#endif // INSTRUMENTATIONPAUSE_H
