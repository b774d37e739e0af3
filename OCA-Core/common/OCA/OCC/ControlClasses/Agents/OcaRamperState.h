#pragma once

#include "OcaEnumTraits.h"

// State 3 has no name of its own: its text is the number.
enum OcaRamperState : int {
    OCARAMPERSTATE_NOT_INITIALIZED = 0,
    OCARAMPERSTATE_INITIALIZED = 1,
    OCARAMPERSTATE_SCHEDULED = 2,
    OCARAMPERSTATE_ENABLED = 3,
    OCARAMPERSTATE_RAMPING = 4,
};

OCA_ENUM_TRAITS(OcaRamperState, unsigned char, 0, 4, 0, "NotInitialized", "Initialized",
                "Scheduled", nullptr, "Ramping");
