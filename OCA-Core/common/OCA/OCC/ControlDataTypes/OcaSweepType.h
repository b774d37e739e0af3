#pragma once

#include "OcaEnumTraits.h"

enum OcaSweepType : int {
    OCASWEEPTYPE_NONE = 0,
    OCASWEEPTYPE_LINEAR = 1,
    OCASWEEPTYPE_LOGARITHMIC = 2,
};

OCA_ENUM_TRAITS(OcaSweepType, unsigned char, 0, 2, 0, "None", "Linear", "Logarithmic");
