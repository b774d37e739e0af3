#pragma once

#include "OcaEnumTraits.h"

enum OcaLevelDetectionLaw : int {
    OCALEVELDETECTIONLAW_NONE = 0,
    OCALEVELDETECTIONLAW_RMS = 1,
    OCALEVELDETECTIONLAW_PEAK = 2,
};

OCA_ENUM_TRAITS(OcaLevelDetectionLaw, unsigned char, 0, 2, 0, "None", "RMS", "Peak");
