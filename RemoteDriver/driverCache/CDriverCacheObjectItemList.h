#pragma once

#include "ADriverCacheKey.h"
#include "CDriverCacheObjectItem.h"

#include <QHash>

namespace quorvel::RemLib::RemoteDriver {

// A name key by its parts: hashed without building the key text.
struct CDriverCacheNameParts
{
    quint32 guid;
    quint16 speakerId;
    QString name;

    bool operator==(const CDriverCacheNameParts &other) const
    {
        return guid == other.guid && speakerId == other.speakerId && name == other.name;
    }
};

inline uint qHash(const CDriverCacheNameParts &key, uint seed = 0)
{
    return ::qHash((quint64(key.guid) << 16) | key.speakerId, ::qHash(key.name, seed));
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
        return m_itemsByNameParts.value(CDriverCacheNameParts { guid, speakerId, name });
    }
    // Takes the item and files it under both kinds of key; null marks the key as missing.
    // A key that is filed already keeps what it has.
    bool addObjectItem(const ADriverCacheKey *key, CDriverCacheObjectItem *item);
    void clear();

    QHash<QString, CDriverCacheObjectItem *> m_itemsByName; // owning
    QHash<QString, CDriverCacheObjectItem *> m_itemsByNumber;
    QHash<QString, int> m_missingKeys;
    // m_itemsByName again, by key parts, for the keys in their usual text form.
    QHash<CDriverCacheNameParts, CDriverCacheObjectItem *> m_itemsByNameParts;

private:
    void fileByName(const QString &keyString, quint32 guid, quint16 speakerId,
                    const QString &name, CDriverCacheObjectItem *item);
};

} // namespace quorvel::RemLib::RemoteDriver
