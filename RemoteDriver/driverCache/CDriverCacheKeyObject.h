#pragma once

#include "ADriverCacheKey.h"

namespace quorvel::RemLib::RemoteDriver {

// Key of an object definition by object number.
class DROVNA_EXPORT CDriverCacheKeyObject : public ADriverCacheKey
{
public:
    CDriverCacheKeyObject();
    CDriverCacheKeyObject(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                          quint16 objectNumber);
    CDriverCacheKeyObject(const QString &guidText, quint16 speakerId, quint16 objectNumber);

    void initKeyString() override;

    QString m_objectNumberString; // 4 lower-case hexadecimal digits
    quint16 m_objectNumber = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
