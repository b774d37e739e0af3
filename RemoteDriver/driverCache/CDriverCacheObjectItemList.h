#pragma once

#include "ADriverCacheKey.h"
#include "CDriverCacheObjectItem.h"

#include <QHash>

namespace quorvel::RemLib::RemoteDriver {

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
    // Takes the item and files it under both kinds of key; null marks the key as missing.
    // A key that is filed already keeps what it has.
    bool addObjectItem(const ADriverCacheKey *key, CDriverCacheObjectItem *item);
    void clear();

    QHash<QString, CDriverCacheObjectItem *> m_itemsByName; // owning
    QHash<QString, CDriverCacheObjectItem *> m_itemsByNumber;
    QHash<QString, int> m_missingKeys;
};

} // namespace quorvel::RemLib::RemoteDriver
