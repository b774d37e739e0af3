// CStreamMsgOptionCmdMemoryType: constructors and clone factory.
#include "CStreamMsgOptionCmdMemoryType.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionCmdMemoryType::CStreamMsgOptionCmdMemoryType(QObject *parent)
    : CStreamMsgOptionCommand(ReadRequest, parent)
{ }

CStreamMsgOptionCmdMemoryType::CStreamMsgOptionCmdMemoryType(StreamCommand command,
                                                             MemoryType memoryType, QObject *parent)
    : CStreamMsgOptionCommand(command, parent)
    , m_memoryType(memoryType)
{ }

CStreamMsgOptionCmdMemoryType::CStreamMsgOptionCmdMemoryType(
    const CStreamMsgOptionCmdMemoryType &other) = default;

AStreamInfo *CStreamMsgOptionCmdMemoryType::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCmdMemoryType>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
