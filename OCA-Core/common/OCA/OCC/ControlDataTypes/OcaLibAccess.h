#pragma once

#include "OcaEnumTraits.h"

enum OcaLibAccess : int {
    OCALIBACCESS_NONE = 0,
    OCALIBACCESS_READ_ONLY = 1,
    OCALIBACCESS_READ_EXPAND = 2,
    OCALIBACCESS_FULL = 3,
};

OCA_ENUM_TRAITS(OcaLibAccess, unsigned char, 1, 3, 0, "None", "ReadOnly", "ReadExpand", "Full");
