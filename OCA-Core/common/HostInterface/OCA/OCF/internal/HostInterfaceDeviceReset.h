#pragma once

#include "HostInterfaceSoftReset.h"


// Asks the program to shut down in order and restart. Without a hook it raises SIGTERM
// in the own process.
void SoftReset();
// Upgrade on reset is not supported on this platform: logs a warning.
void MarkUpgradeOnReset(bool upgrade);

