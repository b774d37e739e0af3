#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaUint64Actuator
    : public OcaNumericActuator<unsigned long long, 9, OCABASEDATATYPE_UINT64>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
