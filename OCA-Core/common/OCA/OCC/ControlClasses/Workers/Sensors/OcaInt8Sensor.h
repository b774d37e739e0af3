#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaInt8Sensor
    : public OcaRangedSensor<OcaBasicSensor, signed char, OCABASEDATATYPE_INT8, 1, 1, 2, 1, 2>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
