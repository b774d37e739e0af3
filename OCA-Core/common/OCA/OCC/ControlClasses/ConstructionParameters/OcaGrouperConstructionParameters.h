#pragma once

#include "OcaAgentConstructionParameters.h"

// Construction values of OcaGrouper.
class ASTREL_EXPORT OcaGrouperConstructionParameters
    : public OcaConstructionRecord<OcaGrouperConstructionParameters, OcaAgentConstructionParameters>
{
public:
    bool actuatorOrSensor = true;
    unsigned short groupCount = 0;
    unsigned short citizenCount = 0;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaGrouperConstructionParameters::actuatorOrSensor, "actuatorOrSensor"),
            OcaField(&OcaGrouperConstructionParameters::groupCount, "groupCount"),
            OcaField(&OcaGrouperConstructionParameters::citizenCount, "citizenCount"));
    }
};
