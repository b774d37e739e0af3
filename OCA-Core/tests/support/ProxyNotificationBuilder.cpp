#include "ProxyNotificationBuilder.h"

#include "OcaList.h"

#include <algorithm>

ProxyNotificationBuilder ProxyNotificationBuilder::Property(std::uint16_t level,
                                                           std::uint16_t index,
                                                           std::vector<unsigned char> value)
{
    ProxyNotificationBuilder builder;
    builder.m_property = true;
    builder.m_propertyLevel = level;
    builder.m_propertyIndex = index;
    builder.m_payload = std::move(value);
    return builder;
}

ProxyNotificationBuilder ProxyNotificationBuilder::Event(std::uint16_t level, std::uint16_t index,
                                                        std::vector<unsigned char> payload)
{
    ProxyNotificationBuilder builder;
    builder.m_eventLevel = level;
    builder.m_eventIndex = index;
    builder.m_payload = std::move(payload);
    return builder;
}

ProxyNotificationBuilder ProxyNotificationBuilder::EventsDisabled()
{
    return Event(3, 1);
}

ProxyNotificationBuilder
ProxyNotificationBuilder::SynchronizeState(std::vector<std::uint32_t> const &objects)
{
    OcaList<std::uint32_t> list;
    for (std::uint32_t object : objects) {
        list.Add(object);
    }
    return Event(3, 2, ProxyWire(list));
}

ProxyNotificationBuilder &ProxyNotificationBuilder::Context(std::vector<unsigned char> context)
{
    m_context = std::move(context);
    return *this;
}

ProxyNotificationBuilder &ProxyNotificationBuilder::Emitter(std::uint32_t emitterONo)
{
    m_emitter = emitterONo;
    return *this;
}

ProxyNotificationBuilder &ProxyNotificationBuilder::ChangeType(unsigned char changeType)
{
    m_changeType = changeType;
    return *this;
}

ProxyNotificationBuilder &ProxyNotificationBuilder::ThirdParameter(std::vector<unsigned char> bytes)
{
    m_third = std::move(bytes);
    m_hasThird = true;
    return *this;
}

ProxyNotificationBuilder &ProxyNotificationBuilder::Trailing(std::vector<unsigned char> bytes)
{
    m_trailing = std::move(bytes);
    return *this;
}

ProxyNotificationBuilder &ProxyNotificationBuilder::Cut(std::size_t n)
{
    m_cut = n;
    return *this;
}

unsigned char ProxyNotificationBuilder::Count() const
{
    return m_hasThird ? 3 : 2;
}

std::vector<unsigned char> ProxyNotificationBuilder::Bytes() const
{
    OcaBlob const context(static_cast<unsigned short>(m_context.size()), m_context.data());
    std::vector<unsigned char> bytes = ProxyWire(context, m_emitter, m_eventLevel, m_eventIndex);
    auto append = [&bytes](std::vector<unsigned char> const &part) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    };
    if (m_property) {
        append(ProxyWire(m_propertyLevel, m_propertyIndex));
        append(m_payload);
        bytes.push_back(m_changeType);
    } else {
        append(m_payload);
    }
    append(m_trailing);
    append(m_third);
    bytes.resize(bytes.size() - std::min(m_cut, bytes.size()));
    return bytes;
}

OcaMessageParameters ProxyNotificationBuilder::Parameters() const
{
    return ProxyParameters(Count(), Bytes());
}

OcaStatus ProxyNotificationBuilder::DeliverTo(OcaEventHandler &handler,
                                              std::uint16_t sessionID) const
{
    return Deliver(handler, sessionID, Count(), Bytes());
}

OcaStatus ProxyNotificationBuilder::Deliver(OcaEventHandler &handler, std::uint16_t sessionID,
                                            unsigned char count,
                                            std::vector<unsigned char> const &bytes)
{
    OcaMessageParameters const parameters = ProxyParameters(count, bytes);
    Ocp1Reader reader;
    Ocp1Writer writer;
    return handler.Execute(reader, writer, sessionID, OcaEventHandler::GetOnEventMethodID(),
                           parameters, nullptr);
}
