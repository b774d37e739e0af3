#pragma once

#include "OcaActuatorConstructionParameters.h"

// Construction values of OcaFilterClassical. The filter's parameter range has no field.
class ASTREL_EXPORT OcaFilterClassicalConstructionParameters
    : public OcaConstructionRecord<OcaFilterClassicalConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    float minFrequency = 10.0f;
    float maxFrequency = 20000.0f;
    unsigned short minOrder = 1;
    unsigned short maxOrder = 8;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaFilterClassicalConstructionParameters::minFrequency, "minFrequency"),
            OcaField(&OcaFilterClassicalConstructionParameters::maxFrequency, "maxFrequency"),
            OcaField(&OcaFilterClassicalConstructionParameters::minOrder, "minOrder"),
            OcaField(&OcaFilterClassicalConstructionParameters::maxOrder, "maxOrder"));
    }
};
