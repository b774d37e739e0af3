#pragma once

#include "OcaEnumTraits.h"

enum OcaPolarityState : int {
    OCAPOLARITYSTATE_NON_INVERTED = 1,
    OCAPOLARITYSTATE_INVERTED = 2,
};

OCA_ENUM_TRAITS(OcaPolarityState, unsigned char, 1, 2, 0, nullptr, "NonInverted", "Inverted");
