#pragma once

#include "strund_global.h"

#include <QString>
#include <QStringList>

namespace quorvel::CoreLib::DeviceService {

// A loader program of a firmware package and the hardware types it serves.
class STRUND_EXPORT CLoaderDescriptor
{
public:
    QStringList m_hardwareTypes;
    QString m_file; // full path
};

} // namespace quorvel::CoreLib::DeviceService
