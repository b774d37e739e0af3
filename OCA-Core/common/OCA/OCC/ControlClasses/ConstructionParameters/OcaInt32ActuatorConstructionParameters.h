#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaInt32Actuator.
class ASTREL_EXPORT OcaInt32ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaInt32ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    int minimum = -2147483647 - 1;
    int maximum = 2147483647;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaInt32ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaInt32ActuatorConstructionParameters::maximum, "maximum"));
    }
};
