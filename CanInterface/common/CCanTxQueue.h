#pragma once

#include "CCanTxMessage.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace quorvel::Carnit {

// Frames waiting under one entry key, oldest first, with the key's place in its level's
// key list (so an emptied or replaced key leaves the list without a scan) and the frame count
// of the queue that holds it (null outside a queue), which clearMultiMessage keeps true.
struct CMultiMessage
{
    std::list<CCanTxMessage> frames;
    std::list<quint64>::iterator keyPos;
    int *queueCount = nullptr;
};

using CTxKeyList = std::list<quint64>;
using CMultiMessageMap = std::unordered_map<quint64, std::unique_ptr<CMultiMessage>>;

// Transmit queue with two levels (urgent, normal). Within a level frames go out key by key
// in order of each key's first arrival, all frames of one key back to back. A frame with
// replacement 1 replaces the frames waiting under its key (keeping the key's place) and
// drops the other level's frames under that key. Not locked: one thread at a time.
class CARNIT_EXPORT CCanTxQueue
{
public:
    CCanTxQueue();
    CCanTxQueue(const CCanTxQueue &) = delete;
    CCanTxQueue &operator=(const CCanTxQueue &) = delete;
    virtual ~CCanTxQueue();

    // Queues a copy; the new total frame count, or -2 when the key's entry is broken.
    int push(const CCanTxMessage &message);
    // Copies the next frame into message: 0; 1 when there is none (message untouched).
    int top(CCanTxMessage &message) const;
    // Removes the next frame: 1; 0 when the queue was empty.
    int pop();
    int count() const { return m_count; }
    bool isEmpty() const;
    void clear();
    // Deletes every frame of one multi-message (its queue's count follows); null does
    // nothing. The emptied entry keeps its key until pop passes it; top looks past it.
    static void clearMultiMessage(CMultiMessage *multiMessage);
    // Hands out the level to serve (urgent before normal) and returns false; true with the
    // arguments untouched when both levels are empty.
    bool getTopMultiMessage(CMultiMessageMap *&map, CTxKeyList *&keyList);

private:
    struct Level
    {
        CTxKeyList keys;
        CMultiMessageMap map;
    };

    // The urgent level while it holds a key, else the normal one; null when both are empty.
    const Level *servedLevel() const;
    Level *servedLevel();
    void dropEntry(Level &level, CMultiMessageMap::iterator entry);
    // Drops the keys at the heads of both levels whose entries hold no frame any more.
    void dropEmptiedHeads();

    Level m_urgent;
    Level m_normal;
    int m_count = 0;
};

} // namespace quorvel::Carnit
