// Release, drain and send helpers for the TFTP sockets.
#include "TftpSocketTools.h"

namespace quorvel {
namespace CoreLib {
namespace TFTP {

void TftpSocketRelease::operator()(QUdpSocket *socket) const
{
    if (!socket)
        return;
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->flush();
    socket->abort();
    socket->close();
    socket->deleteLater();
}

namespace TftpSocket {

namespace {
constexpr int kMaxUdpPayload = 65507;
} // namespace

void flushRxDatagrams(QUdpSocket *socket)
{
    if (!socket)
        return;
    QByteArray buffer;
    while (socket->hasPendingDatagrams()) {
        buffer.resize(int(qMax<qint64>(socket->pendingDatagramSize(), 1)));
        if (socket->readDatagram(buffer.data(), buffer.size()) < 0)
            break;
    }
}

bool sendAll(QUdpSocket *socket, const QByteArray &packet, const QHostAddress &address,
             quint16 port)
{
    if (!socket || packet.isEmpty())
        return false;
    return socket->writeDatagram(packet, address, port) == packet.size();
}

qint64 readNext(QUdpSocket *socket, QByteArray *datagram, QHostAddress *sender,
                quint16 *senderPort)
{
    // Largest UDP payload: one receive call, no size peek before it.
    datagram->resize(kMaxUdpPayload);
    const qint64 read = socket->readDatagram(datagram->data(), datagram->size(), sender, senderPort);
    datagram->resize(int(qMax<qint64>(read, 0)));
    return read;
}

} // namespace TftpSocket
} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
