#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaInt64Actuator.
class ASTREL_EXPORT OcaInt64ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaInt64ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    long long minimum = -9223372036854775807ll - 1;
    long long maximum = 9223372036854775807ll;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaInt64ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaInt64ActuatorConstructionParameters::maximum, "maximum"));
    }
};
