#pragma once

#include "OcaEnumTraits.h"

enum OcaSensorReadingState : int {
    OCASENSORREADINGSTATE_UNKNOWN = 0,
    OCASENSORREADINGSTATE_VALID = 1,
    OCASENSORREADINGSTATE_UNDERRANGE = 2,
    OCASENSORREADINGSTATE_OVERRANGE = 3,
    OCASENSORREADINGSTATE_ERROR = 4,
};

OCA_ENUM_TRAITS(OcaSensorReadingState, unsigned char, 0, 4, 0, "Unknown", "Valid", "Underrange",
                "Overrange", "Error");
