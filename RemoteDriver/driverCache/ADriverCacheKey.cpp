#include "ADriverCacheKey.h"

namespace quorvel::RemLib::RemoteDriver {

ADriverCacheKey::ADriverCacheKey() = default;

ADriverCacheKey::ADriverCacheKey(KeyType keyType)
    : m_keyType(keyType)
{ }

ADriverCacheKey::ADriverCacheKey(KeyType keyType, const CoreLib::DataTypes::CDeviceGuid &guid,
                                 quint16 speakerId)
    : m_keyType(keyType)
    , m_guid(guid.value())
    , m_speakerId(speakerId)
{
    initGuidString();
}

ADriverCacheKey::ADriverCacheKey(KeyType keyType, const QString &guidText, quint16 speakerId)
    : m_keyType(keyType)
    , m_guid(guidText.toUInt(nullptr, 16))
    , m_guidString(guidText.toUpper())
    , m_speakerId(speakerId)
{ }

void ADriverCacheKey::initGuidString()
{
    m_guidString = hexText(m_guid, 8).toUpper();
}

void ADriverCacheKey::joinKeyString(const QString &part)
{
    if (m_guidString.isEmpty())
        initGuidString();
    if (m_speakerIdString.isEmpty())
        m_speakerIdString = hexText(m_speakerId, 4);
    m_keyString = m_guidString + QLatin1Char('_') + m_speakerIdString + QLatin1Char('_') + part;
}

QString ADriverCacheKey::hexText(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

} // namespace quorvel::RemLib::RemoteDriver
