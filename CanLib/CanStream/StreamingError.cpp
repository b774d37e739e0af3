// Stream result texts and the stream checksum.
#include "StreamingError.h"

#include <QCoreApplication>

namespace quorvel::RemLib::CanLib::CanStream {

QString streamingErrorToString(StreamingError error)
{
    struct Row
    {
        StreamingError code;
        const char *text;
    };
    static const Row rows[] = {
        { NoError, QT_TRANSLATE_NOOP("QObject", "No Error.") },
        { UnknownDevice, QT_TRANSLATE_NOOP("QObject", "Unknown device.") },
        { NotStreaming, QT_TRANSLATE_NOOP("QObject", "Device not in streaming mode.") },
        { InvalidCanMessage, QT_TRANSLATE_NOOP("QObject", "Invalid CAN message.") },
        { ProtectedMemory, QT_TRANSLATE_NOOP("QObject", "Writing into protected memory.") },
        { WrongMemoryType, QT_TRANSLATE_NOOP("QObject", "Wrong memorytype.") },
        { WrongCommand, QT_TRANSLATE_NOOP("QObject", "Wrong command.") },
        { TooManyData, QT_TRANSLATE_NOOP("QObject", "Too many data.") },
        { DeviceReadError, QT_TRANSLATE_NOOP("QObject", "Device read error.") },
        { DeviceWriteError, QT_TRANSLATE_NOOP("QObject", "Device write error.") },
        { DeviceChecksumError, QT_TRANSLATE_NOOP("QObject", "Device Checksum error.") },
        { DeviceWriteProtected, QT_TRANSLATE_NOOP("QObject", "Device write protected (login).") },
        { DeviceTimeout, QT_TRANSLATE_NOOP("QObject", "Device timeout") },
        { NoAnswer, QT_TRANSLATE_NOOP("QObject", "No answer.") },
        { ChecksumError, QT_TRANSLATE_NOOP("QObject", "Checksum error.") },
        { DataDifferent, QT_TRANSLATE_NOOP("QObject", "Data different.") },
        { FileError, QT_TRANSLATE_NOOP("QObject", "File error.") },
        { WrongLoader, QT_TRANSLATE_NOOP("QObject", "Wrong loader.") },
        { DeviceLost, QT_TRANSLATE_NOOP("QObject", "Device lost.") },
    };
    for (const Row &row : rows) {
        if (row.code == error)
            return QCoreApplication::translate("QObject", row.text);
    }
    return QString();
}

quint16 streamChecksum(const char *bytes, int count, quint16 start)
{
    quint16 sum = start;
    for (int i = 0; i < count; ++i)
        sum = quint16(sum + quint8(bytes[i]));
    return sum;
}

} // namespace quorvel::RemLib::CanLib::CanStream
