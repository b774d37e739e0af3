#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaUint32Actuator
    : public OcaNumericActuator<unsigned int, 8, OCABASEDATATYPE_UINT32>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
