// Interface list: pushing, send and receive passes, counters and bus load.
#include "CCanInterfaceList.h"

namespace quorvel::Carnit {

CCanInterfaceList::ChannelTable::iterator CCanInterfaceList::passStart(IfcChannel start)
{
    auto it = m_channels.find(start);
    return it == m_channels.end() ? m_channels.begin() : it;
}

void CCanInterfaceList::txPush(IfcChannel channel, const CCanTxMessage &msg, TxState &state,
                               bool openOnly)
{
    state = TxDone;
    if (channel == IfcChannelNone) {
        state = TxWriteFailed;
        return;
    }
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels) {
            CCanInterfaceEx &w = *item.second.wrapper;
            if (openOnly && !w.isOpen())
                continue;
            TxState one = TxDone;
            w.txPush(msg, one, openOnly);
            if (state == TxDone && one != TxDone)
                state = one;
        }
        return;
    }
    CCanInterfaceEx *w = at(channel);
    if (w && (w->isOpen() || !openOnly))
        w->txPush(msg, state, openOnly);
}

void CCanInterfaceList::txSend(TxState &state, IfcChannel &channel)
{
    state = TxNoQueue;
    if (m_channels.empty()) {
        state = TxDone;
        return;
    }
    auto it = passStart(m_txStart);
    for (std::size_t visited = 0; visited < m_channels.size(); ++visited) {
        CCanInterfaceEx &w = *it->second.wrapper;
        if (++it == m_channels.end())
            it = m_channels.begin();
        if (!w.isOpen()) {
            state = TxNoQueue;
            continue;
        }
        w.txSend(state);
        if (state == TxDone || state == TxNoQueue) {
            channel = w.channel();
            break;
        }
    }
    m_txStart = IfcChannel(it->first);
}

void CCanInterfaceList::txClear(IfcChannel channel, CCanId *id)
{
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels)
            item.second.wrapper->txClear(id);
    } else if (CCanInterfaceEx *w = at(channel)) {
        w->txClear(id);
    }
}

template<typename Count>
int CCanInterfaceList::sumOver(IfcChannel channel, Count count) const
{
    if (channel == IfcChannelAll) {
        int n = 0;
        for (const auto &item : m_channels)
            n += count(*item.second.wrapper);
        return n;
    }
    CCanInterfaceEx *w = at(channel);
    return w ? count(*w) : 0;
}

int CCanInterfaceList::txCount(IfcChannel channel) const
{
    return sumOver(channel, [](const CCanInterfaceEx &w) { return w.txCount(); });
}

int CCanInterfaceList::txCount(IfcChannel channel, const CCanId &id) const
{
    return sumOver(channel, [&id](const CCanInterfaceEx &w) { return w.txCount(id); });
}

int CCanInterfaceList::txCountOpen() const
{
    return sumOver(IfcChannelAll,
                   [](const CCanInterfaceEx &w) { return w.isOpen() ? w.txCount() : 0; });
}

void CCanInterfaceList::freeUnusedQueues(IfcChannel channel)
{
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels)
            item.second.wrapper->freeUnusedQueues();
    } else if (CCanInterfaceEx *w = at(channel)) {
        w->freeUnusedQueues();
    }
}

void CCanInterfaceList::readCanOnce(CCanRxMessage *msg, IfcChannel &channel, RxState &state)
{
    state = RxEmpty;
    if (!msg) {
        state = RxError;
        return;
    }
    if (m_channels.empty())
        return;
    auto it = passStart(m_rxStart);
    for (std::size_t visited = 0; visited < m_channels.size(); ++visited) {
        CCanInterfaceEx &w = *it->second.wrapper;
        if (++it == m_channels.end())
            it = m_channels.begin();
        if (!w.isOpen()) {
            state = RxEmpty;
            continue;
        }
        w.readCan(msg, state);
        if (state == RxRead || state == RxEmpty)
            channel = w.channel();
        if (state == RxRead)
            break;
    }
    m_rxStart = IfcChannel(it->first);
}

bool CCanInterfaceList::busload(IfcChannel channel, int &percent) const
{
    if (channel == IfcChannelNone)
        return false;
    if (channel == IfcChannelAll) {
        int sum = 0;
        int n = 0;
        for (const auto &item : m_channels) {
            int one = 0;
            if (item.second.wrapper->busload(one)) {
                sum += one;
                ++n;
            }
        }
        percent = (sum == 0 || n == 0) ? 0 : sum / n;
        return false;
    }
    CCanInterfaceEx *w = at(channel);
    return w ? w->busload(percent) : false;
}

bool CCanInterfaceList::busload(const QString &name, int &percent) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? w->busload(percent) : false;
}

bool CCanInterfaceList::messageCount(IfcChannel channel, unsigned long long &sent,
                                     unsigned long long &received) const
{
    if (channel == IfcChannelNone)
        return false;
    sent = 0;
    received = 0;
    if (channel == IfcChannelAll) {
        for (const auto &item : m_channels) {
            sent += item.second.wrapper->framesSent();
            received += item.second.wrapper->framesReceived();
        }
        return !m_channels.empty();
    }
    CCanInterfaceEx *w = at(channel);
    if (!w)
        return false;
    sent = w->framesSent();
    received = w->framesReceived();
    return true;
}

bool CCanInterfaceList::messageCount(const QString &name, unsigned long long &sent,
                                     unsigned long long &received) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? messageCount(w->channel(), sent, received) : false;
}

bool CCanInterfaceList::resetMessageCount(IfcChannel channel, bool sent, bool received)
{
    if (channel == IfcChannelNone)
        return false;
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels)
            item.second.wrapper->resetMessageCount(sent, received);
        return !m_channels.empty();
    }
    CCanInterfaceEx *w = at(channel);
    if (!w)
        return false;
    w->resetMessageCount(sent, received);
    return true;
}

bool CCanInterfaceList::resetMessageCount(const QString &name, bool sent, bool received)
{
    CCanInterfaceEx *w = byName(name);
    return w ? resetMessageCount(w->channel(), sent, received) : false;
}

} // namespace quorvel::Carnit
