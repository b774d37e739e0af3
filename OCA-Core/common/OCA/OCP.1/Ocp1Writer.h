#pragma once

#include "OcaPrimitiveCodec.h"
#include "astrel_global.h"

// OCP.1 encoding of primitives: big-endian, floats as their IEEE 754 bit patterns, bool as 0/1.
class ASTREL_EXPORT Ocp1Writer : public OcaPrimitiveWriter<OcaNetworkByteOrder>
{ };
