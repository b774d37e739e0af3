#pragma once

#include "strund_global.h"
#include "deviceService/CBinFileDescriptor.h"
#include "deviceService/CHolmaSecurity.h"
#include "deviceService/CLoaderDescriptor.h"

#include <QList>
#include <QString>

namespace quorvel::CoreLib::DeviceService {

// What a serial firmware package holds, as its update descriptor says. A value type.
class STRUND_EXPORT CFwUpdateDescriptor
{
public:
    // The first entry whose version equals `version` exactly; out untouched when none.
    bool findMatchingHolmaSecurity(const QString &version, CHolmaSecurity &out) const;

    QString m_firmwareFile;
    QString m_folder; // left empty by the reader; the application fills it
    QList<CBinFileDescriptor> m_binFiles;
    QList<CHolmaSecurity> m_securityEntries;
    QList<CLoaderDescriptor> m_loaders;
};

} // namespace quorvel::CoreLib::DeviceService
