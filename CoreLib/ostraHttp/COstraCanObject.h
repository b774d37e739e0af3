#pragma once

#include "strund_global.h"

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// One CAN or Ethernet object of the CAN page.
struct STRUND_EXPORT COstraCanObject
{
    bool enabled = false;
    quint32 canIDType = 0; // 0 or 1
    quint32 maskRegister = 0;
    quint32 IDRegister = 0;
    quint32 inhibitTime = 0;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
