#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaInt8Actuator
    : public OcaNumericActuator<signed char, 2, OCABASEDATATYPE_INT8>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
