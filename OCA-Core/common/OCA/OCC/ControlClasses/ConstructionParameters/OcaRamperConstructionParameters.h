#pragma once

#include "OcaAgentConstructionParameters.h"
#include "OcaProperty.h"

// Construction values of OcaRamper.
class ASTREL_EXPORT OcaRamperConstructionParameters
    : public OcaConstructionRecord<OcaRamperConstructionParameters, OcaAgentConstructionParameters>
{
public:
    float value1 = 0.0f;
    float value2 = 86400.0f;
    OcaProperty targetProperty;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaRamperConstructionParameters::value1, "value1"),
            OcaField(&OcaRamperConstructionParameters::value2, "value2"),
            OcaField(&OcaRamperConstructionParameters::targetProperty, "targetProperty"));
    }
};
