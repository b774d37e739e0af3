// CStreamMsgOptionCmdLoginLevel: constructors and clone factory.
#include "CStreamMsgOptionCmdLoginLevel.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionCmdLoginLevel::CStreamMsgOptionCmdLoginLevel(QObject *parent)
    : CStreamMsgOptionCommand(LoginLevel, parent)
{ }

CStreamMsgOptionCmdLoginLevel::CStreamMsgOptionCmdLoginLevel(quint8 level, QObject *parent)
    : CStreamMsgOptionCommand(LoginLevel, parent)
    , m_level(level)
{ }

CStreamMsgOptionCmdLoginLevel::CStreamMsgOptionCmdLoginLevel(
    const CStreamMsgOptionCmdLoginLevel &other) = default;

AStreamInfo *CStreamMsgOptionCmdLoginLevel::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCmdLoginLevel>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
