#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// Settings of the device information page.
struct STRUND_EXPORT COstraConfigDevInfo
{
    QString deviceName;
    QString macAddress;
    QString hardwareVersion;
    QString softwareVersion;
    QString errorStatus;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
