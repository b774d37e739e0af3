#pragma once

#include "OcaActuatorProxy.h"
#include "OcaMuteState.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaMute.
class ASTREL_EXPORT OcaMuteProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaProxyDeviceClasses::OcaMute::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetState, 1, (), (OcaMuteState));
    OCA_PROXY_METHOD(SetState, 2, (OcaMuteState), ());
};

class ASTREL_EXPORT OcaMuteProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaMuteState state,
                                OcaPropertyChangeType changeType) = 0;
};
