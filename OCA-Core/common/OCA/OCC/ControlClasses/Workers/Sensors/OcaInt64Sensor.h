#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaInt64Sensor
    : public OcaRangedSensor<OcaBasicSensor, long long, OCABASEDATATYPE_INT64, 1, 1, 2, 1, 5>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
