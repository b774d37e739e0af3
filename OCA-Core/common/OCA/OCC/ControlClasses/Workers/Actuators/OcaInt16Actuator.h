#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaInt16Actuator : public OcaNumericActuator<short, 3, OCABASEDATATYPE_INT16>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
