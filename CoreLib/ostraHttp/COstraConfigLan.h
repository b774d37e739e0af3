#pragma once

#include "strund_global.h"

#include "ostraHttp/COstraLanConnection.h"

#include <QHostAddress>
#include <QString>

#include <array>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// Settings of the LAN page.
struct STRUND_EXPORT COstraConfigLan
{
    QString ownHostname;
    QHostAddress ipAddress;
    QHostAddress networkMask;
    QHostAddress gatewayAddress;
    bool DHCP = false;
    QHostAddress DNS1;
    QHostAddress DNS2;
    quint32 blockTime = 0;
    std::array<COstraLanConnection, 4> connections; // numbered 1 to 4 on the page
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
