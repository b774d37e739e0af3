#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaInt16Actuator.
class ASTREL_EXPORT OcaInt16ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaInt16ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    short minimum = -32768;
    short maximum = 32767;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaInt16ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaInt16ActuatorConstructionParameters::maximum, "maximum"));
    }
};
