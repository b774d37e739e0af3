#pragma once

#include "OcaLevelMeterLaw.h"
#include "OcaLevelSensorConstructionParameters.h"

// Construction values of OcaAudioLevelSensor.
class ASTREL_EXPORT OcaAudioLevelSensorConstructionParameters
    : public OcaConstructionRecord<OcaAudioLevelSensorConstructionParameters,
                                   OcaLevelSensorConstructionParameters>
{
public:
    OcaLevelMeterLaw law = OCALEVELMETERLAW_VU;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaAudioLevelSensorConstructionParameters::law, "law"));
    }
};
