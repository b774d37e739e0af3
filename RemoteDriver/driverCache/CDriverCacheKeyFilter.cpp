#include "CDriverCacheKeyFilter.h"

namespace quorvel::RemLib::RemoteDriver {

CDriverCacheKeyFilter::CDriverCacheKeyFilter()
    : ADriverCacheKey(KeyFilter)
{ }

CDriverCacheKeyFilter::CDriverCacheKeyFilter(const CoreLib::DataTypes::CDeviceGuid &guid,
                                             quint16 speakerId, quint8 filterNumber)
    : ADriverCacheKey(KeyFilter, guid, speakerId)
    , m_filterNumber(filterNumber)
{
    initKeyString();
}

CDriverCacheKeyFilter::CDriverCacheKeyFilter(const QString &guidText, quint16 speakerId,
                                             quint8 filterNumber)
    : ADriverCacheKey(KeyFilter, guidText, speakerId)
    , m_filterNumber(filterNumber)
{
    initKeyString();
}

void CDriverCacheKeyFilter::initKeyString()
{
    if (m_filterNumberString.isEmpty())
        m_filterNumberString = hexText(m_filterNumber, 2);
    joinKeyString(m_filterNumberString);
}

} // namespace quorvel::RemLib::RemoteDriver
