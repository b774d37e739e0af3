// Building and bounded parsing of the five TFTP packet kinds.
#include "TftpPacket.h"

#include <cstring>

namespace quorvel {
namespace CoreLib {
namespace TFTP {
namespace TftpPacket {

namespace {

quint16 wordAt(const char *datagram, qint64 length, qint64 offset)
{
    if (!datagram || length < offset + 2)
        return 0;
    return quint16((quint16(quint8(datagram[offset])) << 8) | quint8(datagram[offset + 1]));
}

void appendWord(QByteArray &packet, quint16 value)
{
    packet.append(char(value >> 8));
    packet.append(char(value & 0xFF));
}

// Bytes from begin up to the first zero before end; end itself when there is none.
const char *fieldEnd(const char *begin, const char *end)
{
    const void *zero = std::memchr(begin, 0, size_t(end - begin));
    return zero ? static_cast<const char *>(zero) : end;
}

QString utf8Field(const char *begin, const char *end)
{
    return end > begin ? QString::fromUtf8(begin, int(end - begin)) : QString();
}

} // namespace

quint16 opcode(const char *datagram, qint64 length)
{
    return wordAt(datagram, length, 0);
}

quint16 blockNumber(const char *datagram, qint64 length)
{
    return wordAt(datagram, length, 2);
}

QByteArray buildRequest(quint16 opcode, const QString &fileName, const QString &mode)
{
    const QByteArray name = fileName.toLatin1();
    const QByteArray modeBytes = mode.toLatin1();
    if (2 + name.size() + 1 + modeBytes.size() + 1 > kTftpMaxPacketSize)
        return QByteArray();
    QByteArray packet;
    packet.reserve(4 + name.size() + modeBytes.size());
    appendWord(packet, opcode);
    packet.append(name);
    packet.append('\0');
    packet.append(modeBytes);
    packet.append('\0');
    return packet;
}

QByteArray buildError(quint16 code, const QString &message)
{
    const QByteArray text = message.toLatin1();
    if (text.size() + 5 > kTftpMaxPacketSize)
        return QByteArray();
    QByteArray packet;
    packet.reserve(text.size() + 5);
    appendWord(packet, OpcodeError);
    appendWord(packet, code);
    packet.append(text);
    packet.append('\0');
    return packet;
}

QByteArray buildData(quint16 block, const char *payload, qint64 length)
{
    if (length < 0 || length > kTftpBlockSize)
        return QByteArray();
    QByteArray packet;
    packet.reserve(int(length) + kTftpHeaderSize);
    appendWord(packet, OpcodeData);
    appendWord(packet, block);
    if (length > 0)
        packet.append(payload, int(length));
    return packet;
}

QByteArray buildAck(quint16 block)
{
    QByteArray packet;
    appendWord(packet, OpcodeAck);
    appendWord(packet, block);
    return packet;
}

void parseFileNameAndMode(const char *datagram, qint64 length, QString *fileName, QString *mode)
{
    QString name;
    QString modeText;
    if (datagram && length >= 3) {
        const char *end = datagram + length;
        const char *nameBegin = datagram + 2;
        const char *nameEnd = fieldEnd(nameBegin, end);
        name = utf8Field(nameBegin, nameEnd);
        if (nameEnd < end) {
            const char *modeBegin = nameEnd + 1;
            modeText = utf8Field(modeBegin, fieldEnd(modeBegin, end));
        }
    }
    if (fileName)
        *fileName = name;
    if (mode)
        *mode = modeText;
}

void parseErrorPacket(const char *datagram, qint64 length, quint16 *code, QString *message)
{
    if (code)
        *code = wordAt(datagram, length, 2);
    QString text;
    if (datagram && length >= 5) {
        const char *begin = datagram + 4;
        // The last byte stands for the terminator, whatever it holds.
        text = utf8Field(begin, fieldEnd(begin, datagram + length - 1));
    }
    if (message)
        *message = text;
}

} // namespace TftpPacket
} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
