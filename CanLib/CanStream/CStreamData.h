#pragma once

#include "AStreamInfo.h"
#include "StreamTypes.h"

#include <QByteArray>
#include <QFlags>

namespace quorvel::RemLib::CanLib::CanStream {

// A byte stream with its block bookkeeping.
class KESSEN_EXPORT CStreamData : public AStreamInfo
{
    Q_OBJECT
public:
    enum StreamDataFlag : qint32 {
        FlagMemoryType = 0x001,
        FlagStartAddress = 0x002,
        FlagData = 0x004,
        FlagChecksum = 0x008,
        FlagChecksumEnabled = 0x010,
        FlagSize = 0x020,
        FlagBlockLength = 0x040,
        FlagReadPosition = 0x080,
        FlagDirection = 0x100,
        FlagVerifyOnly = 0x200,
    };
    Q_DECLARE_FLAGS(StreamDataFlags, StreamDataFlag)

    explicit CStreamData(StreamDataType type = MemoryData, QObject *parent = nullptr);
    // No parent; copies every field with data type and direction.
    CStreamData(const CStreamData &other);
    // Copies every field but data type and direction.
    CStreamData &operator=(const CStreamData &other);
    AStreamInfo &operator=(const AStreamInfo &other) override;

    void clear() override;
    AStreamInfo *construct(const AStreamInfo *other) const override;

    // Takes the bytes; read position 0, size the byte count; checksum of the first block
    // when checksums are enabled, else 0.
    void setData(const QByteArray &data);
    // Checksum of the block at the read position, when size and block length are set.
    void recalcChecksum();
    // Copies the selected fields; all bits (-1) copy everything but the direction.
    void setStreamData(const CStreamData &other, StreamDataFlags flags);

    MemoryType m_memoryType = MemoryDefault;
    quint32 m_startAddress = 0;
    QByteArray m_data;
    quint16 m_checksum = 0;
    bool m_checksumEnabled = false;
    quint32 m_size = 0;
    quint32 m_blockLength = 0;
    quint32 m_readPosition = 0;
    bool m_verifyOnly = false;
};

} // namespace quorvel::RemLib::CanLib::CanStream

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::CanLib::CanStream::CStreamData::StreamDataFlags)
