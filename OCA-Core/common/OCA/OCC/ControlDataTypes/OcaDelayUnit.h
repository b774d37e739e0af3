#pragma once

#include "OcaEnumTraits.h"

enum OcaDelayUnit : int {
    OCADELAYUNIT_TIME = 1,
    OCADELAYUNIT_DISTANCE = 2,
    OCADELAYUNIT_SAMPLES = 3,
};

OCA_ENUM_TRAITS(OcaDelayUnit, unsigned char, 1, 3, 0, nullptr, "Time", "Distance", "Samples");
