#pragma once

#include "OcaProxyEventTable.h"
#include "OcaRootProxy.h"

#include <type_traits>

// The sensors with one reading of type T (property and method 1 at the level of Device's class
// ID), read with its range when Ranged; Base is the proxy of the class they extend. Each named
// proxy is one instance of this template.
template<typename Device, typename T, bool Ranged, typename Base>
class OcaReadingSensorProxy : public Base
{
public:
    static constexpr std::uint16_t Level = Device::CLASS_ID.GetLevel();
    using ReadingOutputs = std::conditional_t<Ranged, OcaOut<T, T, T>, OcaOut<T>>;

    class EventHandler : public Base::EventHandler
    {
    public:
        using Base::EventHandler::EventHandler;

        OCA_PROXY_PROPERTY_CHAIN_DECL
        {
            static OcaPropertyHook<EventHandler> const hooks[] = {
                { 1, &OcaDeliverProperty<EventHandler, T, &EventHandler::OnReadingChanged> },
            };
            return OcaDispatchProperty<EventHandler, typename Base::EventHandler>(
                *this, OcaReadingSensorProxy::Level, hooks,
                OcaPropertyEvent { sessionID, context, emitterONo, propertyID, reader, writer,
                                   parameters });
        }

        virtual void OnReadingChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, OcaProxyArg<T> reading,
                                      OcaPropertyChangeType changeType) = 0;
    };

    OCA_PROXY_METHOD_TYPES(GetReading, 1, OcaIn<>, ReadingOutputs);
};
