#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device property addressed by remote id.
class STRUND_EXPORT CDevicePropertyRemIdKey : public CKey
{
public:
    CDevicePropertyRemIdKey();
    explicit CDevicePropertyRemIdKey(const QString &text);
    CDevicePropertyRemIdKey(const CRemId &remId, int channel, const QString &propertyName,
                            quint16 record);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
