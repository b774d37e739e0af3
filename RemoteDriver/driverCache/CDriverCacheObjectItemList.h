#pragma once

#include "ADriverCacheKey.h"
#include "CDriverCacheObjectItem.h"

#include "dataTypes/CKeyData.h"

#include <QHash>

#include <cstring>

namespace quorvel::RemLib::RemoteDriver {

// A name key by its parts, the name as Latin-1 bytes of at most a property key's name
// size: built, hashed and compared without building the key text or any string.
struct CDriverCacheNameParts
{
    static constexpr int MaxName = CoreLib::DataTypes::CKeyData::NameSize;
    static constexpr int Words = (MaxName + 7) / 8;

    quint32 guid = 0;
    quint16 speakerId = 0;
    quint16 length = 0;
    // The name bytes, zero after length: hashed and compared as whole words.
    quint64 name[Words] = {};

    // False when the name is longer than MaxName or has a character beyond Latin-1: such a
    // name has no parts key. Called once, on a new object.
    bool set(quint32 guidValue, quint16 speaker, const QString &text);
    bool set(quint32 guidValue, quint16 speaker, QLatin1String text);

    bool operator==(const CDriverCacheNameParts &other) const
    {
        return guid == other.guid && speakerId == other.speakerId && length == other.length &&
            std::memcmp(name, other.name, sizeof name) == 0;
    }
};

// A multiply-xorshift mix of the parts and the name words in use, inline: the warm look-up
// spends no call on hashing.
inline uint qHash(const CDriverCacheNameParts &key, uint seed = 0) noexcept
{
    constexpr quint64 Multiplier = 0x9E3779B97F4A7C15ull;
    quint64 h = ((quint64(key.guid) << 32) | (quint64(key.speakerId) << 16) | key.length) ^ seed;
    h = (h ^ (h >> 29)) * Multiplier;
    for (int i = 0, words = (key.length + 7) / 8; i < words; ++i)
        h = (h ^ key.name[i] ^ (h >> 29)) * Multiplier;
    return uint(h ^ (h >> 32));
}

// Object definitions by name key and by object-number key, and the keys known to have no
// visible definition.
class DROVNA_EXPORT CDriverCacheObjectItemList
{
public:
    enum LookupResult : int { NotCached = 0, Found = 1, Missing = 2 };

    CDriverCacheObjectItemList() = default;
    virtual ~CDriverCacheObjectItemList();
    CDriverCacheObjectItemList(const CDriverCacheObjectItemList &) = delete;
    CDriverCacheObjectItemList &operator=(const CDriverCacheObjectItemList &) = delete;

    int driverObject(CDriverCacheObjectItem *&item, const ADriverCacheKey *key) const;
    // The same by the key's type and text.
    int driverObject(CDriverCacheObjectItem *&item, ADriverCacheKey::KeyType keyType,
                     const QString &keyString) const;
    // The definition filed under the name key of these parts, or null: the warm look-up.
    CDriverCacheObjectItem *itemByName(quint32 guid, quint16 speakerId, const QString &name) const
    {
        CDriverCacheNameParts parts;
        return parts.set(guid, speakerId, name) ? m_itemsByNameParts.value(parts) : nullptr;
    }
    CDriverCacheObjectItem *itemByName(quint32 guid, quint16 speakerId, QLatin1String name) const
    {
        CDriverCacheNameParts parts;
        return parts.set(guid, speakerId, name) ? m_itemsByNameParts.value(parts) : nullptr;
    }
    // The definition filed under the object-number key of these parts, or null: the warm
    // look-up without a key text.
    CDriverCacheObjectItem *itemByNumber(quint32 guid, quint16 speakerId, quint16 objectNumber) const
    {
        return m_itemsByNumberParts.value(numberParts(guid, speakerId, objectNumber));
    }
    // Takes the item and files it under both kinds of key; null marks the key as missing.
    // A key that is filed already keeps what it has.
    bool addObjectItem(const ADriverCacheKey *key, CDriverCacheObjectItem *item);
    void clear();

    QHash<QString, CDriverCacheObjectItem *> m_itemsByName; // owning
    QHash<QString, CDriverCacheObjectItem *> m_itemsByNumber;
    QHash<QString, int> m_missingKeys;
    // m_itemsByName again, by key parts, for the keys in their usual text form whose name
    // has parts.
    QHash<CDriverCacheNameParts, CDriverCacheObjectItem *> m_itemsByNameParts;
    // m_itemsByNumber again, by guid, speaker and object number, for the keys in their usual
    // text form.
    QHash<quint64, CDriverCacheObjectItem *> m_itemsByNumberParts;

private:
    static quint64 numberParts(quint32 guid, quint16 speakerId, quint16 objectNumber)
    {
        return (quint64(guid) << 32) | (quint64(speakerId) << 16) | objectNumber;
    }
    void fileByNumber(const ADriverCacheKey &key, quint16 objectNumber, CDriverCacheObjectItem *item);
    void fileByName(const QString &keyString, quint32 guid, quint16 speakerId,
                    const QString &name, CDriverCacheObjectItem *item);
};

} // namespace quorvel::RemLib::RemoteDriver
