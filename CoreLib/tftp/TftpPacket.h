#pragma once

// TFTP packets as both the server and the client build and parse them: 512-byte
// blocks, no option extension, every parser bounded by the datagram's length.

#include "strund_global.h"

#include <QByteArray>
#include <QString>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

enum ETftpOpcode : quint16 {
    OpcodeRrq = 1,
    OpcodeWrq = 2,
    OpcodeData = 3,
    OpcodeAck = 4,
    OpcodeError = 5,
};

constexpr quint16 kTftpServerPort = 69;
constexpr int kTftpBlockSize = 512;
constexpr int kTftpMaxPacketSize = 516;
constexpr int kTftpHeaderSize = 4;

// ERROR codes.
constexpr quint16 kTftpErrorFileNotFound = 1;
constexpr quint16 kTftpErrorAccessViolation = 2;
constexpr quint16 kTftpErrorUnknownTransferId = 5;

namespace TftpPacket {

// The 16-bit big-endian word at offset 0 (opcode) or 2 (block number or error code);
// 0 when the datagram is too short to hold it.
STRUND_EXPORT quint16 opcode(const char *datagram, qint64 length);
STRUND_EXPORT quint16 blockNumber(const char *datagram, qint64 length);

// RRQ/WRQ: opcode, name, 0, mode, 0 with both texts in Latin-1. Empty when the packet
// would exceed 516 bytes.
STRUND_EXPORT QByteArray buildRequest(quint16 opcode, const QString &fileName, const QString &mode);

// ERROR: 0x00 0x05, code, message in Latin-1, 0. Empty when longer than 516 bytes.
STRUND_EXPORT QByteArray buildError(quint16 code, const QString &message);

// DATA: 0x00 0x03, block, payload. Empty when the payload exceeds 512 bytes.
STRUND_EXPORT QByteArray buildData(quint16 block, const char *payload, qint64 length);

// ACK: 0x00 0x04, block; always 4 bytes.
STRUND_EXPORT QByteArray buildAck(quint16 block);

// Name and mode of a request, each up to its zero byte and never past the datagram's
// end; a name that runs to the end ends there and leaves the mode empty. Below 3 bytes
// both are empty. Bytes behind the mode's zero (options) are ignored.
STRUND_EXPORT void parseFileNameAndMode(const char *datagram, qint64 length, QString *fileName,
                                        QString *mode);

// Code (bytes 2-3) and message of an ERROR packet. The last byte of the datagram counts
// as the terminator whatever it holds; below 5 bytes the message is empty.
STRUND_EXPORT void parseErrorPacket(const char *datagram, qint64 length, quint16 *code,
                                    QString *message);

} // namespace TftpPacket

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
