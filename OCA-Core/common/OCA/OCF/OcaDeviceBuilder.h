#pragma once

#include "OcaBuilder.h"

// Builds the root block and the device, security and network managers that every process
// needs; the firmware steps are the application's.
class ASTREL_EXPORT OcaDeviceBuilder : public OcaBuilder
{
public:
    bool BuildDeviceManager() override;
    bool BuildSecurityManager(bool secureControl) override;
    bool BuildSubscriptionManager(unsigned short numberOfEvents) override;
    bool BuildNetworkManager() override;
    bool BuildRootBlock() override;
    bool DestroyRootBlock() override;
    bool DestroyNetworkManager() override;
    bool DestroySubscriptionManager() override;
    bool DestroySecurityManager() override;
    bool DestroyDeviceManager() override;

protected:
    // Shuts the manager singleton down and frees it; the result is the shutdown's.
    template<typename Manager> static bool ShutdownAndFree()
    {
        bool const result = Manager::GetInstance()->Shutdown();
        Manager::FreeInstance();
        return result;
    }
};
