#pragma once

#include "strund_global.h"

#include "ostraHttp/COstraCanObject.h"

#include <array>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// Settings of the CAN page.
struct STRUND_EXPORT COstraConfigCan
{
    quint32 CAN_Baud_Rate = 0; // 0 to 7
    bool canopenObjects = false;
    quint32 timestampMode = 0; // 0, 1 or 3
    std::array<COstraCanObject, 7> canObjects; // numbered 1 to 7 on the page
    std::array<COstraCanObject, 7> ethObjects;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
