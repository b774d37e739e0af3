#pragma once

#include "astrel_global.h"

// Builds and destroys the local device's objects, one step per manager; the director calls
// the steps in a fixed order. Every step that a builder does not supply does nothing and
// succeeds.
class ASTREL_EXPORT OcaBuilder
{
public:
    virtual ~OcaBuilder() = default;

    virtual bool BuildDeviceManager() { return true; }
    virtual bool BuildDeviceTimeManager() { return true; }
    virtual bool BuildSecurityManager(bool) { return true; }
    virtual bool BuildFirmwareManager() = 0;
    virtual bool BuildPowerManager() { return true; }
    virtual bool BuildSubscriptionManager(unsigned short) { return true; }
    virtual bool BuildNetworkManager() { return true; }
    virtual bool BuildMediaClockManager() { return true; }
    virtual bool BuildLibraryManager(bool) { return true; }
    virtual bool BuildAudioProcessingManager() { return true; }
    virtual bool BuildRootBlock() { return true; }
    virtual bool DestroyRootBlock() { return true; }
    virtual bool DestroyAudioProcessingManager() { return true; }
    virtual bool DestroyLibraryManager() { return true; }
    virtual bool DestroyMediaClockManager() { return true; }
    virtual bool DestroyNetworkManager() { return true; }
    virtual bool DestroySubscriptionManager() { return true; }
    virtual bool DestroyPowerManager() { return true; }
    virtual bool DestroyFirmwareManager() = 0;
    virtual bool DestroySecurityManager() { return true; }
    virtual bool DestroyDeviceTimeManager() { return true; }
    virtual bool DestroyDeviceManager() { return true; }
};
