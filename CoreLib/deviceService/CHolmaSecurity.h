#pragma once

#include "strund_global.h"

#include <QString>

#include <array>

namespace quorvel::CoreLib::DeviceService {

// The monitor-mode security code a controller expects while a firmware version runs.
class STRUND_EXPORT CHolmaSecurity
{
public:
    std::array<unsigned char, 8> m_code {};
    QString m_version;
};

} // namespace quorvel::CoreLib::DeviceService
