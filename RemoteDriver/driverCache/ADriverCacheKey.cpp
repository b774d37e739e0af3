#include "ADriverCacheKey.h"

#include <algorithm>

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
    m_guidString = hexText(m_guid, 8, true);
}

void ADriverCacheKey::joinKeyString(const QString &part)
{
    if (m_guidString.isEmpty())
        initGuidString();
    if (m_speakerIdString.isEmpty())
        m_speakerIdString = hexText(m_speakerId, 4);
    m_keyString.clear();
    m_keyString.reserve(m_guidString.size() + m_speakerIdString.size() + part.size() + 2);
    m_keyString.append(m_guidString)
        .append(QLatin1Char('_'))
        .append(m_speakerIdString)
        .append(QLatin1Char('_'))
        .append(part);
}

QString ADriverCacheKey::keyText(quint32 guid, quint16 speakerId, const QString &part)
{
    static const char upper[] = "0123456789ABCDEF";
    static const char lower[] = "0123456789abcdef";
    QString text(8 + 1 + 4 + 1 + part.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (int shift = 28; shift >= 0; shift -= 4)
        *out++ = QLatin1Char(upper[(guid >> shift) & 0xF]);
    *out++ = QLatin1Char('_');
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = QLatin1Char(lower[(speakerId >> shift) & 0xF]);
    *out++ = QLatin1Char('_');
    std::copy(part.constBegin(), part.constEnd(), out);
    return text;
}

QString ADriverCacheKey::hexText(quint32 value, int digits, bool upper)
{
    // Hexadecimal, zero-padded to digits: what QString::arg gives, without parsing a pattern
    // on every key.
    const char *const hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int count = 1;
    for (quint32 rest = value >> 4; rest != 0; rest >>= 4)
        ++count;
    count = qMax(count, digits);
    QString text(count, QLatin1Char('0'));
    QChar *out = text.data() + count;
    for (quint32 rest = value; rest != 0; rest >>= 4)
        *--out = QLatin1Char(hex[rest & 0xF]);
    return text;
}

} // namespace quorvel::RemLib::RemoteDriver
