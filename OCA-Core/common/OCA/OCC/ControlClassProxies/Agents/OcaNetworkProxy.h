#pragma once

#include "OcaAgentProxy.h"
#include "OcaList.h"
#include "OcaNetworkControlProtocol.h"
#include "OcaNetworkLinkType.h"
#include "OcaNetworkMediaProtocol.h"
#include "OcaNetworkNodeID.h"
#include "OcaNetworkStatistics.h"
#include "OcaNetworkStatus.h"
#include "OcaNetworkSystemInterfaceID.h"

class OcaNetworkProxyONoList : public OcaList<std::uint32_t>
{
};
class OcaNetworkProxyNetworkSystemInterfaceIDList : public OcaList<OcaNetworkSystemInterfaceID>
{
};

// Controller-side proxy of OcaNetwork (class 1.2.1).
class ASTREL_EXPORT OcaNetworkProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = 3;

    class EventHandler;

    OCA_PROXY_METHOD(GetLinkType, 1, (), (OcaNetworkLinkType));
    OCA_PROXY_METHOD(GetIDAdvertised, 2, (), (OcaNetworkNodeID));
    OCA_PROXY_METHOD(SetIDAdvertised, 3, (OcaNetworkNodeID), ());
    OCA_PROXY_METHOD(GetControlProtocol, 4, (), (OcaNetworkControlProtocol));
    OCA_PROXY_METHOD(GetMediaProtocol, 5, (), (OcaNetworkMediaProtocol));
    OCA_PROXY_METHOD(GetStatus, 6, (), (OcaNetworkStatus));
    OCA_PROXY_METHOD(GetStatistics, 7, (), (OcaNetworkStatistics));
    OCA_PROXY_METHOD(ResetStatistics, 8, (), ());
    OCA_PROXY_METHOD(GetSystemInterfaces, 9, (),
                     (OcaList<OcaNetworkSystemInterfaceID>));
    OCA_PROXY_METHOD(SetSystemInterfaces, 10, (OcaList<OcaNetworkSystemInterfaceID>),
                     ());
    OCA_PROXY_METHOD(GetMediaPorts, 11, (), (OcaList<std::uint32_t>));
    OCA_PROXY_METHOD(Startup, 12, (), ());
    OCA_PROXY_METHOD(Pause, 13, (), ());
    OCA_PROXY_METHOD(Shutdown, 14, (), ());
};

class ASTREL_EXPORT OcaNetworkProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnIDAdvertisedChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo,
                                       OcaNetworkNodeID const &idAdvertised,
                                       OcaPropertyChangeType changeType) = 0;
    virtual void OnSystemInterfacesChanged(
        std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,
        OcaNetworkProxyNetworkSystemInterfaceIDList const &systemInterfaces,
        OcaPropertyChangeType changeType) = 0;
    virtual void OnMediaPortsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo,
                                     OcaNetworkProxyONoList const &mediaPorts,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnStatisticsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo,
                                     OcaNetworkStatistics const &statistics,
                                     OcaPropertyChangeType changeType) = 0;
};
