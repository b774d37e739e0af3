#pragma once

#include "OcaEnumTraits.h"

enum OcaEncoding : int {
    OCAENCODING_NONE = 0,
    OCAENCODING_PCM16 = 1,
    OCAENCODING_PCM24 = 2,
    OCAENCODING_PCM32 = 3,
};

OCA_ENUM_TRAITS(OcaEncoding, unsigned char, 0, 255, 0, "None", "PCM16", "PCM24", "PCM32");
