#pragma once

#include "CCanMessage.h"
#include "CarnitTypes.h"

namespace quorvel::Carnit {

// A frame to send with the rules that decide when and whether it goes out. The frame part
// is filled through the CCanMessage setters after construction.
class CARNIT_EXPORT CCanTxMessage : public CCanMessage
{
public:
    CCanTxMessage(unsigned int holdOffMs = 0, MsgPriority priority = MsgPriorityNormal,
                  MsgReplacement replacement = MsgQueueBehind,
                  unsigned long long messageKey = 0, unsigned int id = 0,
                  bool suppressed = false);
    CCanTxMessage(const CCanTxMessage &other) = default;
    CCanTxMessage &operator=(const CCanTxMessage &other) = default;

    // Key under which the queue files the frame.
    quint64 entryKey() const { return messageKey & keyMask; }

    // After this frame is sent, its destination queue rests this many milliseconds.
    quint32 holdOffMs = 0;
    // Removed without sending when it reaches the head of its queue.
    bool suppressed = false;
    MsgPriority priority = MsgPriorityNormal;
    MsgReplacement replacement = MsgQueueBehind;
    quint64 messageKey = 0;
    quint64 keyMask = ~quint64(0);
    // Sender's message number, reported back when sent (0: no report).
    quint32 id = 0;
};

} // namespace quorvel::Carnit

Q_DECLARE_METATYPE(quorvel::Carnit::CCanTxMessage)
