#include "CDriverCacheFilterItemList.h"

namespace quorvel::RemLib::RemoteDriver {

CDriverCacheFilterItemList::~CDriverCacheFilterItemList()
{
    clear();
}

bool CDriverCacheFilterItemList::addFilterItem(const ADriverCacheKey *key,
                                               CDriverCacheFilterItem *item)
{
    if (!item || !key || key->m_keyType != ADriverCacheKey::KeyFilter ||
        m_items.contains(key->m_keyString)) {
        delete item;
        return false;
    }
    m_items.insert(key->m_keyString, item);
    return true;
}

int CDriverCacheFilterItemList::filterName(const CDriverCacheKeyFilter &key, QString &name) const
{
    const CDriverCacheFilterItem *found = m_items.value(key.m_keyString);
    if (!found)
        return 0;
    name = found->m_displayNameShort;
    return 1;
}

void CDriverCacheFilterItemList::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

} // namespace quorvel::RemLib::RemoteDriver
