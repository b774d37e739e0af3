#pragma once

#include "OcaEnumTraits.h"

enum OcaObserverState : int {
    OCAOBSERVERSTATE_NOT_TRIGGERED = 0,
    OCAOBSERVERSTATE_TRIGGERED = 1,
};

OCA_ENUM_TRAITS(OcaObserverState, unsigned char, 0, 1, 0, "NotTriggered", "Triggered");
