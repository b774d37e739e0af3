#pragma once

#include "OcaDeviceBuilder.h"

namespace quorvel::TovanUpdate {

// Builds the tool's minimal local device: the framework's default objects with the tool's
// own firmware manager.
class COcaControllerBuilder : public OcaDeviceBuilder
{
public:
    bool BuildFirmwareManager() override;
    bool DestroyFirmwareManager() override;
};

} // namespace quorvel::TovanUpdate
