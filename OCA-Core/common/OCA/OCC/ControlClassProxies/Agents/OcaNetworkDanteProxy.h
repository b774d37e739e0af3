#pragma once

#include "OcaEncoding.h"
#include "OcaMap.h"
#include "OcaNetworkDanteFlow.h"
#include "OcaNetworkProxy.h"

class OcaNetworkDanteProxyNetworkDanteFlowMap : public OcaMap<unsigned short, OcaNetworkDanteFlow>
{
};

// Controller-side proxy of the Dante network (level 4 below OcaNetwork).
class ASTREL_EXPORT OcaNetworkDanteProxy : public OcaNetworkProxy
{
public:
    static constexpr std::uint16_t Level = 4;

    class EventHandler;
    using FlowMap = OcaMap<unsigned short, OcaNetworkDanteFlow>;

    OCA_PROXY_METHOD(CreateMulticastSourceFlow, 1, (OcaList<unsigned int>),
                     (std::uint16_t));
    OCA_PROXY_METHOD(DeleteFlow, 2, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetMaxRxLatency, 3, (), (float));
    OCA_PROXY_METHOD(GetMulticastFlow, 4, (std::uint16_t), (OcaNetworkDanteFlow));
    OCA_PROXY_METHOD(GetMulticastFlows, 5, (), (FlowMap));
    OCA_PROXY_METHOD(GetRxLatency, 6, (), (float));
    OCA_PROXY_METHOD(SetRxLatency, 7, (float), ());
    OCA_PROXY_METHOD(GetEncoding, 8, (), (OcaEncoding));
    OCA_PROXY_METHOD(SetEncoding, 9, (OcaEncoding), ());
};

class ASTREL_EXPORT OcaNetworkDanteProxy::EventHandler : public OcaNetworkProxy::EventHandler
{
public:
    using OcaNetworkProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnFlowsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo,
                                OcaNetworkDanteProxyNetworkDanteFlowMap const &flows,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnMaxRxLatencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo, float maxRxLatency,
                                       OcaPropertyChangeType changeType) = 0;
    virtual void OnRxLatencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float rxLatency,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnEncodingChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, OcaEncoding encoding,
                                   OcaPropertyChangeType changeType) = 0;
};
