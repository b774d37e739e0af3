#pragma once

#include "ADriverCacheKey.h"

namespace quorvel::RemLib::RemoteDriver {

// Key of a filter slot of a speaker setup.
class DROVNA_EXPORT CDriverCacheKeyFilter : public ADriverCacheKey
{
public:
    CDriverCacheKeyFilter();
    CDriverCacheKeyFilter(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                          quint8 filterNumber);
    CDriverCacheKeyFilter(const QString &guidText, quint16 speakerId, quint8 filterNumber);

    void initKeyString() override;

    quint8 m_filterNumber = 0;
    QString m_filterNumberString; // 2 lower-case hexadecimal digits
};

} // namespace quorvel::RemLib::RemoteDriver
