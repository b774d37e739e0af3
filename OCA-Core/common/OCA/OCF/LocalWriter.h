#pragma once

#include "OcaPrimitiveCodec.h"
#include "astrel_global.h"

// The writer of the local command path: the sizes of the OCP.1 writer, host byte order.
class ASTREL_EXPORT LocalWriter : public OcaPrimitiveWriter<OcaHostByteOrder>
{ };
