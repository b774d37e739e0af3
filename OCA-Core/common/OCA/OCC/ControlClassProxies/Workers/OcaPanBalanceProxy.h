#pragma once

#include "OcaActuatorProxy.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaPanBalance: pan position and midpoint gain, each with its range.
class ASTREL_EXPORT OcaPanBalanceProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaProxyDeviceClasses::OcaPanBalance::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetPosition, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetPosition, 2, (float), ());
    OCA_PROXY_METHOD(GetMidpointGain, 3, (), (float, float, float));
    OCA_PROXY_METHOD(SetMidpointGain, 4, (float), ());
};

class ASTREL_EXPORT OcaPanBalanceProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnPositionChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, float position,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnMidpointGainChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo, float gain,
                                       OcaPropertyChangeType changeType) = 0;
};
