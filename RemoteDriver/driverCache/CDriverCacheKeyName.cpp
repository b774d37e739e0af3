#include "CDriverCacheKeyName.h"

namespace quorvel::RemLib::RemoteDriver {

CDriverCacheKeyName::CDriverCacheKeyName()
    : ADriverCacheKey(KeyName)
{ }

CDriverCacheKeyName::CDriverCacheKeyName(const CoreLib::DataTypes::CDeviceGuid &guid,
                                         quint16 speakerId, const QString &name)
    : ADriverCacheKey(KeyName, guid, speakerId)
    , m_name(name)
{
    initKeyString();
}

CDriverCacheKeyName::CDriverCacheKeyName(const QString &guidText, quint16 speakerId,
                                         const QString &name)
    : ADriverCacheKey(KeyName, guidText, speakerId)
    , m_name(name)
{
    initKeyString();
}

void CDriverCacheKeyName::initKeyString()
{
    joinKeyString(m_name);
}

} // namespace quorvel::RemLib::RemoteDriver
