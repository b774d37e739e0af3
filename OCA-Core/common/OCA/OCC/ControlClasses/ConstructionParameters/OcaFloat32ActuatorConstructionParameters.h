#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

#include <limits>

// Construction values of OcaFloat32Actuator.
class ASTREL_EXPORT OcaFloat32ActuatorConstructionParameters
    : public OcaConstructionRecord<OcaFloat32ActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    float minimum = -std::numeric_limits<float>::infinity();
    float maximum = std::numeric_limits<float>::infinity();

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFloat32ActuatorConstructionParameters::minimum, "minimum"),
            OcaField(&OcaFloat32ActuatorConstructionParameters::maximum, "maximum"));
    }
};
