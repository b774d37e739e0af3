// Stream data: bytes, checksum and block bookkeeping.
#include "CStreamData.h"

#include "StreamingError.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamData::CStreamData(StreamDataType type, QObject *parent)
    : AStreamInfo(type, parent)
{
    clear();
}

CStreamData::CStreamData(const CStreamData &other)
    : AStreamInfo(other)
{
    *this = other;
}

CStreamData &CStreamData::operator=(const CStreamData &other)
{
    m_memoryType = other.m_memoryType;
    m_startAddress = other.m_startAddress;
    m_data = other.m_data;
    m_checksum = other.m_checksum;
    m_checksumEnabled = other.m_checksumEnabled;
    m_size = other.m_size;
    m_blockLength = other.m_blockLength;
    m_readPosition = other.m_readPosition;
    m_verifyOnly = other.m_verifyOnly;
    return *this;
}

AStreamInfo &CStreamData::operator=(const AStreamInfo &other)
{
    AStreamInfo::operator=(other);
    if (auto data = qobject_cast<const CStreamData *>(&other))
        *this = *data;
    return *this;
}

void CStreamData::clear()
{
    m_data.clear();
    m_checksum = 0;
    m_checksumEnabled = false;
    m_size = 0;
    m_blockLength = 0;
    m_readPosition = 0;
    m_memoryType = MemoryDefault;
    m_startAddress = 0;
    m_direction = DirectionNone;
    m_verifyOnly = false;
}

AStreamInfo *CStreamData::construct(const AStreamInfo *other) const
{
    auto data = qobject_cast<const CStreamData *>(other);
    return data ? new CStreamData(*data) : nullptr;
}

void CStreamData::setData(const QByteArray &data)
{
    m_data = data;
    m_readPosition = 0;
    m_checksum = 0;
    m_size = quint32(data.size());
    if (m_checksumEnabled && m_size && m_blockLength)
        m_checksum = streamChecksum(m_data.constData(), int(qMin(m_blockLength, m_size)));
}

void CStreamData::recalcChecksum()
{
    if (!m_size || !m_blockLength)
        return;
    const quint32 available =
        quint32(m_data.size()) > m_readPosition ? quint32(m_data.size()) - m_readPosition : 0;
    const quint32 count = qMin(qMin(m_blockLength, m_size), available);
    m_checksum = streamChecksum(m_data.constData() + m_readPosition, int(count));
}

void CStreamData::setStreamData(const CStreamData &other, StreamDataFlags flags)
{
    if (flags == StreamDataFlags(-1))
        flags &= ~StreamDataFlags(FlagDirection);
    if (flags & FlagMemoryType)
        m_memoryType = other.m_memoryType;
    if (flags & FlagStartAddress)
        m_startAddress = other.m_startAddress;
    if (flags & FlagData)
        m_data = other.m_data;
    if (flags & FlagChecksum)
        m_checksum = other.m_checksum;
    if (flags & FlagChecksumEnabled)
        m_checksumEnabled = other.m_checksumEnabled;
    if (flags & FlagSize)
        m_size = other.m_size;
    if (flags & FlagBlockLength)
        m_blockLength = other.m_blockLength;
    if (flags & FlagReadPosition)
        m_readPosition = other.m_readPosition;
    if (flags & FlagDirection)
        m_direction = other.m_direction;
    if (flags & FlagVerifyOnly)
        m_verifyOnly = other.m_verifyOnly;
}

} // namespace quorvel::RemLib::CanLib::CanStream
