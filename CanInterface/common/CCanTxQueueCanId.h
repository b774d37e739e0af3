#pragma once

#include "CCanTxQueue.h"
#include "CClockTime.h"

namespace quorvel::Carnit {

// The transmit queue of one destination CAN id, with its last push and send times and
// the hold-off of the last frame sent from it.
class CARNIT_EXPORT CCanTxQueueCanId : public CCanTxQueue
{
public:
    CCanTxQueueCanId();
    explicit CCanTxQueueCanId(const CCanId &id);
    explicit CCanTxQueueCanId(unsigned short id);

    // The base push; starts lastPushTime when the frame was queued.
    int push(const CCanTxMessage &message);

    CCanId canId;
    CClockTime lastPushTime;
    CClockTime lastSendTime;
    qint32 holdOffMs = 0;
};

} // namespace quorvel::Carnit
