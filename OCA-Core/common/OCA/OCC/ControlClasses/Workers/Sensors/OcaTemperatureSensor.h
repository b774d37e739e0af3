#pragma once

#include "OcaRangedSensor.h"
#include "OcaSensor.h"

// A temperature in degrees Celsius.
class ASTREL_EXPORT OcaTemperatureSensor
    : public OcaRangedSensor<OcaSensor, float, OCABASEDATATYPE_FLOAT32, 1, 1, 2, 5>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
