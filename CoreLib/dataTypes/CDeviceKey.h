#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device: the 16-bit device id.
class STRUND_EXPORT CDeviceKey : public CKey
{
public:
    CDeviceKey();
    explicit CDeviceKey(const QString &text);
    explicit CDeviceKey(quint16 deviceId);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
