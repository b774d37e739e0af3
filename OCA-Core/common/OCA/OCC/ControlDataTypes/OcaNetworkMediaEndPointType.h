#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkMediaEndPointType : int {
    OCANETWORKMEDIAENDPOINTTYPE_NONE = 0,
    OCANETWORKMEDIAENDPOINTTYPE_CONNECTION_ORIENTED = 1,
    OCANETWORKMEDIAENDPOINTTYPE_CONNECTIONLESS = 2,
};

OCA_ENUM_TRAITS(OcaNetworkMediaEndPointType, unsigned char, 0, 2, 0, "None", "ConnectionOriented",
                "Connectionless");
