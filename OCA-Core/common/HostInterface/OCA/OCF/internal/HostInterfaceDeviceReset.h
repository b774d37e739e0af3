#pragma once


// Asks the program to shut down in order and restart. Without a hook it raises SIGTERM
// in the own process.
void SoftReset();
// Upgrade on reset is not supported on this platform: logs a warning.
void MarkUpgradeOnReset(bool upgrade);

// The program's own soft reset, called instead of raising SIGTERM (null restores the
// default). It runs on the thread that asked for the reset, never in a signal handler.
using SoftResetHook = void (*)(void *context);
void SetSoftResetHook(SoftResetHook hook, void *context);
