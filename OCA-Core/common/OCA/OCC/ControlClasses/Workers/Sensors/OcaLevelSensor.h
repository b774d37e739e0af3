#pragma once

#include "OcaRangedSensor.h"
#include "OcaSensor.h"

// A level in dB.
class ASTREL_EXPORT OcaLevelSensor
    : public OcaRangedSensor<OcaSensor, float, OCABASEDATATYPE_FLOAT32, 1, 1, 2, 2>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
