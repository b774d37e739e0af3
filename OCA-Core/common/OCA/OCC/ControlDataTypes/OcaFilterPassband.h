#pragma once

#include "OcaEnumTraits.h"

enum OcaFilterPassband : int {
    OCAFILTERPASSBAND_HI_PASS = 1,
    OCAFILTERPASSBAND_LOW_PASS = 2,
    OCAFILTERPASSBAND_BAND_PASS = 3,
    OCAFILTERPASSBAND_BAND_REJECT = 4,
    OCAFILTERPASSBAND_ALL_PASS = 5,
};

OCA_ENUM_TRAITS(OcaFilterPassband, unsigned char, 1, 5, 1, nullptr, "HiPass", "LowPass",
                "BandPass", "BandReject", "AllPass");
