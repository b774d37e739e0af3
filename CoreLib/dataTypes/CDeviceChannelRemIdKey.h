#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device channel addressed by remote id.
class STRUND_EXPORT CDeviceChannelRemIdKey : public CTypedKey<KeyType::DeviceChannelRemId>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CDeviceChannelRemIdKey() = default;
    CDeviceChannelRemIdKey(const CRemId &remId, int channel)
    {
        setRemId(remId);
        setChannelNumber(channel);
    }
};

} // namespace quorvel::CoreLib::DataTypes
