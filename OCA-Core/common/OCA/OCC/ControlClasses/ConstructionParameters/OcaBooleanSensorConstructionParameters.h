#pragma once

#include "OcaBasicSensorConstructionParameters.h"

// Construction values of OcaBooleanSensor: the wire form of OcaBasicSensorConstructionParameters.
class ASTREL_EXPORT OcaBooleanSensorConstructionParameters
    : public OcaBasicSensorConstructionParameters
{
};
