#pragma once

#include "OcaEnumTraits.h"

enum OcaPowerSupplyState : int {
    OCAPOWERSUPPLYSTATE_OFF = 0,
    OCAPOWERSUPPLYSTATE_UNAVAILABLE = 1,
    OCAPOWERSUPPLYSTATE_AVAILABLE = 2,
    OCAPOWERSUPPLYSTATE_ACTIVE = 3,
};

OCA_ENUM_TRAITS(OcaPowerSupplyState, unsigned char, 0, 3, 0, "Off", "Unavailable", "Available",
                "Active");
