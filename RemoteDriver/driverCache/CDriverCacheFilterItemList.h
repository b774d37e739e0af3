#pragma once

#include "CDriverCacheFilterItem.h"
#include "CDriverCacheKeyFilter.h"

#include <QMap>

namespace quorvel::RemLib::RemoteDriver {

// Filters found for filter slots, by the key text of their filter key.
class DROVNA_EXPORT CDriverCacheFilterItemList
{
public:
    CDriverCacheFilterItemList() = default;
    ~CDriverCacheFilterItemList();
    CDriverCacheFilterItemList(const CDriverCacheFilterItemList &) = delete;
    CDriverCacheFilterItemList &operator=(const CDriverCacheFilterItemList &) = delete;

    // Takes the item. Only filter keys are accepted, and a key text keeps its first item;
    // an item that is not stored is deleted.
    bool addFilterItem(const ADriverCacheKey *key, CDriverCacheFilterItem *item);
    // 1 with the filter's short name when the slot is cached, else 0.
    int filterName(const CDriverCacheKeyFilter &key, QString &name) const;
    const CDriverCacheFilterItem *item(const QString &keyString) const
    {
        return m_items.value(keyString);
    }
    int count() const { return m_items.size(); }
    void clear();

    QMap<QString, CDriverCacheFilterItem *> m_items;
};

} // namespace quorvel::RemLib::RemoteDriver
