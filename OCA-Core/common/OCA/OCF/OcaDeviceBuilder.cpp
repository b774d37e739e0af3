#include "OcaDeviceBuilder.h"

#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "OcaNetworkManager.h"
#include "OcaSecurityManager.h"
#include "OcaSubscriptionManager.h"

bool OcaDeviceBuilder::BuildDeviceManager()
{
    return OcaDeviceManager::GetInstance()->Initialize();
}

bool OcaDeviceBuilder::BuildSecurityManager(bool secureControl)
{
    OcaSecurityManager *manager = OcaSecurityManager::GetInstance();
    return manager->SetAllowSecureControlData(secureControl) && manager->Initialize();
}

bool OcaDeviceBuilder::BuildSubscriptionManager(unsigned short numberOfEvents)
{
    OcaSubscriptionManager *manager = OcaSubscriptionManager::GetInstance();
    return manager->SetNrEvents(numberOfEvents) && manager->Initialize();
}

bool OcaDeviceBuilder::BuildNetworkManager()
{
    return OcaNetworkManager::GetInstance()->Initialize();
}

bool OcaDeviceBuilder::BuildRootBlock()
{
    OcaBlock::GetRootBlock();
    return true;
}

bool OcaDeviceBuilder::DestroyRootBlock()
{
    OcaBlock::FreeRootBlock();
    return true;
}

bool OcaDeviceBuilder::DestroyNetworkManager()
{
    return ShutdownAndFree<OcaNetworkManager>();
}

bool OcaDeviceBuilder::DestroySubscriptionManager()
{
    return ShutdownAndFree<OcaSubscriptionManager>();
}

bool OcaDeviceBuilder::DestroySecurityManager()
{
    return ShutdownAndFree<OcaSecurityManager>();
}

bool OcaDeviceBuilder::DestroyDeviceManager()
{
    return ShutdownAndFree<OcaDeviceManager>();
}
