#pragma once

#include "DriverTypes.h"
#include "drovna_global.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One row of the Guids table.
class DROVNA_EXPORT CDriverCacheGuidItem
{
public:
    CDriverCacheGuidItem() = default;
    CDriverCacheGuidItem(quint32 guid, const QString &deviceType, const QString &version,
                         GuidAccess access)
        : m_guid(guid)
        , m_deviceType(deviceType)
        , m_version(version)
        , m_guidAccess(access)
    { }

    quint8 makerByte() const { return quint8(m_guid >> 24); }
    quint8 versionByte() const { return quint8(m_guid >> 8); }
    quint8 modelByte() const { return quint8(m_guid); }

    quint32 m_guid = 0;
    QString m_deviceType; // model name
    QString m_version; // carried only
    GuidAccess m_guidAccess = GuidAccessNone;
};

} // namespace quorvel::RemLib::RemoteDriver
