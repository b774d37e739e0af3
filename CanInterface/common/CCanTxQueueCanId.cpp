// The transmit queue of one destination CAN id.
#include "CCanTxQueueCanId.h"

namespace quorvel::Carnit {

CCanTxQueueCanId::CCanTxQueueCanId()
    : canId(quint16(0))
{
}

CCanTxQueueCanId::CCanTxQueueCanId(const CCanId &id)
    : canId(id)
{
}

CCanTxQueueCanId::CCanTxQueueCanId(unsigned short id)
    : canId(quint16(id))
{
}

int CCanTxQueueCanId::push(const CCanTxMessage &message)
{
    const int result = CCanTxQueue::push(message);
    if (result >= 0)
        lastPushTime.start();
    return result;
}

} // namespace quorvel::Carnit
