#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device property addressed by remote id.
class STRUND_EXPORT CDevicePropertyRemIdKey : public CTypedKey<KeyType::DevicePropertyRemId>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CDevicePropertyRemIdKey() = default;
    CDevicePropertyRemIdKey(const CRemId &remId, int channel, const QString &propertyName,
                            quint16 record)
    {
        setRemId(remId);
        setChannelNumber(channel);
        setPropertyName(propertyName);
        setRecordNumber(record);
    }
};

} // namespace quorvel::CoreLib::DataTypes
