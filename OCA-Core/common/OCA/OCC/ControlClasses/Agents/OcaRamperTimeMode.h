#pragma once

#include "OcaEnumTraits.h"

enum OcaRamperTimeMode : int {
    OCARAMPERTIMEMODE_ABSOLUTE = 1,
    OCARAMPERTIMEMODE_RELATIVE = 2,
};

OCA_ENUM_TRAITS(OcaRamperTimeMode, unsigned char, 1, 2, 1, nullptr, "Absolute", "Relative");
