#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkStatus : int {
    OCANETWORKSTATUS_UNKNOWN = 0,
    OCANETWORKSTATUS_READY = 1,
    OCANETWORKSTATUS_STARTING_UP = 2,
    OCANETWORKSTATUS_PAUSED = 3,
    OCANETWORKSTATUS_STOPPED = 4,
};

OCA_ENUM_TRAITS(OcaNetworkStatus, unsigned char, 0, 4, 0, "Unknown", "Ready", "StartingUp",
                "Paused", "Stopped");
