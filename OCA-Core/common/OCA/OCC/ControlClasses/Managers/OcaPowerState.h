#pragma once

#include "OcaEnumTraits.h"

enum OcaPowerState : int {
    OCAPOWERSTATE_NONE = 0,
    OCAPOWERSTATE_WORKING = 1,
    OCAPOWERSTATE_STANDBY = 2,
    OCAPOWERSTATE_OFF = 3,
};

OCA_ENUM_TRAITS(OcaPowerState, unsigned char, 0, 3, 0, "None", "Working", "Standby", "Off");
