#pragma once

#include "OcaActuatorProxy.h"
#include "OcaList.h"
#include "OcaProxyDeviceClasses.h"

// The value types of the PositionNames and PositionEnable notifications.
class OcaSwitchProxyStringList : public OcaList<OcaString>
{
};
class OcaSwitchProxyBooleanList : public OcaList<bool>
{
};

// Controller-side proxy of OcaSwitch: a position out of a numbered range, with a name and an
// enable flag per position.
class ASTREL_EXPORT OcaSwitchProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaProxyDeviceClasses::OcaSwitch::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetPosition, 1, (), (std::uint16_t, std::uint16_t, std::uint16_t));
    OCA_PROXY_METHOD(SetPosition, 2, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetPositionName, 3, (std::uint16_t), (OcaString));
    OCA_PROXY_METHOD(SetPositionName, 4, (std::uint16_t, OcaString), ());
    OCA_PROXY_METHOD(GetPositionNames, 5, (), (OcaList<OcaString>));
    OCA_PROXY_METHOD(SetPositionNames, 6, (OcaList<OcaString>), ());
    OCA_PROXY_METHOD(GetPositionEnabled, 7, (std::uint16_t), (bool));
    OCA_PROXY_METHOD(SetPositionEnabled, 8, (std::uint16_t, bool), ());
    OCA_PROXY_METHOD(GetPositionEnableds, 9, (), (OcaList<bool>));
    OCA_PROXY_METHOD(SetPositionEnableds, 10, (OcaList<bool>), ());
};

class ASTREL_EXPORT OcaSwitchProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnPositionChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, std::uint16_t position,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnPositionNamesChanged(std::uint16_t sessionID, OcaBlob const &context,
                                        std::uint32_t emitterONo,
                                        OcaSwitchProxyStringList const &names,
                                        OcaPropertyChangeType changeType) = 0;
    virtual void OnPositionEnableChanged(std::uint16_t sessionID, OcaBlob const &context,
                                         std::uint32_t emitterONo,
                                         OcaSwitchProxyBooleanList const &enables,
                                         OcaPropertyChangeType changeType) = 0;
};
