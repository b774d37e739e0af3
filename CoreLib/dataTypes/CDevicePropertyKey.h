#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device property: device id, channel, property name and record.
class STRUND_EXPORT CDevicePropertyKey : public CKey
{
public:
    CDevicePropertyKey();
    explicit CDevicePropertyKey(const QString &text);
    CDevicePropertyKey(quint16 deviceId, int channel, const QString &propertyName,
                       quint16 record = 0);
    // Initial state, then the conversion from other.
    CDevicePropertyKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
