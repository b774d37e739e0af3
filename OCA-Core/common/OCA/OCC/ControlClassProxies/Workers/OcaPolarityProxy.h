#pragma once

#include "OcaActuatorProxy.h"
#include "OcaPolarityState.h"
#include "OcaProxyDeviceClasses.h"

// Controller-side proxy of OcaPolarity.
class ASTREL_EXPORT OcaPolarityProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaProxyDeviceClasses::OcaPolarity::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetState, 1, (), (OcaPolarityState));
    OCA_PROXY_METHOD(SetState, 2, (OcaPolarityState), ());
};

class ASTREL_EXPORT OcaPolarityProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaPolarityState state,
                                OcaPropertyChangeType changeType) = 0;
};
