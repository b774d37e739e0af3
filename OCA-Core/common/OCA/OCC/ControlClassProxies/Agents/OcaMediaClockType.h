#pragma once

#include "OcaEnumTraits.h"

enum OcaMediaClockType : int {
    OCAMEDIACLOCKTYPE_NONE = 0,
    OCAMEDIACLOCKTYPE_INTERNAL = 1,
    OCAMEDIACLOCKTYPE_NETWORK = 2,
    OCAMEDIACLOCKTYPE_EXTERNAL = 3,
};

OCA_ENUM_TRAITS(OcaMediaClockType, unsigned char, 0, 3, 0, "None", "Internal", "Network",
                "External");
