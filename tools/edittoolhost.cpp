/*
 * Defines the host interface's virtual destructor out of line, its only non-pure member.
 */
#include "edittoolhost.h"

EditToolHost::~EditToolHost() = default;
