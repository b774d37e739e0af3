#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// One of the four connections of the LAN page.
struct STRUND_EXPORT COstraLanConnection
{
    quint32 automaticConnectionMode = 0; // 0, 85 or 255
    quint32 transportProtocol = 0;       // 0 or 1
    quint16 portNumber = 0;
    QString remoteIPAddress;
    quint16 remotePortNumber = 0;
    quint32 connectionInactivityTimer = 0;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
