#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaUint8Actuator
    : public OcaNumericActuator<unsigned char, 6, OCABASEDATATYPE_UINT8>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
