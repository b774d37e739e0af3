// The received frame.
#include "CCanRxMessage.h"

namespace quorvel::Carnit {

CCanRxMessage::CCanRxMessage()
    : rxTime(QTime::currentTime())
{
}

CCanRxMessage::CCanRxMessage(const CCanMessage &message, IfcChannel channel)
    : CCanMessage(message)
    , ifcChannel(channel)
    , rxTime(QTime::currentTime())
{
}

bool CCanRxMessage::operator==(const CCanRxMessage &other) const
{
    return CCanMessage::operator==(other) && ifcChannel == other.ifcChannel
        && rxTime == other.rxTime;
}

} // namespace quorvel::Carnit
