#pragma once

#include "OcaDelayProxy.h"
#include "OcaDelayUnit.h"
#include "OcaDelayValue.h"

// Controller-side proxy of OcaDelayExtended: the delay with its unit. Its delay time is
// served by OcaDelayProxy.
class ASTREL_EXPORT OcaDelayExtendedProxy : public OcaDelayProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaProxyDeviceClasses::OcaDelayExtended::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetDelayValue, 1, (), (OcaDelayValue, OcaDelayValue, OcaDelayValue));
    OCA_PROXY_METHOD(SetDelayValue, 2, (OcaDelayValue), ());
    OCA_PROXY_METHOD(GetDelayValueConverted, 3, (OcaDelayUnit), (OcaDelayValue));
};

class ASTREL_EXPORT OcaDelayExtendedProxy::EventHandler : public OcaDelayProxy::EventHandler
{
public:
    using OcaDelayProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnDelayValueChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, OcaDelayValue const &delayValue,
                                     OcaPropertyChangeType changeType) = 0;
};
