#pragma once

#include "OcaEnumTraits.h"

enum OcaSubscriptionManagerState : int {
    OCASUBSCRIPTIONMANAGERSTATE_NORMAL = 1,
    OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED = 2,
};

OCA_ENUM_TRAITS(OcaSubscriptionManagerState, unsigned char, 1, 2, 1, nullptr, "Normal",
                "EventsDisabled");
