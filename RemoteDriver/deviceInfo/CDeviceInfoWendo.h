#pragma once

#include "CDeviceInfoLx.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Wendo".
class DROVNA_EXPORT CDeviceInfoWendo : public CDeviceInfoLx
{
public:
    CDeviceInfoWendo();
};

} // namespace quorvel::RemLib::RemoteDriver
