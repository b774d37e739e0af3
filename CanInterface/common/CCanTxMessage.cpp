// The frame to send.
#include "CCanTxMessage.h"

namespace quorvel::Carnit {

CCanTxMessage::CCanTxMessage(unsigned int holdOff, MsgPriority prio, MsgReplacement repl,
                             unsigned long long key, unsigned int number, bool suppress)
    : holdOffMs(holdOff)
    , suppressed(suppress)
    , priority(prio)
    , replacement(repl)
    , messageKey(key)
    , id(number)
{
}

} // namespace quorvel::Carnit
