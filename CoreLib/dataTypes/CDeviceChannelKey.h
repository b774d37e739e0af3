#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device channel: device id and channel number.
class STRUND_EXPORT CDeviceChannelKey : public CTypedKey<KeyType::DeviceChannel>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CDeviceChannelKey() = default;
    CDeviceChannelKey(quint16 deviceId, int channel)
    {
        setDeviceId(deviceId);
        setChannelNumber(channel);
    }
    CDeviceChannelKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
