#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device property: device id, channel, property name and record.
class STRUND_EXPORT CDevicePropertyKey : public CTypedKey<KeyType::DeviceProperty>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CDevicePropertyKey() = default;
    CDevicePropertyKey(quint16 deviceId, int channel, const QString &propertyName,
                       quint16 record = 0)
    {
        setDeviceId(deviceId);
        setChannelNumber(channel);
        setPropertyName(propertyName);
        setRecordNumber(record);
    }
    CDevicePropertyKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
