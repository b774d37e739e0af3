#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkControlProtocol {
    OCANETWORKCONTROLPROTOCOL_NONE = 0,
    OCANETWORKCONTROLPROTOCOL_OCP01 = 1,
    OCANETWORKCONTROLPROTOCOL_OCP02 = 2,
    OCANETWORKCONTROLPROTOCOL_OCP03 = 3,
};

OCA_ENUM_TRAITS(OcaNetworkControlProtocol, unsigned char, 0, 3, 0, "None", "Ocp01", "Ocp02",
                "Ocp03");
