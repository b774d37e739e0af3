#pragma once

#include "OcaPrimitiveCodec.h"
#include "astrel_global.h"

// OCP.1 decoding of primitives: big-endian (see Ocp1Writer).
class ASTREL_EXPORT Ocp1Reader : public OcaPrimitiveReader<OcaNetworkByteOrder>
{ };
