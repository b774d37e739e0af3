#pragma once

#include "DriverTypes.h"
#include "drovna_global.h"

#include "dataTypes/CDeviceGuid.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One property of one channel of a device type.
class DROVNA_EXPORT CDriverPropertyTarget
{
public:
    CDriverPropertyTarget() = default;
    CDriverPropertyTarget(const CoreLib::DataTypes::CDeviceGuid &guid, QString propertyName)
        : m_guid(guid)
        , m_propertyName(std::move(propertyName))
    { }
    CDriverPropertyTarget(const CoreLib::DataTypes::CDeviceGuid &guid, QString propertyName,
                          DeviceChannel channel, quint16 record, quint16 speakerId)
        : m_channel(channel)
        , m_guid(guid)
        , m_propertyName(std::move(propertyName))
        , m_record(record)
        , m_speakerId(speakerId)
    { }

    DeviceChannel m_channel = DeviceChannel1;
    CoreLib::DataTypes::CDeviceGuid m_guid;
    QString m_propertyName;
    quint16 m_record = 0;
    quint16 m_speakerId = 1;
};

} // namespace quorvel::RemLib::RemoteDriver
