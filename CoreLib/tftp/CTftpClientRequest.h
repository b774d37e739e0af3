#pragma once

// One datagram received on the server port, kept while the server socket is drained.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

class CTftpClientRequest : public QObject
{
public:
    CTftpClientRequest(const QHostAddress &address, quint16 port, const QByteArray &data)
        : clientAddress(address), clientPort(port), datagram(data)
    {
    }
    ~CTftpClientRequest() override = default;

    QHostAddress clientAddress;
    quint16 clientPort = 0;
    QByteArray datagram;
};

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
