#pragma once

#include "OcaPrimitiveCodec.h"
#include "astrel_global.h"

// The reader of the local command path: the sizes of the OCP.1 reader, host byte order.
class ASTREL_EXPORT LocalReader : public OcaPrimitiveReader<OcaHostByteOrder>
{ };
