#pragma once

#include "OcaActuatorProxy.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaGain: the gain in dB with its range.
class ASTREL_EXPORT OcaGainProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaProxyDeviceClasses::OcaGain::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetGain, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetGain, 2, (float), ());
};

class ASTREL_EXPORT OcaGainProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnGainChanged(std::uint16_t sessionID, OcaBlob const &context,
                               std::uint32_t emitterONo, float gain,
                               OcaPropertyChangeType changeType) = 0;
};
