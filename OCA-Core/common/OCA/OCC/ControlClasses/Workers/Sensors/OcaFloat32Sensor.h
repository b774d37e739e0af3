#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaFloat32Sensor
    : public OcaRangedSensor<OcaBasicSensor, float, OCABASEDATATYPE_FLOAT32, 1, 1, 2, 1, 10>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
