#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaUint32Actuator.
class ASTREL_EXPORT OcaUint32ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaUint32ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    unsigned int minimum = 0;
    unsigned int maximum = 4294967295u;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint32ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint32ActuatorConstructionParameters::maximum, "maximum"));
    }
};
