#pragma once

#include "COcaDeviceIdent.h"

class IOcp1Service;

namespace quorvel::RemLib::OcaLib {

// Reads a browsed service's identity into ident. True when the service is one of the maker's
// devices and its TXT record carries both a GUID and a remote id. The secure flag is left alone.
bool identFromService(IOcp1Service *service, COcaDeviceIdent &ident);

} // namespace quorvel::RemLib::OcaLib
