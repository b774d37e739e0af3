// The selection blocks: filling from joined ids, joining, splitting and removing.
#include "CPrivateSelectionBlocks.h"

#include "Graphics/Items/controlData.h"

namespace P7742::GUI::Views::RemoteView {

CPrivateSelectionBlocks::CPrivateSelectionBlocks() = default;
CPrivateSelectionBlocks::~CPrivateSelectionBlocks() = default;

void CPrivateSelectionBlocks::setJoinedId(CControlData *item, ushort id)
{
    item->setJoinedId(id);
    emit joinedIdChanged(item);
}

bool CPrivateSelectionBlocks::add(CControlData *item)
{
    if (!item || item->joinedId() == 0)
        return false;
    std::unique_ptr<ItemList> &list = m_blocks[item->joinedId()];
    if (!list)
        list = std::make_unique<ItemList>();
    if (!list->contains(item))
        list->append(item);
    return true;
}

bool CPrivateSelectionBlocks::addItem(CControlData *item)
{
    if (!item || item->joinedId() == 0)
        return false;
    if (ItemList *list = block(item->joinedId())) {
        if (!list->contains(item))
            list->append(item);
        return true;
    }
    // A block of the item alone under the id it carries; the current block stays.
    makeBlock(ItemList { item });
    return true;
}

void CPrivateSelectionBlocks::setControls(const ItemList &items)
{
    clear();
    for (CControlData *item : items)
        add(item);
    for (auto it = m_blocks.begin(); it != m_blocks.end();)
        it = it->second->size() <= 1 ? m_blocks.erase(it) : std::next(it);
}

void CPrivateSelectionBlocks::clear()
{
    m_blocks.clear();
}

bool CPrivateSelectionBlocks::addBlock(const ItemList *items)
{
    if (!items || items->isEmpty())
        return false;
    // A current id whose block is gone (after clear()) counts as no current block.
    if (m_currentBlockId && !currentBlock()) {
        m_currentBlockId = 0;
        emit currentBlockIdChanged();
    }
    const ItemList given = *items; // items may be a block's own list
    if (ItemList *current = currentBlock()) {
        const ushort id = m_currentBlockId;
        for (CControlData *member : std::as_const(*current))
            if (member && !given.contains(member))
                setJoinedId(member, 0);
        current->clear();
        searchAndRemove(&given, current);
        for (CControlData *item : given)
            if (item->joinedId() != id)
                setJoinedId(item, id);
        *current = given;
        return true;
    }
    setCurrentBlock(makeBlock(given));
    return true;
}

ushort CPrivateSelectionBlocks::makeBlock(const ItemList &given)
{
    searchAndRemove(&given, nullptr);
    // The first item's id, unless another block still uses it: entering the new list under
    // that id would drop the other block's members without resetting their ids.
    const ushort first = given.first()->joinedId();
    const ushort id = first && !block(first) ? first : newBlockId();
    for (CControlData *item : given)
        if (item->joinedId() != id)
            setJoinedId(item, id);
    m_blocks[id] = std::make_unique<ItemList>(given);
    return id;
}

int CPrivateSelectionBlocks::addSelection(CPrivateSelectionBlocks &other)
{
    const ushort previous = m_currentBlockId;
    int failed = 0;
    for (const auto &entry : other.m_blocks) {
        m_currentBlockId = 0;
        if (!addBlock(entry.second.get()))
            ++failed;
    }
    m_currentBlockId = block(previous) ? previous : 0;
    return failed;
}

bool CPrivateSelectionBlocks::clearCurrentBlock()
{
    ItemList *current = currentBlock();
    if (!current)
        return false;
    m_currentBlockId = 0; // so that removeBlock leaves the one notice to this function
    removeBlock(current);
    emit currentBlockIdChanged();
    return true;
}

void CPrivateSelectionBlocks::removeItem(CControlData *item)
{
    if (!item || item->joinedId() == 0)
        return;
    ItemList *list = block(item->joinedId());
    if (list)
        list->removeAll(item);
    setJoinedId(item, 0);
    if (list && list->size() <= 1)
        removeBlock(list);
}

void CPrivateSelectionBlocks::removeBlock(ItemList *list)
{
    if (!list)
        return;
    const ushort id = blockId(list);
    for (CControlData *member : std::as_const(*list))
        if (member)
            setJoinedId(member, 0);
    list->clear();
    eraseBlock(list);
    if (id && id == m_currentBlockId) {
        m_currentBlockId = 0;
        emit currentBlockIdChanged();
    }
}

void CPrivateSelectionBlocks::eraseBlock(const ItemList *list)
{
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
        if (it->second.get() == list) {
            m_blocks.erase(it);
            return;
        }
}

void CPrivateSelectionBlocks::emptyBlock(ItemList *list)
{
    if (!list)
        return;
    for (CControlData *member : std::as_const(*list))
        if (member)
            setJoinedId(member, 0);
    list->clear();
}

void CPrivateSelectionBlocks::removeControls(const ItemList &items)
{
    searchAndRemove(&items, nullptr);
}

int CPrivateSelectionBlocks::searchAndRemove(const ItemList *items, const ItemList *except)
{
    if (!items)
        return 0;
    int removed = 0;
    QList<ItemList *> small;
    for (auto &entry : m_blocks) {
        ItemList *list = entry.second.get();
        if (list == except)
            continue;
        int taken = 0;
        for (CControlData *item : *items)
            taken += list->removeAll(item);
        removed += taken;
        if (taken && list->size() < 2)
            small.append(list);
    }
    for (ItemList *list : small)
        removeBlock(list);
    return removed;
}

void CPrivateSelectionBlocks::replaceItem(CControlData *old, CControlData *replacement)
{
    if (!old || !replacement)
        return;
    ItemList *list = block(old->joinedId());
    if (!list || !list->contains(old))
        return;
    replacement->setJoinedId(old->joinedId());
    list->removeAll(old);
    list->append(replacement);
}

CPrivateSelectionBlocks::ItemList *CPrivateSelectionBlocks::block(ushort id) const
{
    const auto it = m_blocks.find(id);
    return it == m_blocks.end() ? nullptr : it->second.get();
}

ushort CPrivateSelectionBlocks::blockId(const ItemList *list) const
{
    if (!list)
        return 0;
    for (const auto &entry : m_blocks)
        if (entry.second.get() == list)
            return entry.first;
    return list->isEmpty() || !list->first() ? 0 : list->first()->joinedId();
}

int CPrivateSelectionBlocks::blockSize(ushort id) const
{
    const ItemList *list = block(id);
    return list ? list->size() : 0;
}

void CPrivateSelectionBlocks::setCurrentBlock(ushort id)
{
    const ushort next = id == 0 || block(id) ? id : m_currentBlockId;
    if (next == m_currentBlockId)
        return;
    m_currentBlockId = next;
    emit currentBlockIdChanged();
}

bool CPrivateSelectionBlocks::isOnlyOneBlock(const ItemList *list) const
{
    if (!list || list->isEmpty() || !list->first() || list->first()->joinedId() == 0)
        return false;
    const ushort id = list->first()->joinedId();
    if (blockSize(id) != list->size())
        return false;
    for (const CControlData *item : *list)
        if (!item || item->joinedId() != id)
            return false;
    return true;
}

ushort CPrivateSelectionBlocks::newBlockId() const
{
    const QList<ushort> ids = newBlockIds(1);
    return ids.isEmpty() ? 0 : ids.first();
}

QList<ushort> CPrivateSelectionBlocks::newBlockIds(int n) const
{
    QList<ushort> ids;
    for (uint id = 1; ids.size() < n && id <= 0xFFFF; ++id)
        if (!block(ushort(id)))
            ids.append(ushort(id));
    return ids;
}

QList<ushort> CPrivateSelectionBlocks::blockIds() const
{
    QList<ushort> ids;
    for (const auto &entry : m_blocks)
        ids.append(entry.first);
    return ids;
}

} // namespace P7742::GUI::Views::RemoteView
