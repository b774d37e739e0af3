#include "CDevicePropertyKey.h"

namespace quorvel::CoreLib::DataTypes {

CDevicePropertyKey::CDevicePropertyKey()
    : CKey(KeyType::DeviceProperty)
{ }

CDevicePropertyKey::CDevicePropertyKey(const QString &text)
    : CKey(KeyType::DeviceProperty, text)
{ }

CDevicePropertyKey::CDevicePropertyKey(quint16 deviceId, int channel, const QString &propertyName,
                                       quint16 record)
    : CKey(KeyType::DeviceProperty)
{
    setDeviceId(deviceId);
    setChannelNumber(channel);
    setPropertyName(propertyName);
    setRecordNumber(record);
}

CDevicePropertyKey::CDevicePropertyKey(const CKey &other)
    : CKey(KeyType::DeviceProperty, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
