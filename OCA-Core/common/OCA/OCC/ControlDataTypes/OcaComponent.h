#pragma once

#include "OcaEnumTraits.h"

enum OcaComponent : int {
    OCACOMPONENT_BOOT_LOADER = 0,
};

OCA_ENUM_TRAITS(OcaComponent, unsigned short, 0, 65535, 0, "BootLoader");
