#pragma once

#include "OcaList.h"
#include "OcaManagerProxy.h"
#include "OcaNetworkManager.h"

// The value type of the networks notification.
class OcaNetworkManagerProxyONoList : public OcaList<std::uint32_t>
{
};

// Controller-side proxy of the network manager (object 6): the device's networks.
class ASTREL_EXPORT OcaNetworkManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaNetworkManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaNetworkManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(GetNetworks, 1, ObjectNumber, false, (), (OcaList<std::uint32_t>));
};

class ASTREL_EXPORT OcaNetworkManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnNetworksChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo,
                                   OcaNetworkManagerProxyONoList const &networks,
                                   OcaPropertyChangeType changeType) = 0;
};
