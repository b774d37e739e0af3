#pragma once

#include "OcaEnumTraits.h"

enum OcaWaveformType : int {
    OCAWAVEFORMTYPE_NONE = 0,
    OCAWAVEFORMTYPE_DC = 1,
    OCAWAVEFORMTYPE_SINE = 2,
    OCAWAVEFORMTYPE_SQUARE = 3,
    OCAWAVEFORMTYPE_IMPULSE = 4,
    OCAWAVEFORMTYPE_PINK_NOISE = 5,
    OCAWAVEFORMTYPE_WHITE_NOISE = 6,
};

OCA_ENUM_TRAITS(OcaWaveformType, unsigned char, 0, 6, 0, "None", "DC", "Sine", "Square", "Impulse",
                "Pink noise", "White noise");
