#pragma once

#include "ADeviceInfo.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Mirra".
class DROVNA_EXPORT CDeviceInfoMirra : public ADeviceInfo
{
public:
    CDeviceInfoMirra();
};

} // namespace quorvel::RemLib::RemoteDriver
