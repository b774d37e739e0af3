// Hand-built TFTP packets for the tests.
#include "TftpBytes.h"

namespace TftpBytes {

namespace {
QByteArray word(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
    return bytes;
}
} // namespace

QByteArray request(quint16 opcode, const QByteArray &name, const QByteArray &mode,
                   const QByteArray &trailer)
{
    return word(opcode) + name + QByteArray(1, '\0') + mode + QByteArray(1, '\0') + trailer;
}

QByteArray rrq(const QByteArray &name, const QByteArray &mode)
{
    return request(1, name, mode);
}

QByteArray wrq(const QByteArray &name, const QByteArray &mode)
{
    return request(2, name, mode);
}

QByteArray data(quint16 block, const QByteArray &payload)
{
    return word(3) + word(block) + payload;
}

QByteArray ack(quint16 block)
{
    return word(4) + word(block);
}

QByteArray error(quint16 code, const QByteArray &message)
{
    return word(5) + word(code) + message + QByteArray(1, '\0');
}

quint16 opcode(const QByteArray &packet)
{
    return packet.size() < 2 ? 0 : quint16((quint8(packet[0]) << 8) | quint8(packet[1]));
}

quint16 block(const QByteArray &packet)
{
    return packet.size() < 4 ? 0 : quint16((quint8(packet[2]) << 8) | quint8(packet[3]));
}

} // namespace TftpBytes
