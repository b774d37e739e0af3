// Interface wrapper: queues, pacing, writing and reading.
#include "CCanInterfaceEx.h"

#include <QTime>

namespace quorvel::Carnit {

void CCanInterfaceEx::txPush(CCanTxMessage msg, TxState &state, bool openOnly)
{
    if (openOnly && (m_openCount == 0 || m_closing)) {
        state = TxNotOpen;
        return;
    }
    if (m_readOnly) {
        state = TxReadOnly;
        return;
    }
    auto &queue = m_queues[msg.canId.id()];
    if (!queue)
        queue = std::make_unique<CCanTxQueueCanId>(msg.canId);
    queue->push(msg);
    state = TxDone;
}

bool CCanInterfaceEx::paceAllows(bool immediately)
{
    if (m_windowStart.elapsed() >= qint64(m_params.windowMs)) {
        m_windowCount = 0;
        m_windowStart.start();
        return true;
    }
    return immediately || m_windowCount < qint64(m_params.maxFramesPerWindow);
}

void CCanInterfaceEx::txSend(TxState &state)
{
    if (m_openCount == 0) {
        state = TxNotOpen;
        return;
    }
    state = TxDone;
    if (!paceAllows(false)) {
        state = TxPacingLimit;
        return;
    }
    if (m_queues.empty()) {
        state = TxNoQueue;
        return;
    }

    auto it = m_queues.find(m_nextQueue);
    if (it == m_queues.end())
        it = m_queues.begin();
    CCanTxMessage msg;
    bool taken = false;
    for (std::size_t visited = 0; visited < m_queues.size() && !taken; ++visited) {
        CCanTxQueueCanId &queue = *it->second;
        if (++it == m_queues.end())
            it = m_queues.begin();
        if (queue.lastSendTime.elapsed() < queue.holdOffMs)
            continue;
        if (queue.top(msg) != 0)
            continue;
        if (msg.suppressed || (m_closing && (msg.data[0] & 0x0F) == 1)) {
            queue.pop();
            continue;
        }
        writeCan(msg, state, false);
        queue.pop();
        queue.holdOffMs = qint32(msg.holdOffMs);
        queue.lastSendTime.start();
        taken = true;
    }
    m_nextQueue = it->first;

    if (taken) {
        emit messageSent(msg, m_channel);
        emit messageSent(qulonglong(msg.messageKey), ushort(msg.canId.id()), m_channel,
                         uchar(msg.data[0]));
        if (msg.id != 0)
            emit messageSent(uint(msg.id), m_channel);
    }
}

void CCanInterfaceEx::txClear(CCanId *id)
{
    if (id) {
        auto it = m_queues.find(id->id());
        if (it != m_queues.end())
            it->second->clear();
        return;
    }
    for (auto &entry : m_queues)
        entry.second->clear();
}

int CCanInterfaceEx::txCount() const
{
    int total = 0;
    for (const auto &entry : m_queues)
        total += entry.second->count();
    return total;
}

int CCanInterfaceEx::txCount(CCanId canId) const
{
    auto it = m_queues.find(canId.id());
    return it == m_queues.end() ? 0 : it->second->count();
}

void CCanInterfaceEx::writeCan(CCanMessage msg, TxState &state, bool immediately)
{
    if (m_openCount == 0) {
        state = TxNotOpen;
        return;
    }
    if (!m_interface) {
        state = TxWriteFailed;
        return;
    }
    if (!paceAllows(immediately)) {
        state = TxPacingLimit;
        return;
    }
    const quint16 id = msg.canId.id();
    if (!(id & 0x400)) {
        const quint16 masterBit = quint16((m_params.masterId & 1) << 9);
        msg.canId = quint16((id & ~0x200) | masterBit);
    }
    if (m_interface->write(msg) != 0) {
        state = TxWriteFailed;
        return;
    }
    ++m_framesSent;
    ++m_windowCount;
    ++m_sentSinceAdjust;
    state = TxDone;
}

void CCanInterfaceEx::readCan(CCanRxMessage *msg, RxState &state)
{
    if (!msg) {
        state = RxNoBuffer;
        return;
    }
    if (m_openCount == 0) {
        state = RxNotOpen;
        return;
    }
    if (!m_interface) {
        state = RxError;
        return;
    }
    const int result = m_interface->read(*msg);
    if (result == CCanInterface::ReceiveQueueEmpty) {
        state = RxEmpty;
        return;
    }
    if (result != 0) {
        state = RxError;
        return;
    }
    ++m_framesReceived;
    ++m_receivedSinceAdjust;
    msg->rxTime = QTime::currentTime();
    msg->ifcChannel = m_channel;
    state = RxRead;
}

void CCanInterfaceEx::freeUnusedQueues()
{
    constexpr qint64 kIdleMs = 600000;
    for (auto it = m_queues.begin(); it != m_queues.end();) {
        const CCanTxQueueCanId &queue = *it->second;
        if (queue.isEmpty() && queue.lastPushTime.elapsed() >= kIdleMs
            && queue.lastSendTime.elapsed() >= kIdleMs)
            it = m_queues.erase(it);
        else
            ++it;
    }
}

} // namespace quorvel::Carnit
