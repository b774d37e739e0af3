#pragma once

#include "OcaBasicActuatorProxy.h"

#include <type_traits>

// The typed basic actuators: one setting of type T at the level of Device's class ID, read
// with its range when Ranged. Each named proxy is one instance of this template.
template<typename Device, typename T, bool Ranged>
class OcaTypedActuatorProxy : public OcaBasicActuatorProxy
{
public:
    static constexpr std::uint16_t Level = Device::CLASS_ID.GetLevel();
    using SettingOutputs = std::conditional_t<Ranged, OcaOut<T, T, T>, OcaOut<T>>;

    class EventHandler : public OcaBasicActuatorProxy::EventHandler
    {
    public:
        using OcaBasicActuatorProxy::EventHandler::EventHandler;

        OCA_PROXY_PROPERTY_CHAIN_DECL
        {
            static OcaPropertyHook<EventHandler> const hooks[] = {
                { 1, &OcaDeliverProperty<EventHandler, T, &EventHandler::OnSettingChanged> },
            };
            return OcaDispatchProperty<EventHandler, OcaBasicActuatorProxy::EventHandler>(
                *this, OcaTypedActuatorProxy::Level, hooks,
                OcaPropertyEvent { sessionID, context, emitterONo, propertyID, reader, writer,
                                   parameters });
        }

        virtual void OnSettingChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, OcaProxyArg<T> setting,
                                      OcaPropertyChangeType changeType) = 0;
    };

    OCA_PROXY_METHOD_TYPES(GetSetting, 1, OcaIn<>, SettingOutputs);
    OCA_PROXY_METHOD(SetSetting, 2, (T), ());
};
