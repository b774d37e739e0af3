#pragma once

#include "OcaSensorConstructionParameters.h"

// Construction values of OcaBasicSensor: the wire form of OcaSensorConstructionParameters.
class ASTREL_EXPORT OcaBasicSensorConstructionParameters : public OcaSensorConstructionParameters
{
};
