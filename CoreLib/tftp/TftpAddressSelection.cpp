// Subnet test and bind-address lookup over the host's interfaces.
#include "TftpAddressSelection.h"

#include <QNetworkInterface>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

bool isAddrInSubnet(const QHostAddress &address, const QHostAddress &subnetAddress,
                    const QHostAddress &netmask)
{
    const QAbstractSocket::NetworkLayerProtocol protocol = address.protocol();
    if (subnetAddress.protocol() != protocol || netmask.protocol() != protocol)
        return false;
    if (protocol == QAbstractSocket::IPv4Protocol)
        return ((address.toIPv4Address() ^ subnetAddress.toIPv4Address()) & netmask.toIPv4Address())
            == 0;
    if (protocol == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR a = address.toIPv6Address();
        const Q_IPV6ADDR s = subnetAddress.toIPv6Address();
        const Q_IPV6ADDR m = netmask.toIPv6Address();
        for (int i = 0; i < 16; ++i) {
            if ((a[i] & m[i]) != (s[i] & m[i]))
                return false;
        }
        return true;
    }
    return false;
}

bool findBindAddress(const QHostAddress &peer, QHostAddress *bindAddress)
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (peer.isInSubnet(entry.ip(), entry.prefixLength())) {
                if (bindAddress)
                    *bindAddress = entry.ip();
                return true;
            }
        }
    }
    return false;
}

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
