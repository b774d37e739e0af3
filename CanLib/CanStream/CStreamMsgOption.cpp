// Stream options: the base and its clone factory.
#include "CStreamMsgOption.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOption::CStreamMsgOption(QObject *parent)
    : AStreamInfo(MessageOption, parent)
{ }

CStreamMsgOption::CStreamMsgOption(MessageType type, QObject *parent)
    : AStreamInfo(MessageOption, parent)
    , m_messageType(type)
{ }

CStreamMsgOption::CStreamMsgOption(const CStreamMsgOption &other)
    : AStreamInfo(other)
    , m_messageType(other.m_messageType)
    , m_verifyOnly(other.m_verifyOnly)
    , m_sendDelay(other.m_sendDelay)
{ }

AStreamInfo *CStreamMsgOption::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOption>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
