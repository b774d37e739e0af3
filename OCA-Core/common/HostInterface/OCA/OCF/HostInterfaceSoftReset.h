#pragma once

#include "astrel_global.h"

// The program's own soft reset, which a controller's reset command asks for where remote reset is
// allowed. It is called instead of raising SIGTERM (null restores that default), on the thread that
// handled the command, never in a signal handler: a Qt program queues its quit from it.
using SoftResetHook = void (*)(void *context);
ASTREL_EXPORT void SetSoftResetHook(SoftResetHook hook, void *context);
