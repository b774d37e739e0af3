#pragma once

#include "OcaEnumTraits.h"

enum OcaMuteState : int {
    OCAMUTESTATE_MUTED = 1,
    OCAMUTESTATE_UNMUTED = 2,
};

OCA_ENUM_TRAITS(OcaMuteState, unsigned char, 1, 2, 0, nullptr, "Muted", "Unmuted");
