#pragma once

#include "OcaEnumTraits.h"

enum OcaMediaClockLockState : int {
    OCAMEDIACLOCKLOCKSTATE_UNDEFINED = 0,
    OCAMEDIACLOCKLOCKSTATE_LOCKED = 1,
    OCAMEDIACLOCKLOCKSTATE_SYNCHRONIZING = 2,
    OCAMEDIACLOCKLOCKSTATE_FREE_RUN = 3,
    OCAMEDIACLOCKLOCKSTATE_STOPPED = 4,
};

OCA_ENUM_TRAITS(OcaMediaClockLockState, unsigned char, 0, 4, 0, "Undefined", "Locked",
                "Synchronizing", "Free-run", "Stopped");
