// Prioritised, self-replacing transmit queue.
#include "CCanTxQueue.h"

#include <QLoggingCategory>

namespace quorvel::Carnit {

CCanTxQueue::CCanTxQueue() = default;

CCanTxQueue::~CCanTxQueue()
{
    clear();
}

int CCanTxQueue::push(const CCanTxMessage &message)
{
    const bool urgent = message.priority == MsgPriorityUrgent;
    Level &own = urgent ? m_urgent : m_normal;
    Level &other = urgent ? m_normal : m_urgent;
    const quint64 key = message.entryKey();

    auto entry = own.map.find(key);
    if (entry == own.map.end()) {
        auto multi = std::make_unique<CMultiMessage>();
        multi->queueCount = &m_count;
        multi->frames.push_back(message);
        multi->keyPos = own.keys.insert(own.keys.end(), key);
        own.map.emplace(key, std::move(multi));
        ++m_count;
        return m_count;
    }
    if (!entry->second) {
        qCritical("CCanTxQueue entry doesn't have a CMultiMessage at key %llX!",
                  static_cast<unsigned long long>(message.messageKey));
        return -2;
    }
    if (message.replacement == MsgReplace) {
        m_count -= int(entry->second->frames.size());
        entry->second->frames.clear();
        entry->second->frames.push_back(message);
        ++m_count;
        auto otherEntry = other.map.find(key);
        if (otherEntry != other.map.end())
            dropEntry(other, otherEntry);
    } else {
        entry->second->frames.push_back(message);
        ++m_count;
    }
    return m_count;
}

const CCanTxQueue::Level *CCanTxQueue::servedLevel() const
{
    if (!m_urgent.keys.empty())
        return &m_urgent;
    if (!m_normal.keys.empty())
        return &m_normal;
    return nullptr;
}

CCanTxQueue::Level *CCanTxQueue::servedLevel()
{
    return const_cast<Level *>(static_cast<const CCanTxQueue *>(this)->servedLevel());
}

int CCanTxQueue::top(CCanTxMessage &message) const
{
    // Entries that clearMultiMessage emptied are passed over, as pop drops them.
    for (const Level *level : {&m_urgent, &m_normal}) {
        for (const quint64 key : level->keys) {
            auto entry = level->map.find(key);
            if (entry == level->map.end() || !entry->second)
                return 1;
            if (!entry->second->frames.empty()) {
                message = entry->second->frames.front();
                return 0;
            }
        }
    }
    return 1;
}

void CCanTxQueue::dropEmptiedHeads()
{
    for (Level *level : {&m_urgent, &m_normal}) {
        while (!level->keys.empty()) {
            auto entry = level->map.find(level->keys.front());
            if (entry == level->map.end() || !entry->second || !entry->second->frames.empty())
                break;
            dropEntry(*level, entry);
        }
    }
}

int CCanTxQueue::pop()
{
    dropEmptiedHeads();
    Level *level = servedLevel();
    if (!level)
        return 0;
    auto entry = level->map.find(level->keys.front());
    if (entry == level->map.end() || !entry->second) {
        // Broken entry: drop the key so the queue cannot stall on it.
        level->keys.pop_front();
        if (entry != level->map.end())
            level->map.erase(entry);
        return 1;
    }
    CMultiMessage &multi = *entry->second;
    if (!multi.frames.empty()) {
        multi.frames.pop_front();
        --m_count;
    }
    if (multi.frames.empty())
        dropEntry(*level, entry);
    return 1;
}

void CCanTxQueue::dropEntry(Level &level, CMultiMessageMap::iterator entry)
{
    if (entry->second) {
        m_count -= int(entry->second->frames.size());
        level.keys.erase(entry->second->keyPos);
    }
    level.map.erase(entry);
}

bool CCanTxQueue::isEmpty() const
{
    return m_urgent.keys.empty() && m_normal.keys.empty();
}

void CCanTxQueue::clear()
{
    for (Level *level : {&m_urgent, &m_normal}) {
        level->map.clear();
        level->keys.clear();
    }
    m_count = 0;
}

void CCanTxQueue::clearMultiMessage(CMultiMessage *multiMessage)
{
    if (!multiMessage)
        return;
    if (multiMessage->queueCount)
        *multiMessage->queueCount -= int(multiMessage->frames.size());
    multiMessage->frames.clear();
}

bool CCanTxQueue::getTopMultiMessage(CMultiMessageMap *&map, CTxKeyList *&keyList)
{
    Level *level = servedLevel();
    if (!level)
        return true;
    map = &level->map;
    keyList = &level->keys;
    return false;
}

} // namespace quorvel::Carnit
