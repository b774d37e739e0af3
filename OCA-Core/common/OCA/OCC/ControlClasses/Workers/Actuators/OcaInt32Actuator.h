#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaInt32Actuator : public OcaNumericActuator<int, 4, OCABASEDATATYPE_INT32>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
