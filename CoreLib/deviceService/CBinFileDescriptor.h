#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel::CoreLib::DeviceService {

// A binary file of a firmware package and where it goes.
class STRUND_EXPORT CBinFileDescriptor
{
public:
    char m_memType = 0; // memory type letter as written
    qint32 m_address = 0;
    QString m_file; // full path
};

} // namespace quorvel::CoreLib::DeviceService
