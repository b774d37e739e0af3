#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaInt16Sensor
    : public OcaRangedSensor<OcaBasicSensor, short, OCABASEDATATYPE_INT16, 1, 1, 2, 1, 3>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
