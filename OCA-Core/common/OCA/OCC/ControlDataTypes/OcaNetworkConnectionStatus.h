#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkConnectionStatus : int {
    OCANETWORKCONNECTIONSTATUS_NOT_CONNECTED = 0,
    OCANETWORKCONNECTIONSTATUS_CONNECTED = 1,
    OCANETWORKCONNECTIONSTATUS_PAUSED = 2,
};

OCA_ENUM_TRAITS(OcaNetworkConnectionStatus, unsigned char, 0, 2, 0, "NotConnected", "Connected",
                "Paused");
