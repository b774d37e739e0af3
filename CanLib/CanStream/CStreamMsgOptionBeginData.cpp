// CStreamMsgOptionBeginData: constructors and clone factory.
#include "CStreamMsgOptionBeginData.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionBeginData::CStreamMsgOptionBeginData(QObject *parent)
    : CStreamMsgOption(BeginData, parent)
{ }

CStreamMsgOptionBeginData::CStreamMsgOptionBeginData(const CStreamAddress *address, quint16 length,
                                                     const quint16 *checksum, QObject *parent)
    : CStreamMsgOption(BeginData, parent)
    , m_address(address ? address->address() : 0)
    , m_length(length)
    , m_hasChecksum(checksum != nullptr)
    , m_checksum(checksum ? *checksum : 0)
{ }

CStreamMsgOptionBeginData::CStreamMsgOptionBeginData(const CStreamMsgOptionBeginData &other) =
    default;

AStreamInfo *CStreamMsgOptionBeginData::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionBeginData>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
