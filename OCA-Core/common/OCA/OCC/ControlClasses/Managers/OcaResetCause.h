#pragma once

#include "OcaEnumTraits.h"

// Why the device was last reset.
enum OcaResetCause {
    OCARESETCAUSE_POWER_ON = 0,
    OCARESETCAUSE_INTERNAL_ERROR = 1,
    OCARESETCAUSE_UPGRADE = 2,
    OCARESETCAUSE_EXTERNAL_REQUEST = 3,
};

OCA_ENUM_TRAITS(OcaResetCause, unsigned char, 0, 3, 0, "PowerOn", "InternalError", "Upgrade",
                "ExternalRequest");
