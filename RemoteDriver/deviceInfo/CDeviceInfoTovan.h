#pragma once

#include "CDeviceInfoLx.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Tovan".
class DROVNA_EXPORT CDeviceInfoTovan : public CDeviceInfoLx
{
public:
    CDeviceInfoTovan();
};

} // namespace quorvel::RemLib::RemoteDriver
