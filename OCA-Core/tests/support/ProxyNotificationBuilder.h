#pragma once

#include "OcaEventHandler.h"
#include "ProxyTestWire.h"

#include <cstdint>
#include <vector>

// The parameters of a notification as a device writes them: count 2, the subscriber's context
// blob, then the event data (emitter, event ID and, for PropertyChanged, property ID, the value's
// raw bytes and the change type). The knobs spoil it on purpose.
class ProxyNotificationBuilder
{
public:
    // PropertyChanged (event 1.1) of property (level, index), change type 1.
    static ProxyNotificationBuilder Property(std::uint16_t level, std::uint16_t index,
                                             std::vector<unsigned char> value);
    // Any other event: its payload follows the event ID.
    static ProxyNotificationBuilder Event(std::uint16_t level, std::uint16_t index,
                                          std::vector<unsigned char> payload = {});
    // The subscription manager's events.
    static ProxyNotificationBuilder EventsDisabled();
    static ProxyNotificationBuilder SynchronizeState(std::vector<std::uint32_t> const &objects);

    ProxyNotificationBuilder &Context(std::vector<unsigned char> context);
    ProxyNotificationBuilder &Emitter(std::uint32_t emitterONo);
    // The change type's byte as sent, valid or not.
    ProxyNotificationBuilder &ChangeType(unsigned char changeType);
    // A third parameter with these bytes after the event data.
    ProxyNotificationBuilder &ThirdParameter(std::vector<unsigned char> bytes = { 0 });
    // Bytes after the event data within the second parameter.
    ProxyNotificationBuilder &Trailing(std::vector<unsigned char> bytes);
    // Drops the last n bytes.
    ProxyNotificationBuilder &Cut(std::size_t n);

    unsigned char Count() const;
    // Everything after the count byte.
    std::vector<unsigned char> Bytes() const;
    OcaMessageParameters Parameters() const;
    // Execute of method 3.1 on the handler, as the local device delivers a notification.
    OcaStatus DeliverTo(OcaEventHandler &handler, std::uint16_t sessionID) const;
    // The same for a parameter list given as its count and bytes.
    static OcaStatus Deliver(OcaEventHandler &handler, std::uint16_t sessionID,
                             unsigned char count, std::vector<unsigned char> const &bytes);

private:
    ProxyNotificationBuilder() = default;

    std::vector<unsigned char> m_context;
    std::uint32_t m_emitter = 0x1234;
    std::uint16_t m_eventLevel = 1;
    std::uint16_t m_eventIndex = 1;
    bool m_property = false;
    std::uint16_t m_propertyLevel = 0;
    std::uint16_t m_propertyIndex = 0;
    std::vector<unsigned char> m_payload;
    unsigned char m_changeType = 1;
    std::vector<unsigned char> m_trailing;
    std::vector<unsigned char> m_third;
    bool m_hasThird = false;
    std::size_t m_cut = 0;
};
