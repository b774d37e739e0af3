#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device channel: device id and channel number.
class STRUND_EXPORT CDeviceChannelKey : public CKey
{
public:
    CDeviceChannelKey();
    explicit CDeviceChannelKey(const QString &text);
    CDeviceChannelKey(quint16 deviceId, int channel);
    // Initial state, then the conversion from other.
    CDeviceChannelKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
