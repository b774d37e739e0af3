#pragma once

#include "OcaSensorConstructionParameters.h"

// Construction values of OcaIdentificationSensor: the wire form of OcaSensorConstructionParameters.
class ASTREL_EXPORT OcaIdentificationSensorConstructionParameters
    : public OcaSensorConstructionParameters
{
};
