#pragma once

#include "OcaList.h"
#include "OcaMap.h"
#include "OcaNetworkMediaConnection.h"
#include "OcaNetworkMediaPort.h"
#include "OcaNetworkMediaPortID.h"
#include "OcaNetworkMediaPortStatus.h"
#include "OcaNetworkMediaSourceOrSink.h"
#include "OcaPortID.h"
#include "OcaWorkerProxy.h"

// The value types of the port's map and connections notifications.
class OcaNetworkMediaPortProxyPortIDMap : public OcaMap<unsigned short, OcaPortID>
{
};
class OcaNetworkMediaPortProxyNetworkMediaConnectionList : public OcaList<OcaNetworkMediaConnection>
{
};

// Controller-side proxy of a network media port: its network, advertised ID, direction,
// channel map, connections and status.
class ASTREL_EXPORT OcaNetworkMediaPortProxy : public OcaWorkerProxy
{
public:
    static constexpr std::uint16_t Level = OcaNetworkMediaPort::CLASS_ID.GetLevel();

    class EventHandler;

    using PortMap = OcaMap<unsigned short, OcaPortID>;

    OCA_PROXY_METHOD(GetNetwork, 1, (), (std::uint32_t));
    OCA_PROXY_METHOD(SetNetwork, 2, (std::uint32_t), ());
    OCA_PROXY_METHOD(GetIDAdvertised, 3, (), (OcaNetworkMediaPortID));
    OCA_PROXY_METHOD(SetIDAdvertised, 4, (OcaNetworkMediaPortID), ());
    OCA_PROXY_METHOD(GetSourceOrSink, 5, (), (OcaNetworkMediaSourceOrSink));
    OCA_PROXY_METHOD(SetSourceOrSink, 6, (OcaNetworkMediaSourceOrSink), ());
    OCA_PROXY_METHOD(GetMap, 7, (), (PortMap));
    OCA_PROXY_METHOD(SetMap, 8, (PortMap), ());
    OCA_PROXY_METHOD(GetConnections, 9, (), (OcaList<OcaNetworkMediaConnection>));
    OCA_PROXY_METHOD(AddConnection, 10, (OcaNetworkMediaConnection), (std::uint16_t));
    OCA_PROXY_METHOD(DeleteConnection, 11, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetStatus, 12, (), (OcaNetworkMediaPortStatus));
};

class ASTREL_EXPORT OcaNetworkMediaPortProxy::EventHandler : public OcaWorkerProxy::EventHandler
{
public:
    using OcaWorkerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnNetworkChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, std::uint32_t network,
                                  OcaPropertyChangeType changeType) = 0;
    virtual void OnIDAdvertisedChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo,
                                       OcaNetworkMediaPortID const &idAdvertised,
                                       OcaPropertyChangeType changeType) = 0;
    virtual void OnSourceOrSinkChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo,
                                       OcaNetworkMediaSourceOrSink sourceOrSink,
                                       OcaPropertyChangeType changeType) = 0;
    virtual void OnMapChanged(std::uint16_t sessionID, OcaBlob const &context,
                              std::uint32_t emitterONo,
                              OcaNetworkMediaPortProxyPortIDMap const &map,
                              OcaPropertyChangeType changeType) = 0;
    virtual void
    OnConnectionsChanged(std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,
                         OcaNetworkMediaPortProxyNetworkMediaConnectionList const &connections,
                         OcaPropertyChangeType changeType) = 0;
    virtual void OnStatusChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo, OcaNetworkMediaPortStatus status,
                                 OcaPropertyChangeType changeType) = 0;
};
