#pragma once

#include "CDeviceInfoLx.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Ulvo".
class DROVNA_EXPORT CDeviceInfoUlvo : public CDeviceInfoLx
{
public:
    CDeviceInfoUlvo();
};

} // namespace quorvel::RemLib::RemoteDriver
