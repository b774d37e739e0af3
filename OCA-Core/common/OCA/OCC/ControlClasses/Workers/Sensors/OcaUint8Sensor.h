#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaUint8Sensor
    : public OcaRangedSensor<OcaBasicSensor, unsigned char, OCABASEDATATYPE_UINT8, 1, 1, 2, 1, 6>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
