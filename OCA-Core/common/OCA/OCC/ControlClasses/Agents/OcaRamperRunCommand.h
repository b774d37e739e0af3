#pragma once

#include "OcaEnumTraits.h"

enum OcaRamperRunCommand : int {
    OCARAMPERRUNCOMMAND_ENABLE = 1,
    OCARAMPERRUNCOMMAND_START = 2,
    OCARAMPERRUNCOMMAND_HALT = 3,
    OCARAMPERRUNCOMMAND_DISABLE = 4,
};

OCA_ENUM_TRAITS(OcaRamperRunCommand, unsigned char, 1, 4, 1, nullptr, "Enable", "Start", "Halt",
                "Disable");
