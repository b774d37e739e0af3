#pragma once

// Socket helpers shared by the TFTP server and client: release, drain, complete send.

#include <QHostAddress>
#include <QUdpSocket>

#include <memory>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

// Deleter for an owned transfer or server socket: disconnects its signals, flushes,
// aborts and closes it, and deletes it through the event loop.
struct TftpSocketRelease
{
    void operator()(QUdpSocket *socket) const;
};
using TftpSocketPtr = std::unique_ptr<QUdpSocket, TftpSocketRelease>;

namespace TftpSocket {

// Reads and drops every pending datagram, until none is pending or a read fails.
void flushRxDatagrams(QUdpSocket *socket);

// True when the whole packet went out; false without a socket or on a short send.
bool sendAll(QUdpSocket *socket, const QByteArray &packet, const QHostAddress &address,
             quint16 port);

// Reads the next pending datagram into *datagram with its sender: its length, or -1
// when the read failed (the caller stops draining then, so it never spins).
qint64 readNext(QUdpSocket *socket, QByteArray *datagram, QHostAddress *sender,
                quint16 *senderPort);

} // namespace TftpSocket

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
