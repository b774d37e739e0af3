// Item list: filing, function keys, walks and the stored record.
#include "graphicsItemList.h"

#include "controlData.h"
#include "remoteControl/CBinarySection.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QSet>

#include <algorithm>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsItemList::m_typeId = QStringLiteral("CGraphicsItemList");

CGraphicsItemList::CGraphicsItemList() = default;

CGraphicsItemList::~CGraphicsItemList()
{
    clear();
}

CGraphicsItemList &CGraphicsItemList::operator=(const CGraphicsItemList &other)
{
    if (this == &other)
        return *this;
    clear();
    for (CControlData *item : other.m_items) {
        CControlData *copy = CControlData::createItem(item->controlType(), item);
        if (copy && !append(copy))
            delete copy;
    }
    return *this;
}

bool CGraphicsItemList::contains(const CControlData *item) const
{
    return item && m_itemKeys.contains(const_cast<CControlData *>(item));
}

CControlData *CGraphicsItemList::item(const QString &uniqueUserName) const
{
    return m_userNameItems.value(uniqueUserName);
}

QList<CControlData *> CGraphicsItemList::itemsByKey(const QString &functionKey) const
{
    // The multi-hash hands out the latest registration first; callers get filing order.
    QList<CControlData *> items = m_functionKeyItems.values(functionKey);
    std::reverse(items.begin(), items.end());
    return items;
}

void CGraphicsItemList::file(CControlData *item)
{
    m_itemKeys.insert(item, QStringList());
    if (item->uniqueId() != 0)
        m_idItems.insert(item->uniqueId(), item);
    if (!item->uniqueUserName().isEmpty())
        m_userNameItems.insert(item->uniqueUserName(), item);
    registerItemFunctionKeys(item);
}

void CGraphicsItemList::unfile(CControlData *item)
{
    if (item->uniqueId() != 0 && m_idItems.value(item->uniqueId()) == item)
        m_idItems.remove(item->uniqueId());
    if (!item->uniqueUserName().isEmpty() && m_userNameItems.value(item->uniqueUserName()) == item)
        m_userNameItems.remove(item->uniqueUserName());
    unregisterItemFunctionKeys(item);
    m_itemKeys.remove(item);
}

bool CGraphicsItemList::append(CControlData *item)
{
    if (!item || contains(item))
        return false;
    if (item->uniqueId() != 0 && m_idItems.contains(item->uniqueId()))
        return false;
    if (!item->uniqueUserName().isEmpty() && m_userNameItems.contains(item->uniqueUserName()))
        return false;
    m_items.append(item);
    file(item);
    return true;
}

void CGraphicsItemList::removeItem(CControlData *item)
{
    if (!contains(item))
        return;
    unfile(item);
    m_items.removeOne(item);
}

void CGraphicsItemList::removeItem(quint64 uniqueId)
{
    if (CControlData *filed = m_idItems.value(uniqueId))
        removeItem(filed);
}

void CGraphicsItemList::removeItems(const QString &functionKey)
{
    const QList<CControlData *> items = itemsByKey(functionKey);
    for (CControlData *item : items)
        removeItem(item);
}

void CGraphicsItemList::deleteItem(CControlData *item)
{
    if (!item)
        return;
    removeItem(item);
    if (QGraphicsItem *graphics = item->graphicsItem())
        if (QGraphicsScene *scene = graphics->scene())
            scene->removeItem(graphics);
    delete item;
}

void CGraphicsItemList::deleteItem(quint64 uniqueId)
{
    if (CControlData *filed = m_idItems.value(uniqueId))
        deleteItem(filed);
}

void CGraphicsItemList::deleteItems(const QString &functionKey)
{
    const QList<CControlData *> items = itemsByKey(functionKey);
    for (CControlData *item : items)
        deleteItem(item);
}

bool CGraphicsItemList::replaceItem(CControlData *oldItem, CControlData *newItem)
{
    if (!oldItem || !newItem || !contains(oldItem) || contains(newItem))
        return false;
    const quint64 id = newItem->uniqueId();
    if (id != 0 && id != oldItem->uniqueId() && m_idItems.contains(id))
        return false;
    if (!newItem->uniqueUserName().isEmpty() && m_userNameItems.contains(newItem->uniqueUserName()))
        return false;
    const int index = m_items.indexOf(oldItem);
    unfile(oldItem);
    m_items[index] = newItem;
    file(newItem);
    return true;
}

void CGraphicsItemList::clear()
{
    m_functionKeyItems.clear();
    m_idItems.clear();
    m_userNameItems.clear();
    m_itemKeys.clear();
    const QList<CControlData *> items = m_items;
    m_items.clear();
    for (CControlData *item : items)
        delete item;
}

void CGraphicsItemList::registerItemFunctionKeys(CControlData *item)
{
    if (!contains(item))
        return;
    QStringList &registered = m_itemKeys[item];
    for (const QString &key : item->functionKeys()) {
        m_functionKeyItems.insert(key, item);
        registered.append(key);
    }
}

void CGraphicsItemList::unregisterItemFunctionKeys(CControlData *item)
{
    if (!contains(item) || m_functionKeyItems.isEmpty())
        return;
    QStringList &registered = m_itemKeys[item];
    for (const QString &key : registered)
        m_functionKeyItems.remove(key, item);
    registered.clear();
}

void CGraphicsItemList::setFunctionKey(CControlData *item, const QString &key)
{
    if (!item)
        return;
    unregisterItemFunctionKeys(item);
    item->setFunctionKey(key);
    registerItemFunctionKeys(item);
}

void CGraphicsItemList::setFunctionKey(quint64 uniqueId, const QString &key)
{
    if (CControlData *filed = m_idItems.value(uniqueId))
        setFunctionKey(filed, key);
}

bool CGraphicsItemList::changeFunctionKey(const QString &oldKey, const QString &newKey)
{
    const QList<CControlData *> items = itemsByKey(oldKey);
    if (items.isEmpty())
        return false;
    if (oldKey == newKey) {
        for (CControlData *item : items)
            item->setFunctionKey(newKey);
        return true;
    }
    m_functionKeyItems.remove(oldKey); // every item under the key moves: one pass
    for (CControlData *item : items) {
        item->setFunctionKey(newKey);
        m_functionKeyItems.insert(newKey, item);
        QStringList &registered = m_itemKeys[item];
        registered.removeAll(oldKey);
        registered.append(newKey);
    }
    return true;
}

QStringList CGraphicsItemList::functionKeys() const
{
    QStringList keys;
    QSet<QString> seen;
    for (CControlData *item : m_items)
        for (const QString &key : item->functionKeys())
            if (!seen.contains(key)) {
                seen.insert(key);
                keys.append(key);
            }
    return keys;
}

bool CGraphicsItemList::getNextHelper(CControlData *item, NextFlags flags)
{
    if (flags.testFlag(SelectedOnly) && !item->isItemSelected())
        return false;
    if (flags.testFlag(UnselectedOnly) && item->isItemSelected())
        return false;
    return true;
}

CControlData *CGraphicsItemList::next(NextFlags flags, CControlData *item) const
{
    if (m_items.isEmpty())
        return nullptr;
    int start = item ? m_items.indexOf(item) : -1;
    if (start < 0)
        start = 0;
    const int step = flags.testFlag(Backward) ? -1 : 1;
    int index = start;
    for (;;) {
        index += step;
        if (index < 0) {
            index = m_items.size() - 1; // walking backward always wraps
        } else if (index >= m_items.size()) {
            if (flags.testFlag(NoWrap))
                return nullptr;
            index = 0;
        }
        if (index == start)
            return nullptr;
        if (getNextHelper(m_items[index], flags))
            return m_items[index];
    }
}

void CGraphicsItemList::walkItems(Callback callback, CControlCallbackData *data) const
{
    walkItems(m_items, callback, data);
}

void CGraphicsItemList::walkItems(const QList<CControlData *> &items, Callback callback,
                                  CControlCallbackData *data) const
{
    if (!data || !callback)
        return;
    for (CControlData *item : items)
        if (item && !callback(item, data))
            return;
}

void CGraphicsItemList::walkItems(const QList<quint64> &ids, Callback callback,
                                  CControlCallbackData *data) const
{
    QList<CControlData *> items;
    for (quint64 id : ids)
        if (CControlData *filed = m_idItems.value(id))
            items.append(filed);
    walkItems(items, callback, data);
}

bool CGraphicsItemList::farthermostCB(CControlData *item, CControlCallbackData *data)
{
    auto *search = qobject_cast<CControlCallbackFarthermost *>(data);
    if (!item || !search || search->m_farthermost > CoreLib::FarthermostBottom)
        return true;
    const QGraphicsItem *graphics = item->graphicsItem();
    const QPointF pos = graphics ? graphics->pos() : QPointF();
    const QSizeF size = graphics ? graphics->boundingRect().size() : QSizeF();
    double value = 0;
    bool better = false;
    switch (search->m_farthermost) {
    case CoreLib::FarthermostLeft:
        value = pos.x();
        better = value < search->m_farthestValue;
        break;
    case CoreLib::FarthermostRight:
        value = pos.x() + size.width();
        better = value > search->m_farthestValue;
        break;
    case CoreLib::FarthermostTop:
        value = pos.y();
        better = value < search->m_farthestValue;
        break;
    case CoreLib::FarthermostBottom:
        value = pos.y() + size.height();
        better = value > search->m_farthestValue;
        break;
    }
    if (better) {
        search->m_farthestValue = value;
        search->m_item = item;
    }
    return true;
}

CControlData *
CGraphicsItemList::farthermost(const std::function<void(CControlCallbackFarthermost *)> &walk,
                               CoreLib::Farthermost direction) const
{
    CControlCallbackFarthermost search;
    search.m_farthermost = direction;
    search.m_item = nullptr;
    const bool smallest =
        direction == CoreLib::FarthermostLeft || direction == CoreLib::FarthermostTop;
    search.m_farthestValue = smallest ? 9223372036854775808.0 : -9223372036854775808.0;
    walk(&search);
    return search.m_item;
}

CControlData *CGraphicsItemList::farthermostItem(const QList<CControlData *> &items,
                                                 CoreLib::Farthermost direction) const
{
    return farthermost([&](CControlCallbackFarthermost *s) { walkItems(items, farthermostCB, s); },
                       direction);
}

CControlData *CGraphicsItemList::farthermostItem(const QList<quint64> &ids,
                                                 CoreLib::Farthermost direction) const
{
    return farthermost([&](CControlCallbackFarthermost *s) { walkItems(ids, farthermostCB, s); },
                       direction);
}

QList<CControlData *> CGraphicsItemList::PictureItems() const
{
    QList<CControlData *> pictures;
    for (CControlData *item : m_items)
        if (item->IsPictureItem())
            pictures.append(item);
    return pictures;
}

void CGraphicsItemList::setWorkMode(WorkMode mode)
{
    const QList<CControlData *> items = m_items;
    for (CControlData *item : items)
        item->setWorkMode(mode);
}

void swapZValue(QGraphicsItem *a, QGraphicsItem *b)
{
    if (!a || !b)
        return;
    const qreal z = a->zValue();
    a->setZValue(b->zValue());
    b->setZValue(z);
}

} // namespace quorvel::Gui::Graphics::Items
