#pragma once

#include "kessen_global.h"

#include "CRecord.h"

namespace quorvel::RemLib::CanLib::Driver {

// The 64-bit message key of a frame. Object frames: bits 0-15 the object number word as
// sent, 16-31 the record, 32-47 the frame index of a multi-frame write, 48-55 byte 0,
// 56-63 the length.
class KESSEN_EXPORT CCanMessageKey
{
public:
    CCanMessageKey() = default;
    CCanMessageKey(quint64 key)
        : m_key(key)
    { }
    // The 16-bit value does not enter the key.
    CCanMessageKey(const RemoteDriver::CRecord &record, quint16)
        : m_key(record.value())
    { }

    static quint64 objectFrameKey(quint32 recordWord, quint16 frameIndex, quint8 byte0,
                                  quint8 length)
    {
        return quint64(recordWord) | quint64(frameIndex) << 32 | quint64(byte0) << 48 |
            quint64(length) << 56;
    }

    operator quint64() const { return m_key; }
    quint64 key() const { return m_key; }

private:
    quint64 m_key = 0;
};

} // namespace quorvel::RemLib::CanLib::Driver
