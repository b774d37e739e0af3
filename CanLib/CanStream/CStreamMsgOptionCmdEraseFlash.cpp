// CStreamMsgOptionCmdEraseFlash: constructors and clone factory.
#include "CStreamMsgOptionCmdEraseFlash.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionCmdEraseFlash::CStreamMsgOptionCmdEraseFlash(QObject *parent)
    : CStreamMsgOptionCmdMemoryType(EraseFlash, MemoryDefault, parent)
{ }

CStreamMsgOptionCmdEraseFlash::CStreamMsgOptionCmdEraseFlash(MemoryType memoryType, EraseFlag flag,
                                                             quint8 addressHigh,
                                                             quint8 addressMiddle, QObject *parent)
    : CStreamMsgOptionCmdMemoryType(EraseFlash, memoryType, parent)
    , m_eraseFlag(flag)
    , m_addressHigh(addressHigh)
    , m_addressMiddle(addressMiddle)
{ }

CStreamMsgOptionCmdEraseFlash::CStreamMsgOptionCmdEraseFlash(
    const CStreamMsgOptionCmdEraseFlash &other) = default;

AStreamInfo *CStreamMsgOptionCmdEraseFlash::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCmdEraseFlash>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
