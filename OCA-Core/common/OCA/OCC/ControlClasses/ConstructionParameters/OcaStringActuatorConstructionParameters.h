#pragma once

#include "OcaBasicActuatorConstructionParameters.h"

// Construction values of OcaStringActuator.
class ASTREL_EXPORT OcaStringActuatorConstructionParameters
    : public OcaConstructionRecord<OcaStringActuatorConstructionParameters,
                                   OcaBasicActuatorConstructionParameters>
{
public:
    unsigned short maxLength = 65535;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaStringActuatorConstructionParameters::maxLength, "maxLength"));
    }
};
