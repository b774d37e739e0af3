#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaFloat64Actuator
    : public OcaNumericActuator<double, 11, OCABASEDATATYPE_FLOAT64>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
