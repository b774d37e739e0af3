#pragma once

#include "OcaDeviceBuilder.h"

// The device builder of a process that also needs a media clock manager.
class ASTREL_EXPORT OcaAudioDeviceBuilder : public OcaDeviceBuilder
{
public:
    bool BuildMediaClockManager() override;
    bool DestroyMediaClockManager() override;
};
