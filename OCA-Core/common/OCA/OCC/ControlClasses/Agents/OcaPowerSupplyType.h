#pragma once

#include "OcaEnumTraits.h"

enum OcaPowerSupplyType : int {
    OCAPOWERSUPPLYTYPE_NONE = 0,
    OCAPOWERSUPPLYTYPE_MAINS = 1,
    OCAPOWERSUPPLYTYPE_BATTERY = 2,
    OCAPOWERSUPPLYTYPE_PHANTOM = 3,
    OCAPOWERSUPPLYTYPE_SOLAR = 4,
};

OCA_ENUM_TRAITS(OcaPowerSupplyType, unsigned char, 0, 4, 0, "None", "Mains", "Battery", "Phantom",
                "Solar");
