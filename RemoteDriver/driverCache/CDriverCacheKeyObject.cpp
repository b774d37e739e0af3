#include "CDriverCacheKeyObject.h"

namespace quorvel::RemLib::RemoteDriver {

CDriverCacheKeyObject::CDriverCacheKeyObject()
    : ADriverCacheKey(KeyObject)
{ }

CDriverCacheKeyObject::CDriverCacheKeyObject(const CoreLib::DataTypes::CDeviceGuid &guid,
                                             quint16 speakerId, quint16 objectNumber)
    : ADriverCacheKey(KeyObject, guid, speakerId)
    , m_objectNumber(objectNumber)
{
    initKeyString();
}

CDriverCacheKeyObject::CDriverCacheKeyObject(const QString &guidText, quint16 speakerId,
                                             quint16 objectNumber)
    : ADriverCacheKey(KeyObject, guidText, speakerId)
    , m_objectNumber(objectNumber)
{
    initKeyString();
}

void CDriverCacheKeyObject::initKeyString()
{
    if (m_objectNumberString.isEmpty())
        m_objectNumberString = hexText(m_objectNumber, 4);
    joinKeyString(m_objectNumberString);
}

} // namespace quorvel::RemLib::RemoteDriver
