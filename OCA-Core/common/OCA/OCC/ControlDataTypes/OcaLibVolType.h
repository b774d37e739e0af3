#pragma once

#include "OcaEnumTraits.h"

enum OcaLibVolType : int {
    OCALIBVOLTYPE_NONE = 0,
    OCALIBVOLTYPE_PARAM_SET = 1,
    OCALIBVOLTYPE_PATCH = 2,
};

OCA_ENUM_TRAITS(OcaLibVolType, unsigned char, 0, 2, 1, nullptr, "ParamSet", "Patch");
