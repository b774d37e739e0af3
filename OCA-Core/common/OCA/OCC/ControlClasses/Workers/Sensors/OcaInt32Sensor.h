#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaInt32Sensor
    : public OcaRangedSensor<OcaBasicSensor, int, OCABASEDATATYPE_INT32, 1, 1, 2, 1, 4>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
