#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaUint8Actuator.
class ASTREL_EXPORT OcaUint8ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaUint8ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    unsigned char minimum = 0;
    unsigned char maximum = 255;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaUint8ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaUint8ActuatorConstructionParameters::maximum, "maximum"));
    }
};
