#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaUint32Sensor
    : public OcaRangedSensor<OcaBasicSensor, unsigned int, OCABASEDATATYPE_UINT32, 1, 1, 2, 1, 8>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
