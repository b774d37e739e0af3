#include "CDevicePropertyRemIdKey.h"

namespace quorvel::CoreLib::DataTypes {

CDevicePropertyRemIdKey::CDevicePropertyRemIdKey()
    : CKey(KeyType::DevicePropertyRemId)
{ }

CDevicePropertyRemIdKey::CDevicePropertyRemIdKey(const QString &text)
    : CKey(KeyType::DevicePropertyRemId, text)
{ }

CDevicePropertyRemIdKey::CDevicePropertyRemIdKey(const CRemId &remId, int channel,
                                                 const QString &propertyName, quint16 record)
    : CKey(KeyType::DevicePropertyRemId)
{
    setRemId(remId);
    setChannelNumber(channel);
    setPropertyName(propertyName);
    setRecordNumber(record);
}

} // namespace quorvel::CoreLib::DataTypes
