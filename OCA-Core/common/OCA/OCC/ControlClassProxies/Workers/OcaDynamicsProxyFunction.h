#pragma once

// What a dynamics processor does. The device-side dynamics classes bring this enumeration
// with them; until they are built, the proxies define it here with the same wire form.
#if __has_include("OcaDynamicsFunction.h")
#include "OcaDynamicsFunction.h"
#elif __has_include("OcaDynamics.h")
#include "OcaDynamics.h"
#else
#include "OcaEnumTraits.h"

enum OcaDynamicsFunction : int {
    OCADYNAMICSFUNCTION_NONE = 0,
    OCADYNAMICSFUNCTION_COMPRESS = 1,
    OCADYNAMICSFUNCTION_LIMIT = 2,
    OCADYNAMICSFUNCTION_EXPAND = 3,
    OCADYNAMICSFUNCTION_GATE = 4,
    OCADYNAMICSFUNCTION_AGC = 5,
};

OCA_ENUM_TRAITS(OcaDynamicsFunction, unsigned char, 0, 5, 0, "None", "Compress", "Limit", "Expand",
                "Gate", "AGC");
#endif
