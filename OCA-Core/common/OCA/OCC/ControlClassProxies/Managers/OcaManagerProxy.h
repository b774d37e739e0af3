#pragma once

#include "OcaManager.h"
#include "OcaProxyEventTable.h"
#include "OcaRootProxy.h"

// Controller-side base of the manager proxies. A manager proxy addresses its class's fixed
// object number and takes no object number of its own.
class ASTREL_EXPORT OcaManagerProxy : public OcaRootProxy
{
public:
    static constexpr std::uint16_t Level = OcaManager::CLASS_ID.GetLevel();

    class EventHandler;
};

// The manager level reports no property: other levels end at the root handler (6).
class ASTREL_EXPORT OcaManagerProxy::EventHandler : public OcaRootProxy::EventHandler
{
public:
    using OcaRootProxy::EventHandler::EventHandler;
};
