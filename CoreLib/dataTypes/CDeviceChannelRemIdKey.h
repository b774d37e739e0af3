#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one device channel addressed by remote id.
class STRUND_EXPORT CDeviceChannelRemIdKey : public CKey
{
public:
    CDeviceChannelRemIdKey();
    explicit CDeviceChannelRemIdKey(const QString &text);
    CDeviceChannelRemIdKey(const CRemId &remId, int channel);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
