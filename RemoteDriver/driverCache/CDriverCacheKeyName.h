#pragma once

#include "ADriverCacheKey.h"

namespace quorvel::RemLib::RemoteDriver {

// Key of an object definition by property name.
class DROVNA_EXPORT CDriverCacheKeyName : public ADriverCacheKey
{
public:
    CDriverCacheKeyName();
    CDriverCacheKeyName(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                        const QString &name);
    CDriverCacheKeyName(const QString &guidText, quint16 speakerId, const QString &name);

    void initKeyString() override;

    QString m_name;
};

} // namespace quorvel::RemLib::RemoteDriver
