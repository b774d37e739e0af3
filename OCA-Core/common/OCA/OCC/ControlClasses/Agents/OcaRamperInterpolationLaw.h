#pragma once

#include "OcaEnumTraits.h"

enum OcaRamperInterpolationLaw : int {
    OCARAMPERINTERPOLATIONLAW_LINEAR = 1,
    OCARAMPERINTERPOLATIONLAW_EXPONENTIAL = 2,
};

OCA_ENUM_TRAITS(OcaRamperInterpolationLaw, unsigned char, 1, 2, 1, nullptr, "Linear",
                "Exponential");
