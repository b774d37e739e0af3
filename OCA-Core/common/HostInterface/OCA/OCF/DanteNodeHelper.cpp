#include "DanteNodeHelper.h"

#include "OcfHostInterfaceBinaryReader.h"

DanteNodeHelper::EventHandlerDelegate DanteNodeHelper::m_delegate;
DanteNodeHelper::IDanteNodeChangedEventHandler *DanteNodeHelper::m_eventHandler = nullptr;

void DanteNodeHelper::EventHandlerDelegate::HandleEvent(std::int32_t eventId,
                                                        const std::uint8_t *data)
{
    HandleDanteNodeEvent(m_eventHandler, eventId, data);
}

bool DanteNodeHelper::Initialize()
{
    std::vector<std::int32_t> ids;
    GetDanteNodePlatformEventIDs(ids);
    return OcfHostInterfaceEventHelper::RegisterEventHandler(ids, m_delegate);
}

void DanteNodeHelper::Shutdown()
{
    std::vector<std::int32_t> ids;
    GetDanteNodePlatformEventIDs(ids);
    OcfHostInterfaceEventHelper::UnregisterEventHandler(ids, m_delegate);
}

bool DanteNodeHelper::RegisterEventHandler(IDanteNodeChangedEventHandler &handler)
{
    if (m_eventHandler != nullptr) {
        return false;
    }
    m_eventHandler = &handler;
    return true;
}

void DanteNodeHelper::UnregisterEventHandler(const IDanteNodeChangedEventHandler &handler)
{
    if (m_eventHandler == &handler) {
        m_eventHandler = nullptr;
    }
}

void HandleDanteNodeEvent(DanteNodeHelper::IDanteNodeChangedEventHandler *handler,
                          std::int32_t type, const std::uint8_t *data)
{
    if (handler == nullptr || data == nullptr) {
        return;
    }
    const OcfHostInterfaceBinaryReader reader;
    const std::uint8_t *cursor = data;
    std::uint16_t id = 0;
    reader.ReadUint16(cursor, id);
    switch (type) {
    case 1: {
        // The name must fit the 128-byte event entry.
        std::uint16_t length = 0;
        const std::uint8_t *peek = cursor;
        reader.ReadUint16(peek, length);
        std::string name;
        if (length <= 124) {
            reader.ReadString(cursor, name);
        }
        if (!name.empty()) {
            handler->OnSubscriptionAdded(id, name);
        } else {
            handler->OnSubscriptionDeleted(id);
        }
        break;
    }
    case 2: {
        std::uint16_t count = 0;
        reader.ReadUint16(cursor, count);
        if (count == 0) {
            handler->OnTxFlowDeleted(id);
            break;
        }
        // Channels beyond the 24 an entry has room for are dropped.
        if (count > DanteNodeHelper::MaxFlowChannels) {
            count = DanteNodeHelper::MaxFlowChannels;
        }
        std::uint16_t channels[DanteNodeHelper::MaxFlowChannels] = {};
        reader.ReadArray(cursor, count, channels);
        handler->OnTxFlowCreated(id, static_cast<std::uint8_t>(count), channels);
        break;
    }
    case 3: {
        std::uint8_t status = 0;
        reader.ReadUint8(cursor, status);
        handler->OnReceiveStatusChanged(id, static_cast<DanteNodeHelper::ReceiverStatus>(status));
        break;
    }
    default:
        break;
    }
}
