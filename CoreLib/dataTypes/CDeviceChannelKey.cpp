#include "CDeviceChannelKey.h"

namespace quorvel::CoreLib::DataTypes {

CDeviceChannelKey::CDeviceChannelKey()
    : CKey(KeyType::DeviceChannel)
{ }

CDeviceChannelKey::CDeviceChannelKey(const QString &text)
    : CKey(KeyType::DeviceChannel, text)
{ }

CDeviceChannelKey::CDeviceChannelKey(quint16 deviceId, int channel)
    : CKey(KeyType::DeviceChannel)
{
    setDeviceId(deviceId);
    setChannelNumber(channel);
}

CDeviceChannelKey::CDeviceChannelKey(const CKey &other)
    : CKey(KeyType::DeviceChannel, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
