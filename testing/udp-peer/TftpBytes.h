#pragma once

// TFTP packets written out byte by byte for tests, independent of the code under test.

#include <QByteArray>

namespace TftpBytes {

QByteArray request(quint16 opcode, const QByteArray &name, const QByteArray &mode,
                   const QByteArray &trailer = QByteArray());
QByteArray rrq(const QByteArray &name, const QByteArray &mode = "octet");
QByteArray wrq(const QByteArray &name, const QByteArray &mode = "octet");
QByteArray data(quint16 block, const QByteArray &payload = QByteArray());
QByteArray ack(quint16 block);
QByteArray error(quint16 code, const QByteArray &message);

// Opcode and block number of a received packet (0 when too short).
quint16 opcode(const QByteArray &packet);
quint16 block(const QByteArray &packet);

} // namespace TftpBytes
