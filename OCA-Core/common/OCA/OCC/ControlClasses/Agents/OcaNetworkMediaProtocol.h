#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkMediaProtocol {
    OCANETWORKMEDIAPROTOCOL_NONE = 0,
    OCANETWORKMEDIAPROTOCOL_AV3 = 1,
    OCANETWORKMEDIAPROTOCOL_AVBTP = 2,
    OCANETWORKMEDIAPROTOCOL_DANTE = 3,
    OCANETWORKMEDIAPROTOCOL_COBRANET = 4,
};

OCA_ENUM_TRAITS(OcaNetworkMediaProtocol, unsigned char, 0, 4, 0, "None", "Av3", "AvbTp", "Dante",
                "Cobranet");
