#pragma once

#include "OcaEnumTraits.h"

// 0 has no name but is read and stored like the named laws.
enum OcaLevelMeterLaw : int {
    OCALEVELMETERLAW_VU = 1,
    OCALEVELMETERLAW_CLASSIC_VU = 2,
    OCALEVELMETERLAW_BBC_PEAK1 = 3,
    OCALEVELMETERLAW_BBC_PEAK2 = 4,
    OCALEVELMETERLAW_LOUDNESS_EURO = 5,
    OCALEVELMETERLAW_LOUDNESS_US = 6,
    OCALEVELMETERLAW_RMS = 7,
    OCALEVELMETERLAW_PEAK = 8,
};

OCA_ENUM_TRAITS(OcaLevelMeterLaw, unsigned char, 0, 8, 1, nullptr, "VU", "ClassicVU", "BBCPeak1",
                "BBCPeak2", "LoudnessEuro", "LoudnessUS", "RMS", "Peak");
