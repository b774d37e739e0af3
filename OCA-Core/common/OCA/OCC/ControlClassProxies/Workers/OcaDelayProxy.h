#pragma once

#include "OcaActuatorProxy.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaDelay: the delay time in seconds with its range.
class ASTREL_EXPORT OcaDelayProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaProxyDeviceClasses::OcaDelay::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetDelayTime, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetDelayTime, 2, (float), ());
};

class ASTREL_EXPORT OcaDelayProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnDelayTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float delayTime,
                                    OcaPropertyChangeType changeType) = 0;
};
