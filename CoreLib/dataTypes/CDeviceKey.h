#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device: the 16-bit device id.
class STRUND_EXPORT CDeviceKey : public CTypedKey<KeyType::Device>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CDeviceKey() = default;
    explicit CDeviceKey(quint16 deviceId) { setDeviceId(deviceId); }
};

} // namespace quorvel::CoreLib::DataTypes
