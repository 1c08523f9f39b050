#include "observerprotocol.h"

// Only the meta-object lives here: it is compiled once and linked by both ends.
