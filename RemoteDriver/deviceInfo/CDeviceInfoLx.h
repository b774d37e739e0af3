#pragma once

#include "ADeviceInfo.h"

namespace quorvel::RemLib::RemoteDriver {

// The four-channel family: its speaker rules, with a model's own rules taking precedence.
class DROVNA_EXPORT CDeviceInfoLx : public ADeviceInfo
{
protected:
    static DeviceInfoRules::Model
    familyModel(DeviceInfoRules::Table<DeviceInfoRules::SpeakerRule> ownRules = {});
    explicit CDeviceInfoLx(const DeviceInfoRules::Model &model)
        : ADeviceInfo(model)
    { }
};

} // namespace quorvel::RemLib::RemoteDriver
