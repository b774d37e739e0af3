// Item list: depth order and the stored record.
#include "graphicsItemList.h"

#include "controlData.h"
#include "remoteControl/CBinarySection.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QSet>

#include <algorithm>
#include <memory>

namespace quorvel::Gui::Graphics::Items {

namespace {

double zOf(const CControlData *item)
{
    const QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
    return graphics ? graphics->zValue() : 0;
}

void setZ(CControlData *item, double z)
{
    if (QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr)
        graphics->setZValue(z);
}

void sortByZ(QList<CControlData *> &items)
{
    std::stable_sort(items.begin(), items.end(), CGraphicsItemList::LessThanZValue);
}

// The smallest record an item can have: its type and an empty type-id string.
constexpr qint64 minItemBytes = 8;

} // namespace

bool CGraphicsItemList::LessThanZValue(CControlData *a, CControlData *b)
{
    if (!a || !b || !a->graphicsItem() || !b->graphicsItem())
        return false;
    return zOf(a) < zOf(b);
}

int CGraphicsItemList::DecorBehindControl(const void *pa, const void *pb)
{
    const CControlData *a = pa ? *static_cast<CControlData *const *>(pa) : nullptr;
    const CControlData *b = pb ? *static_cast<CControlData *const *>(pb) : nullptr;
    if (!a || !b || !a->graphicsItem() || !b->graphicsItem())
        return 0;
    if (a->IsPictureItem() != b->IsPictureItem())
        return a->IsPictureItem() ? -1 : 1;
    if (a->isDecorationItem() && b->isControlItem())
        return -1;
    if (a->isControlItem() && b->isDecorationItem())
        return 1;
    const double za = zOf(a), zb = zOf(b);
    if (za == zb)
        return 0;
    return za > zb ? 1 : -1;
}

void CGraphicsItemList::ResetZOrder()
{
    if (m_items.size() < 2)
        return;
    QList<CControlData *> sorted = m_items;
    // The order of items that compare equal is not defined; a merge sort stays in bounds even
    // where the comparison is not transitive (items without a graphics item).
    std::stable_sort(sorted.begin(), sorted.end(), [](CControlData *a, CControlData *b) {
        return DecorBehindControl(&a, &b) < 0;
    });
    for (int i = 0; i < sorted.size(); ++i)
        setZ(sorted[i], i);
}

void CGraphicsItemList::BringToFront(CControlData *item)
{
    if (!contains(item))
        return;
    QList<CControlData *> set = item->IsPictureItem() ? PictureItems() : m_items;
    sortByZ(set);
    const int own = int(zOf(item));
    const int top = set.last()->graphicsItem() ? int(zOf(set.last())) : set.size();
    if (own >= top)
        return;
    for (int i = set.indexOf(item) + 1; i < set.size(); ++i)
        if (zOf(set[i]) > 0)
            setZ(set[i], zOf(set[i]) - 1);
    setZ(item, top);
}

void CGraphicsItemList::BringToFront(const QList<CControlData *> &items)
{
    if (items.isEmpty())
        return;
    if (items.size() == 1) {
        BringToFront(items.first());
        return;
    }
    QList<CControlData *> raise;
    QSet<CControlData *> raised;
    for (CControlData *item : items) {
        if (!item)
            continue;
        if (item->IsPictureItem()) {
            BringToFront(item);
        } else {
            raise.append(item);
            raised.insert(item);
        }
    }
    QList<CControlData *> all = m_items;
    sortByZ(all);
    int n = 0;
    for (CControlData *item : all)
        if (item && !raised.contains(item))
            setZ(item, n++);
    sortByZ(raise);
    for (CControlData *item : raise)
        setZ(item, n++);
}

void CGraphicsItemList::writeItems(QDataStream &stream, const QList<CControlData *> &items)
{
    for (CControlData *item : items) {
        stream << qint32(item->controlType());
        item->serializeBinary(stream, false);
    }
}

bool CGraphicsItemList::readItems(QDataStream &stream, qint32 count,
                                  const std::function<void(CControlData *)> &take)
{
    if (count < 0)
        return CBinarySection::fail(stream);
    if (!CBinarySection::checkCount(stream, quint64(count), minItemBytes))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        qint32 type = 0;
        stream >> type;
        if (stream.status() != QDataStream::Ok)
            return false;
        std::unique_ptr<CControlData> item(CControlData::createItem(RemoteControlType(type)));
        if (!item)
            return CBinarySection::fail(stream); // the record that follows cannot be skipped
        item->serializeBinary(stream, true);
        if (stream.status() != QDataStream::Ok)
            return false;
        // The item's section names its kind again; one that names another kind than the list
        // made the item as would leave an item whose kind and class disagree.
        if (item->controlType() != RemoteControlType(type))
            return CBinarySection::fail(stream);
        take(item.release());
    }
    return true;
}

void CGraphicsItemList::serializeBinary(QDataStream &stream, bool load)
{
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    if (!load) {
        stream << qint32(m_items.size());
        writeItems(stream, m_items);
        return;
    }
    if (!section.ok())
        return;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return;
    QList<CControlData *> appended;
    const bool ok = readItems(stream, count, [&](CControlData *item) {
        if (append(item))
            appended.append(item);
        else
            delete item; // refused (same id or user name): reading goes on
    });
    if (!ok)
        for (CControlData *item : appended)
            deleteItem(item);
}

} // namespace quorvel::Gui::Graphics::Items
