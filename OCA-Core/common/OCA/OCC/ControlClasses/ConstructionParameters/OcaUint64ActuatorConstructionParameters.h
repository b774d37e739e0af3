#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaUint64Actuator.
class ASTREL_EXPORT OcaUint64ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaUint64ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    unsigned long long minimum = 0;
    unsigned long long maximum = 18446744073709551615ull;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint64ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint64ActuatorConstructionParameters::maximum, "maximum"));
    }
};
