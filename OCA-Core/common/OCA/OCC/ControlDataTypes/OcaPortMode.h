#pragma once

#include "OcaEnumTraits.h"

enum OcaPortMode : int {
    OCAPORTMODE_INPUT = 1,
    OCAPORTMODE_OUTPUT = 2,
};

OCA_ENUM_TRAITS(OcaPortMode, unsigned char, 1, 2, 0, nullptr, "Input", "Output");
