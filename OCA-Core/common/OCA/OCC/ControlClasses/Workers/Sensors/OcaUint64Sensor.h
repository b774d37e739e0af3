#pragma once

#include "OcaBasicSensor.h"
#include "OcaRangedSensor.h"

class ASTREL_EXPORT OcaUint64Sensor : public OcaRangedSensor<OcaBasicSensor, unsigned long long,
                                                             OCABASEDATATYPE_UINT64, 1, 1, 2, 1, 9>
{
public:
    using OcaRangedSensor::OcaRangedSensor;
};
