#pragma once

#include "OcaDeviceBuilder.h"

namespace quorvel::RemLib::OcaLib {

// Builds the controller's own node: the stack's minimal device plus the layer's device-time
// and firmware managers.
class COcaBuilder : public OcaDeviceBuilder
{
public:
    COcaBuilder();
    ~COcaBuilder() override;

    bool BuildDeviceTimeManager() override;
    bool BuildFirmwareManager() override;
    bool DestroyFirmwareManager() override;
    bool DestroyDeviceTimeManager() override;
};

} // namespace quorvel::RemLib::OcaLib
