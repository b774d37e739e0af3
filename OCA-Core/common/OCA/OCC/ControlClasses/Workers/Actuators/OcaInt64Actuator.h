#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaInt64Actuator
    : public OcaNumericActuator<long long, 5, OCABASEDATATYPE_INT64>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
