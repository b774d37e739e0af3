#pragma once

#include "OcaRangedSensor.h"
#include "OcaSensor.h"

// A time interval in seconds.
class ASTREL_EXPORT OcaTimeIntervalSensor
    : public OcaRangedSensor<OcaSensor, float, OCABASEDATATYPE_FLOAT32, 1, 1, 2, 3>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
