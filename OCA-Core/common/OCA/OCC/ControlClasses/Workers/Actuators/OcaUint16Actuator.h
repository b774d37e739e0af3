#pragma once

#include "OcaNumericActuator.h"

class ASTREL_EXPORT OcaUint16Actuator
    : public OcaNumericActuator<unsigned short, 7, OCABASEDATATYPE_UINT16>
{
public:
    using OcaNumericActuator::OcaNumericActuator;
};
