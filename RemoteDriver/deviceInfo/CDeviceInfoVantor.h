#pragma once

#include "ADeviceInfo.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Vantor".
class DROVNA_EXPORT CDeviceInfoVantor : public ADeviceInfo
{
public:
    CDeviceInfoVantor();
};

} // namespace quorvel::RemLib::RemoteDriver
