#pragma once

#include "OcaEnumTraits.h"

enum OcaPresentationUnit : int {
    OCAPRESENTATIONUNIT_DBU = 0,
    OCAPRESENTATIONUNIT_DBV = 1,
    OCAPRESENTATIONUNIT_V = 2,
};

OCA_ENUM_TRAITS(OcaPresentationUnit, unsigned char, 0, 2, 0, "dBu", "dBV", "V");
