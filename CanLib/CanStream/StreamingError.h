#pragma once

#include "kessen_global.h"

#include <QMetaType>
#include <QString>

namespace quorvel::RemLib::CanLib::CanStream {

// Result of a stream transfer: the device's 16-bit status or the host's own codes.
enum StreamingError : qint32 {
    NoError = 0,
    UnknownDevice = 10,
    NotStreaming = 11,
    InvalidCanMessage = 12,
    ProtectedMemory = -18,
    WrongMemoryType = -19,
    WrongCommand = -100,
    TooManyData = -101,
    DeviceReadError = -102,
    DeviceWriteError = -103,
    DeviceChecksumError = -104,
    DeviceWriteProtected = -105,
    DeviceTimeout = -110,
    NoAnswer = -111,
    ChecksumError = -112,
    DataDifferent = -113,
    FileError = -114,
    WrongLoader = -115,
    DeviceLost = -116,
};

// The user text of a code; empty for an unknown one.
KESSEN_EXPORT QString streamingErrorToString(StreamingError error);

// 16-bit wrap-around sum of the bytes.
KESSEN_EXPORT quint16 streamChecksum(const char *bytes, int count, quint16 start = 0);

} // namespace quorvel::RemLib::CanLib::CanStream

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CanStream::StreamingError)
