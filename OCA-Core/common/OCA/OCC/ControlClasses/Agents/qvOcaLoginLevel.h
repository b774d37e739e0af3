#pragma once

#include "OcaEnumTraits.h"

// A user's login level at the device, one byte on the wire; a reader refuses values above 7.
// Level 3 has no name of its own: its text is the number.
enum qvOcaLoginLevel : unsigned int {
    QVOCALOGINLEVEL_UNKNOWN = 0,
    QVOCALOGINLEVEL_STANDARD = 1,
    QVOCALOGINLEVEL_FIELD_TEST = 2,
    QVOCALOGINLEVEL_SERVICE_CUSTOMER = 4,
    QVOCALOGINLEVEL_SERVICE_MAKER = 5,
    QVOCALOGINLEVEL_SERVICE_EXT = 6,
    QVOCALOGINLEVEL_DEVELOPER = 7,
};

OCA_ENUM_TRAITS(qvOcaLoginLevel, unsigned char, 0, 7, 1, "Unknown", "Standard",
                "Field test / User2", nullptr, "Service Customer", "Service quorvel", "Service ext",
                "Developer");
