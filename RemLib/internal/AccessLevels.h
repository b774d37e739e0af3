#pragma once

#include "RemLibTypes.h"

namespace quorvel::RemLib {

// The driver's access-level byte as both modules report it: above 6 developer, 5 and 6
// service, below 5 standard.
inline EAccessLevel accessLevelOfByte(quint8 level)
{
    if (level > 6)
        return EAccessLevel::Developer;
    if (level < 5)
        return EAccessLevel::Standard;
    return EAccessLevel::Service;
}

} // namespace quorvel::RemLib
