#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaFloat32Actuator
    : public OcaNumericActuator<float, 10, OCABASEDATATYPE_FLOAT32>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
