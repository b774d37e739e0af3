#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaInt8Actuator.
class ASTREL_EXPORT OcaInt8ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaInt8ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    signed char minimum = -128;
    signed char maximum = 127;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaInt8ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaInt8ActuatorConstructionParameters::maximum, "maximum"));
    }
};
