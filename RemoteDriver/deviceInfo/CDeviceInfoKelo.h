#pragma once

#include "ADeviceInfo.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Kelo".
class DROVNA_EXPORT CDeviceInfoKelo : public ADeviceInfo
{
public:
    CDeviceInfoKelo();
};

} // namespace quorvel::RemLib::RemoteDriver
