#include "CDriverCacheObjectClassItemList.h"

namespace quorvel::RemLib::RemoteDriver {

CDriverCacheObjectClassItemList::~CDriverCacheObjectClassItemList()
{
    clear();
}

bool CDriverCacheObjectClassItemList::addItem(CDriverCacheObjectClassItem *item)
{
    if (!item || m_items.contains(item->m_id)) {
        delete item;
        return false;
    }
    m_items.insert(item->m_id, item);
    return true;
}

void CDriverCacheObjectClassItemList::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

} // namespace quorvel::RemLib::RemoteDriver
