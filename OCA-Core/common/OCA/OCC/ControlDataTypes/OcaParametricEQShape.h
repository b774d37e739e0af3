#pragma once

#include "OcaEnumTraits.h"

enum OcaParametricEQShape : int {
    OCAPARAMETRICEQSHAPE_PEQ = 1,
    OCAPARAMETRICEQSHAPE_LOW_SHELV = 2,
    OCAPARAMETRICEQSHAPE_HIGH_SHELV = 3,
    OCAPARAMETRICEQSHAPE_LOW_PASS = 4,
    OCAPARAMETRICEQSHAPE_HIGH_PASS = 5,
    OCAPARAMETRICEQSHAPE_BAND_PASS = 6,
    OCAPARAMETRICEQSHAPE_ALL_PASS = 7,
    OCAPARAMETRICEQSHAPE_NOTCH = 8,
    OCAPARAMETRICEQSHAPE_TONE_CONTROL_LOW_FIXED = 9,
    OCAPARAMETRICEQSHAPE_TONE_CONTROL_LOW_SLIDING = 10,
    OCAPARAMETRICEQSHAPE_TONE_CONTROL_HIGH_FIXED = 11,
    OCAPARAMETRICEQSHAPE_TONE_CONTROL_HIGH_SLIDING = 12,
};

OCA_ENUM_TRAITS(OcaParametricEQShape, unsigned char, 1, 12, 1, nullptr, "PEQ", "LowShelv",
                "HighShelv", "LowPass", "HighPass", "BandPass", "AllPass", "Notch",
                "ToneControlLowFixed", "ToneControlLowSliding", "ToneControlHighFixed",
                "ToneControlHighSliding");
