#pragma once

#include "OcaRangedSensor.h"
#include "OcaSensor.h"

// A frequency in hertz.
class ASTREL_EXPORT OcaFrequencySensor
    : public OcaRangedSensor<OcaSensor, float, OCABASEDATATYPE_FLOAT32, 1, 1, 2, 4>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
