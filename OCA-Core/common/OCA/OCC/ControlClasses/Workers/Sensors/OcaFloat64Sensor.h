#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaFloat64Sensor
    : public OcaRangedSensor<OcaBasicSensor, double, OCABASEDATATYPE_FLOAT64, 1, 1, 2, 1, 11>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
