#include "CDeviceChannelRemIdKey.h"

namespace quorvel::CoreLib::DataTypes {

CDeviceChannelRemIdKey::CDeviceChannelRemIdKey()
    : CKey(KeyType::DeviceChannelRemId)
{ }

CDeviceChannelRemIdKey::CDeviceChannelRemIdKey(const QString &text)
    : CKey(KeyType::DeviceChannelRemId, text)
{ }

CDeviceChannelRemIdKey::CDeviceChannelRemIdKey(const CRemId &remId, int channel)
    : CKey(KeyType::DeviceChannelRemId)
{
    setRemId(remId);
    setChannelNumber(channel);
}

} // namespace quorvel::CoreLib::DataTypes
