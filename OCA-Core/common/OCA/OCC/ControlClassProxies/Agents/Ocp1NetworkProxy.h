#pragma once

#include "OcaNetworkProxy.h"

// Controller-side proxy of the OCP.1 network; its handler adds nothing to the network's.
class ASTREL_EXPORT Ocp1NetworkProxy : public OcaNetworkProxy
{
public:
    class ASTREL_EXPORT EventHandler : public OcaNetworkProxy::EventHandler
    {
    public:
        using OcaNetworkProxy::EventHandler::EventHandler;
    };
};
