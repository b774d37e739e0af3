#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkMediaPortStatus : int {
    OCANETWORKMEDIAPORTSTATUS_CLOSED = 0,
    OCANETWORKMEDIAPORTSTATUS_OPEN = 1,
    OCANETWORKMEDIAPORTSTATUS_IN_PROGRESS = 2,
    OCANETWORKMEDIAPORTSTATUS_CONNECTED = 3,
};

OCA_ENUM_TRAITS(OcaNetworkMediaPortStatus, unsigned char, 0, 3, 0, "Closed", "Open", "InProgress",
                "Connected");
