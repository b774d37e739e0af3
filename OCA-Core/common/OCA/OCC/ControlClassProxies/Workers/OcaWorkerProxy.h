#pragma once

#include "OcaList.h"
#include "OcaPort.h"
#include "OcaPortID.h"
#include "OcaPortMode.h"
#include "OcaProxyEventTable.h"
#include "OcaRootProxy.h"
#include "OcaWorker.h"

// The value type of the Ports notification.
class OcaWorkerProxyPortList : public OcaList<OcaPort>
{
};

// Controller-side proxy of OcaWorker: enabled flag, ports, label, owner and latency.
class ASTREL_EXPORT OcaWorkerProxy : public OcaRootProxy
{
public:
    static constexpr std::uint16_t Level = OcaWorker::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetEnabled, 1, (), (bool));
    OCA_PROXY_METHOD(SetEnabled, 2, (bool), ());
    OCA_PROXY_METHOD(AddPort, 3, (OcaString, OcaPortMode), (OcaPortID));
    OCA_PROXY_METHOD(DeletePort, 4, (OcaPortID), ());
    OCA_PROXY_METHOD(GetPorts, 5, (), (OcaList<OcaPort>));
    OCA_PROXY_METHOD(GetPortName, 6, (OcaPortID), (OcaString));
    OCA_PROXY_METHOD(SetPortName, 7, (OcaPortID, OcaString), ());
    OCA_PROXY_METHOD(GetLabel, 8, (), (OcaString));
    OCA_PROXY_METHOD(SetLabel, 9, (OcaString), ());
    OCA_PROXY_METHOD(GetOwner, 10, (), (std::uint32_t));
    OCA_PROXY_METHOD(GetLatency, 11, (), (float));
    OCA_PROXY_METHOD(SetLatency, 12, (float), ());
};

class ASTREL_EXPORT OcaWorkerProxy::EventHandler : public OcaRootProxy::EventHandler
{
public:
    using OcaRootProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnEnabledChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, bool enabled,
                                  OcaPropertyChangeType changeType) = 0;
    virtual void OnPortsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaWorkerProxyPortList const &ports,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnLabelChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaString const &label,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnOwnerChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint32_t owner,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnLatencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, float latency,
                                  OcaPropertyChangeType changeType) = 0;
};
