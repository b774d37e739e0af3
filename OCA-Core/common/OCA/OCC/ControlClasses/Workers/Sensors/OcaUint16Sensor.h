#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaUint16Sensor
    : public OcaRangedSensor<OcaBasicSensor, unsigned short, OCABASEDATATYPE_UINT16, 1, 1, 2, 1, 7>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
