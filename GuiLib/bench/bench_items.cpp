// Remote-control items: the item list's key filing, rebinding and dispatch against a bare
// QMultiHash doing the same lookups, and the stored list and drag payload against bare
// QDataStream writes of the same fields.
#include "BenchRunner.h"
#include "BenchShared.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsItemList.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Graphics/Items/graphicsSelectionTracker.h"

#include <QDataStream>
#include <QGraphicsRectItem>
#include <QIODevice>
#include <QMultiHash>

#include <memory>
#include <vector>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics::Items;

namespace {

// An item kind of the benchmark: a rectangle with any number of function keys.
class BenchItem : public QGraphicsRectItem, public CControlData
{
public:
    BenchItem(RemoteControlType type, quint64 id)
        : QGraphicsRectItem(0, 0, 100, 24)
        , CControlData(type, id)
    { }
    QStringList functionKeys() const override { return keys; }
    void setPos(const QPointF &pos) override { QGraphicsRectItem::setPos(pos); }
    void setRect(const QRectF &r) override { QGraphicsRectItem::setRect(r); }
    QRectF subItemRect(SubItemRect) const override { return rect(); }
    AGraphicsSelectionTracker *createSelectionTracker() override { return nullptr; }
    QStringList keys;
};

CControlData *benchKinds(RemoteControlType type, const CControlData *source)
{
    auto *item = new BenchItem(type, 0);
    if (const auto *from = dynamic_cast<const BenchItem *>(source)) {
        static_cast<CControlData &>(*item) = *from;
        item->keys = from->keys;
    }
    return item;
}

using KeyHash = QMultiHash<QString, CControlData *>;

const int smallItems = 1000;
const int keysPerSmallItem = 20;
const int largeItems = 10;
const int keysPerLargeItem = 258;

QString key(int group, int property)
{
    return QStringLiteral("0.01/%1/Property%2/0").arg(group).arg(property);
}

// 1,000 items of 20 keys (50 channels, so 20 items share a key) and 10 items of 258 keys.
std::vector<std::unique_ptr<BenchItem>> makeItems()
{
    std::vector<std::unique_ptr<BenchItem>> items;
    for (int i = 0; i < smallItems + largeItems; ++i) {
        auto item = std::make_unique<BenchItem>(RCT_Fader, quint64(i + 1));
        const int count = i < smallItems ? keysPerSmallItem : keysPerLargeItem;
        for (int k = 0; k < count; ++k)
            item->keys.append(key(i % 50, k));
        items.push_back(std::move(item));
    }
    return items;
}

struct Filed
{
    Filed()
    {
        CControlData::setCreateHandler(benchKinds);
        items = makeItems();
        for (auto &item : items) {
            list.append(item.get());
            for (const QString &k : item->keys)
                bare.insert(k, item.get());
        }
        for (int g = 0; g < 50; ++g)
            for (int k = 0; k < keysPerLargeItem; ++k)
                lookups.append(key(g, k));
    }
    ~Filed()
    {
        for (auto &item : items)
            list.removeItem(item.get());
    }
    std::vector<std::unique_ptr<BenchItem>> items;
    CGraphicsItemList list;
    KeyHash bare;
    QStringList lookups;
};

Filed &filed()
{
    return benchShared<Filed>();
}

BENCH_CASE("item list: file 1,010 items (32,580 keys)", 20, [](long n) {
    auto items = makeItems();
    for (long i = 0; i < n; ++i) {
        CGraphicsItemList list;
        for (auto &item : items)
            list.append(item.get());
        for (auto &item : items)
            list.removeItem(item.get());
    }
});

BENCH_CASE("bare QMultiHash: insert the same keys", 20, [](long n) {
    auto items = makeItems();
    for (long i = 0; i < n; ++i) {
        KeyHash hash;
        for (auto &item : items)
            for (const QString &k : item->keys)
                hash.insert(k, item.get());
        benchKeep(hash);
    }
});

BENCH_CASE("item list: rebind every key and back", 5, [](long n) {
    Filed &f = filed();
    for (long i = 0; i < n; ++i)
        for (const QString &k : f.lookups) {
            f.list.changeFunctionKey(k, k + QLatin1Char('x'));
            f.list.changeFunctionKey(k + QLatin1Char('x'), k);
        }
});

BENCH_CASE("item list: dispatch 100,000 values by key", 5, [](long n) {
    Filed &f = filed();
    for (long i = 0; i < n; ++i) {
        long found = 0;
        for (int v = 0; v < 100000; ++v)
            found += f.list.itemsByKey(f.lookups[v % f.lookups.size()]).size();
        benchKeep(found);
    }
});

BENCH_CASE("bare QMultiHash: the same 100,000 lookups", 5, [](long n) {
    Filed &f = filed();
    for (long i = 0; i < n; ++i) {
        long found = 0;
        for (int v = 0; v < 100000; ++v)
            found += f.bare.values(f.lookups[v % f.lookups.size()]).size();
        benchKeep(found);
    }
});

QByteArray listRecord(int count)
{
    CGraphicsItemList list;
    for (int i = 0; i < count; ++i) {
        auto *item = new BenchItem(RCT_Fader, quint64(i + 1));
        item->setFunctionKey(key(i % 50, 0));
        item->setUniqueUserName(QStringLiteral("item%1").arg(i));
        list.append(item);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    list.serializeBinary(out, false);
    return bytes;
}

// The fields of the same records, streamed bare.
QByteArray bareRecords(int count)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << QStringLiteral("CGraphicsItemList") << qint32(1) << qint32(count);
    for (int i = 0; i < count; ++i) {
        s << qint32(RCT_Fader) << QStringLiteral("CControlData") << qint32(8) << qint32(RCT_Fader)
          << qint64(i + 1) << qint32(-1) << qint32(6) << qint32(0)
          << QStringLiteral("item%1").arg(i) << qint32(0) << key(i % 50, 0) << QSizeF(8, 8)
          << QSizeF(2147483647, 2147483647);
        for (int t = 0; t < 4; ++t)
            s << qint32(1) << qint32(1);
        s << qint16(0) << qint8(1) << qint32(0) << qint32(0) << qint8(0);
    }
    return bytes;
}

BENCH_CASE("item list: write and read 500 items", 20, [](long n) {
    CControlData::setCreateHandler(benchKinds);
    for (long i = 0; i < n; ++i) {
        const QByteArray bytes = listRecord(500);
        CGraphicsItemList back;
        QDataStream in(bytes);
        back.serializeBinary(in, true);
        benchKeep(back);
    }
});

BENCH_CASE("bare QDataStream: write 500 records", 20, [](long n) {
    for (long i = 0; i < n; ++i)
        benchKeep(bareRecords(500));
});

BENCH_CASE("drag payload: write and read 200 items", 50, [](long n) {
    CControlData::setCreateHandler(benchKinds);
    std::vector<std::unique_ptr<BenchItem>> items;
    CGraphicsRemoteItemMimeData payload;
    for (int i = 0; i < 200; ++i) {
        items.push_back(std::make_unique<BenchItem>(RCT_Fader, quint64(i + 1)));
        items.back()->setPos(QPointF(i % 20 * 110, i / 20 * 30));
        payload.append(items.back().get());
    }
    for (long i = 0; i < n; ++i) {
        const CGraphicsRemoteItemMimeData back(payload.data());
        benchKeep(back);
    }
});

BENCH_CASE("bare QDataStream: write 200 payload records", 50, [](long n) {
    for (long i = 0; i < n; ++i)
        benchKeep(bareRecords(200));
});

} // namespace
