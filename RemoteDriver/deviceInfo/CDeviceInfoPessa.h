#pragma once

#include "CDeviceInfoLx.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Pessa".
class DROVNA_EXPORT CDeviceInfoPessa : public CDeviceInfoLx
{
public:
    CDeviceInfoPessa();
};

} // namespace quorvel::RemLib::RemoteDriver
