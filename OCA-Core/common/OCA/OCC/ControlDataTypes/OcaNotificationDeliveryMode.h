#pragma once

#include "OcaEnumTraits.h"

enum OcaNotificationDeliveryMode : int {
    OCANOTIFICATIONDELIVERYMODE_RELIABLE = 1,
    OCANOTIFICATIONDELIVERYMODE_FAST = 2,
};

OCA_ENUM_TRAITS(OcaNotificationDeliveryMode, unsigned char, 1, 2, 0, nullptr, "Reliable", "Fast");
