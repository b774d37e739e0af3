#pragma once

#include "OcaBlob.h"
#include "OcaEventData.h"
#include "OcaMessageParameters.h"
#include "OcaPropertyChangeType.h"
#include "OcaPropertyChangedEventData.h"
#include "OcaPropertyID.h"
#include "OcaProxyForms.h"
#include "OcaRootProxy.h"
#include "OcaStatus.h"

#include <cstdint>
#include <tuple>

// One property-changed notification on its way down a handler chain.
struct OcaPropertyEvent
{
    std::uint16_t sessionID;
    OcaBlob const &context;
    std::uint32_t emitterONo;
    OcaPropertyID const &propertyID;
    IOcaReader const &reader;
    IOcaWriter const &writer;
    OcaMessageParameters const &parameters;
};

// One reported property of a handler class: its index and how it reaches its hook.
template<typename Handler> struct OcaPropertyHook
{
    std::uint16_t index;
    OcaStatus (*deliver)(Handler &handler, OcaPropertyEvent const &event);
};

// Strict read of (context, property-changed data of T); the hook gets the session, context
// and emitter as delivered, with the decoded value and change type.
template<typename Handler, typename T,
         void (Handler::*Hook)(std::uint16_t, OcaBlob const &, std::uint32_t, OcaProxyArg<T>,
                               OcaPropertyChangeType)>
OcaStatus OcaDeliverProperty(Handler &handler, OcaPropertyEvent const &event)
{
    OcaBlob context;
    OcaPropertyChangedEventData<T> data;
    std::tuple<OcaBlob &, OcaPropertyChangedEventData<T> &> values(context, data);
    if (!event.parameters.ReadParameters(values, event.reader, false)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    (handler.*Hook)(event.sessionID, event.context, event.emitterONo, data.GetValue(),
                    data.GetChangeType());
    return OCASTATUS_OK;
}

// The hand-off of one class level: a property of another level goes to the base class,
// one of this level to its hook from the table, any other index gives 6.
template<typename Handler, typename Base, std::size_t N>
OcaStatus OcaDispatchProperty(Handler &handler, std::uint16_t level,
                              OcaPropertyHook<Handler> const (&table)[N],
                              OcaPropertyEvent const &event)
{
    if (event.propertyID.GetDefLevel() != level) {
        return handler.Base::OnPropertyChangedEvent(event.sessionID, event.context,
                                                    event.emitterONo, event.propertyID,
                                                    event.reader, event.writer, event.parameters);
    }
    for (OcaPropertyHook<Handler> const &hook : table) {
        if (hook.index == event.propertyID.GetIndex()) {
            return hook.deliver(handler, event);
        }
    }
    return OCASTATUS_PARAMETER_ERROR;
}

// Reads an event's data from the parameter bytes behind the context blob; bytes after it are
// not checked.
template<typename T>
bool OcaReadEventAfterContext(T &data, OcaBlob const &context, IOcaReader const &reader,
                              IOcaWriter const &writer, OcaMessageParameters const &parameters)
{
    unsigned int const offset = context.GetSize(writer);
    if (parameters.GetLength() < offset) {
        return false;
    }
    unsigned int remaining = parameters.GetLength() - offset;
    unsigned char const *cursor = parameters.GetBuffer() + offset;
    return UnmarshalValue(data, remaining, &cursor, reader);
}

// The OnEvent of a handler class whose own event is (level, 1): another level goes to the
// root handler's OnEvent; the own event's data, read from the bytes after the context (bytes
// after it are not checked), goes to deliver; another index or unreadable data goes to
// invalid with 6.
template<typename T, typename Deliver, typename Invalid>
void OcaHandleOwnEvent(OcaRootProxy::EventHandler &handler, std::uint16_t level,
                       unsigned short sessionID, OcaBlob const &context,
                       OcaEventData const &eventData, IOcaReader const &reader,
                       IOcaWriter const &writer, OcaMessageParameters const &parameters,
                       Deliver deliver, Invalid invalid)
{
    OcaEventID const &eventID = eventData.GetEvent().GetEventID();
    if (eventID.GetDefLevel() != level) {
        handler.OcaRootProxy::EventHandler::OnEvent(sessionID, context, eventData, reader, writer,
                                                    parameters);
        return;
    }
    T data;
    if (eventID.GetIndex() != 1 ||
        !OcaReadEventAfterContext(data, context, reader, writer, parameters)) {
        invalid(OCASTATUS_PARAMETER_ERROR);
        return;
    }
    deliver(data);
}

// The OnEvent override declaration inside a handler class with an own event.
#define OCA_PROXY_EVENT_DECL                                                                       \
    void OnEvent(unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,  \
                 IOcaReader const &reader, IOcaWriter const &writer,                               \
                 OcaMessageParameters const &parameters) override

// The OnPropertyChangedEvent override of a handler class with a table named Hooks, in a
// namespace <Proxy>Events of the source file (so that every source keeps its names apart).
#define OCA_PROXY_PROPERTY_CHAIN(Proxy, Base)                                                      \
    OcaStatus Proxy::EventHandler::OnPropertyChangedEvent(                                         \
        std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,                 \
        OcaPropertyID const &propertyID, IOcaReader const &reader, IOcaWriter const &writer,       \
        OcaMessageParameters const &parameters)                                                    \
    {                                                                                              \
        return OcaDispatchProperty<Proxy::EventHandler, Base>(                                     \
            *this, Proxy::Level, Proxy##Events::Hooks,                                             \
            OcaPropertyEvent { sessionID, context, emitterONo, propertyID, reader, writer,         \
                               parameters });                                                      \
    }

// The override declaration inside a handler class.
#define OCA_PROXY_PROPERTY_CHAIN_DECL                                                              \
    OcaStatus OnPropertyChangedEvent(std::uint16_t sessionID, OcaBlob const &context,              \
                                     std::uint32_t emitterONo, OcaPropertyID const &propertyID,    \
                                     IOcaReader const &reader, IOcaWriter const &writer,           \
                                     OcaMessageParameters const &parameters) override
