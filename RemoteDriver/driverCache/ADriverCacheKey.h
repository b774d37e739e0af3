#pragma once

#include "drovna_global.h"

#include "dataTypes/CDeviceGuid.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// Text key under which the lazily filled caches file what they read:
// GUID text, "_", speaker id text, "_", and what is asked for.
class DROVNA_EXPORT ADriverCacheKey
{
public:
    enum KeyType : int { KeyNone = 0, KeyName = 1, KeyObject = 2, KeyFilter = 3 };

    ADriverCacheKey();
    explicit ADriverCacheKey(KeyType keyType);
    ADriverCacheKey(KeyType keyType, const CoreLib::DataTypes::CDeviceGuid &guid,
                    quint16 speakerId);
    ADriverCacheKey(KeyType keyType, const QString &guidText, quint16 speakerId);

    virtual void initKeyString() = 0;
    // m_guidString = m_guid as 8 upper-case hexadecimal digits.
    void initGuidString();
    // The key text of a GUID, speaker id and part as the keys join it, built in one go.
    static QString keyText(quint32 guid, quint16 speakerId, const QString &part);

    KeyType m_keyType = KeyNone;
    quint32 m_guid = 0;
    QString m_guidString;
    quint16 m_speakerId = 0;
    QString m_speakerIdString;
    QString m_keyString;

protected:
    ~ADriverCacheKey() = default;
    ADriverCacheKey(const ADriverCacheKey &) = default;
    ADriverCacheKey &operator=(const ADriverCacheKey &) = default;

    // Fills the empty GUID and speaker texts and joins them with part.
    void joinKeyString(const QString &part);
    static QString hexText(quint32 value, int digits, bool upper = false);
};

} // namespace quorvel::RemLib::RemoteDriver
