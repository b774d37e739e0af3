#pragma once

#include "ADeviceInfo.h"

namespace quorvel::RemLib::RemoteDriver {

// Default rules of the model "Holma".
class DROVNA_EXPORT CDeviceInfoHolma : public ADeviceInfo
{
public:
    CDeviceInfoHolma();
};

} // namespace quorvel::RemLib::RemoteDriver
