#include "CDeviceKey.h"

namespace quorvel::CoreLib::DataTypes {

CDeviceKey::CDeviceKey()
    : CKey(KeyType::Device)
{ }

CDeviceKey::CDeviceKey(const QString &text)
    : CKey(KeyType::Device, text)
{ }

CDeviceKey::CDeviceKey(quint16 deviceId)
    : CKey(KeyType::Device)
{
    setDeviceId(deviceId);
}

} // namespace quorvel::CoreLib::DataTypes
