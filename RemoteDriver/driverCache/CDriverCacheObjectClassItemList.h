#pragma once

#include "CDriverCacheObjectClassItem.h"

#include <QHash>

namespace quorvel::RemLib::RemoteDriver {

// Object classes by id; owns its items.
class DROVNA_EXPORT CDriverCacheObjectClassItemList
{
public:
    CDriverCacheObjectClassItemList() = default;
    ~CDriverCacheObjectClassItemList();
    CDriverCacheObjectClassItemList(const CDriverCacheObjectClassItemList &) = delete;
    CDriverCacheObjectClassItemList &operator=(const CDriverCacheObjectClassItemList &) = delete;

    // Takes the item; an id that is present already keeps its first item.
    bool addItem(CDriverCacheObjectClassItem *item);
    const CDriverCacheObjectClassItem *item(quint16 id) const { return m_items.value(id); }
    int count() const { return m_items.size(); }
    void clear();

    QHash<quint16, CDriverCacheObjectClassItem *> m_items;
};

} // namespace quorvel::RemLib::RemoteDriver
