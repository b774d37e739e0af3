// Item list: filing, replacing, depth order, walks, function keys and the stored record.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsItemList.h"

#include <QGraphicsScene>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::Farthermost;

namespace {

CTestItem *make(RemoteControlType type, quint64 id, const QString &name = QString(),
                const QString &key = QString())
{
    auto *item = new CTestItem(type, id);
    item->setUniqueUserName(name);
    item->setFunctionKey(key);
    return item;
}

QList<double> zValues(const QList<CTestItem *> &items)
{
    QList<double> z;
    for (CTestItem *item : items)
        z.append(item->zValue());
    return z;
}

QByteArray recordOf(CGraphicsItemList &list)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    list.serializeBinary(out, false);
    return bytes;
}

QList<quint64> idsOf(const CGraphicsItemList &list)
{
    QList<quint64> ids;
    for (CControlData *item : list.items())
        ids.append(item->uniqueId());
    return ids;
}

} // namespace

class TestItemList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
        installTestKinds({ RCT_Fader, RCT_Frame, RCT_Picture, RCT_Switch, RCT_Meter });
    }

    void filing_data()
    {
        QTest::addColumn<quint64>("firstId");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<quint64>("secondId");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("duplicate id") << 5ull << "" << 5ull << "" << false;
        QTest::newRow("duplicate name") << 5ull << "a" << 6ull << "a" << false;
        QTest::newRow("two items with id 0 and no name") << 0ull << "" << 0ull << "" << true;
        QTest::newRow("id 0, duplicate name") << 0ull << "a" << 0ull << "a" << false;
        QTest::newRow("different") << 5ull << "a" << 6ull << "b" << true;
    }
    void filing()
    {
        QFETCH(quint64, firstId);
        QFETCH(QString, firstName);
        QFETCH(quint64, secondId);
        QFETCH(QString, secondName);
        QFETCH(bool, accepted);
        CGraphicsItemList list;
        QVERIFY(!list.append(nullptr));
        QVERIFY(list.append(make(RCT_Fader, firstId, firstName, "k")));
        std::unique_ptr<CTestItem> second(make(RCT_Fader, secondId, secondName, "k"));
        QCOMPARE(list.append(second.get()), accepted);
        if (accepted)
            second.release();
        QCOMPARE(list.size(), accepted ? 2 : 1);
        QCOMPARE(list.itemsByKey("k").size(), list.size());
    }

    void replaceItem()
    {
        CGraphicsItemList list;
        CTestItem *old = make(RCT_Fader, 5, "name", "key");
        QVERIFY(list.append(old));
        std::unique_ptr<CTestItem> sameName(make(RCT_Fader, 6, "name"));
        QVERIFY(!list.replaceItem(old, sameName.get()));
        CTestItem *sameId = make(RCT_Fader, 5, QString(), "other");
        QVERIFY(list.replaceItem(old, sameId));
        QCOMPARE(list.item(5), sameId);
        QVERIFY(!list.item(QStringLiteral("name")));
        QVERIFY(list.itemsByKey("key").isEmpty());
        QCOMPARE(list.itemsByKey("other"), QList<CControlData *>({ sameId }));
        delete old; // handed back to the caller
    }

    void resetZOrderPutsDecorationsBehind()
    {
        CGraphicsItemList list;
        CTestItem *fader = make(RCT_Fader, 1), *frame = make(RCT_Frame, 2),
                  *picture = make(RCT_Picture, 3);
        fader->setZValue(-5);
        frame->setZValue(7);
        picture->setZValue(9);
        for (CTestItem *item : { fader, frame, picture })
            list.append(item);
        list.ResetZOrder();
        QCOMPARE(zValues({ picture, frame, fader }), QList<double>({ 0, 1, 2 }));
    }

    void bringToFront_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("raised"); // indexes into the items
        QTest::addColumn<QList<double>>("z"); // expected z per item
        const QList<int> four = { RCT_Fader, RCT_Fader, RCT_Fader, RCT_Fader };
        QTest::newRow("already on top")
            << four << QList<int>({ 3 }) << QList<double>({ 0, 1, 2, 3 });
        QTest::newRow("lowest to the top")
            << four << QList<int>({ 0 }) << QList<double>({ 3, 0, 1, 2 });
        QTest::newRow("picture among pictures")
            << QList<int>({ RCT_Picture, RCT_Picture, RCT_Fader }) << QList<int>({ 0 })
            << QList<double>({ 1, 0, 2 });
        QTest::newRow("two raised keep their order")
            << four << QList<int>({ 2, 0 }) << QList<double>({ 2, 0, 3, 1 });
    }
    void bringToFront()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, raised);
        QFETCH(QList<double>, z);
        CGraphicsItemList list;
        QList<CTestItem *> items;
        for (int i = 0; i < types.size(); ++i) {
            items.append(make(RemoteControlType(types[i]), quint64(i + 1)));
            items.last()->setZValue(i);
            list.append(items.last());
        }
        QList<CControlData *> chosen;
        for (int i : raised)
            chosen.append(items[i]);
        if (chosen.size() == 1)
            list.BringToFront(chosen.first());
        else
            list.BringToFront(chosen);
        QCOMPARE(zValues(items), z);
    }

    void next_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from"); // -1: null
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("expected"); // -1: null
        using L = CGraphicsItemList;
        QTest::newRow("no wrap from the last") << 3 << 2 << int(L::NoWrap) << -1;
        QTest::newRow("wraps from the last") << 3 << 2 << 0 << 0;
        QTest::newRow("backward from the first") << 3 << 0 << int(L::Backward) << 2;
        QTest::newRow("backward always wraps") << 3 << 0 << int(L::Backward | L::NoWrap) << 2;
        QTest::newRow("one item") << 1 << 0 << 0 << -1;
        QTest::newRow("null starts at the first") << 3 << -1 << 0 << 1;
        QTest::newRow("selected only, none selected") << 3 << 0 << int(L::SelectedOnly) << -1;
        QTest::newRow("unselected only") << 3 << 0 << int(L::UnselectedOnly) << 1;
        QTest::newRow("empty list") << 0 << -1 << 0 << -1;
    }
    void next()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, flags);
        QFETCH(int, expected);
        CGraphicsItemList list;
        for (int i = 0; i < count; ++i)
            list.append(make(RCT_Fader, quint64(i + 1)));
        CControlData *start = from < 0 ? nullptr : list.items()[from];
        CControlData *found = list.next(CGraphicsItemList::NextFlags(flags), start);
        QCOMPARE(found, expected < 0 ? nullptr : list.items()[expected]);
    }

    void nextWithNoWrapVisitsEveryItemOnce()
    {
        CGraphicsItemList list;
        for (int i = 0; i < 4; ++i)
            list.append(make(RCT_Fader, quint64(i + 1)));
        QList<quint64> visited;
        for (CControlData *item = list.items().first(); item;
             item = list.next(CGraphicsItemList::NoWrap, item))
            visited.append(item->uniqueId());
        QCOMPARE(visited, QList<quint64>({ 1, 2, 3, 4 }));
    }

    void farthermost()
    {
        CGraphicsItemList list;
        CTestItem *a = make(RCT_Fader, 1), *b = make(RCT_Fader, 2), *c = make(RCT_Fader, 3);
        a->setRect(QRectF(10, 0, 100, 24));
        b->setRect(QRectF(10, 50, 150, 24));
        c->setRect(QRectF(40, -5, 20, 24));
        for (CTestItem *item : { a, b, c })
            list.append(item);
        QVERIFY(!list.farthermostItem(QList<CControlData *>(), quorvel::CoreLib::FarthermostLeft));
        QCOMPARE(list.farthermostItem(QList<CControlData *>({ b, a, c }),
                                      quorvel::CoreLib::FarthermostLeft),
                 b);
        QCOMPARE(list.farthermostItem(QList<quint64>({ 1, 2, 3, 99 }),
                                      quorvel::CoreLib::FarthermostLeft),
                 a);
        QCOMPARE(
            list.farthermostItem(QList<quint64>({ 1, 2, 3 }), quorvel::CoreLib::FarthermostRight),
            b);
        QCOMPARE(
            list.farthermostItem(QList<quint64>({ 1, 2, 3 }), quorvel::CoreLib::FarthermostTop), c);
        QCOMPARE(
            list.farthermostItem(QList<quint64>({ 1, 2, 3 }), quorvel::CoreLib::FarthermostBottom),
            b);
    }

    void functionKeys()
    {
        CGraphicsItemList list;
        list.append(make(RCT_Fader, 1, QString(), "Gain"));
        list.append(make(RCT_Fader, 2, QString(), "Mute"));
        list.append(make(RCT_Fader, 3, QString(), "Gain"));
        list.append(make(RCT_Fader, 4, QString(), "gain"));
        QCOMPARE(list.functionKeys(), QStringList({ "Gain", "Mute", "gain" }));
        QVERIFY(!list.changeFunctionKey("Delay", "Other"));
        QVERIFY(list.changeFunctionKey("Gain", "Level"));
        QVERIFY(list.itemsByKey("Gain").isEmpty());
        QCOMPARE(list.itemsByKey("Level").size(), 2);
        QCOMPARE(list.items()[2]->functionKey(), QStringLiteral("Level"));
        list.setFunctionKey(2, QStringLiteral("Level"));
        QCOMPARE(list.itemsByKey("Level").size(), 3);
        QVERIFY(list.itemsByKey("Mute").isEmpty());
        const QList<CControlData *> removed = list.itemsByKey("Level");
        list.removeItems(QStringLiteral("Level"));
        QCOMPARE(idsOf(list), QList<quint64>({ 4 }));
        qDeleteAll(removed); // handed back to the caller
    }

    void deleteItemLeavesTheScene()
    {
        QGraphicsScene scene;
        CGraphicsItemList list;
        CTestItem *item = make(RCT_Fader, 1);
        scene.addItem(item);
        list.append(item);
        list.deleteItem(quint64(1));
        QVERIFY(scene.items().isEmpty());
        QVERIFY(list.isEmpty());
    }

    void recordRoundTrip()
    {
        CGraphicsItemList list;
        list.append(make(RCT_Meter, 7, "m", "Gain"));
        list.append(make(RCT_Picture, 3));
        list.append(make(RCT_Switch, 0));
        const QByteArray bytes = recordOf(list);
        Bytes head;
        head << QStringLiteral("CGraphicsItemList") << qint32(1) << qint32(3) << qint32(RCT_Meter);
        QVERIFY(bytes.startsWith(head.bytes()));

        CGraphicsItemList back;
        back.append(make(RCT_Fader, 100)); // reading appends behind what is filed
        QDataStream in(bytes);
        back.serializeBinary(in, true);
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(idsOf(back), QList<quint64>({ 100, 7, 3, 0 }));
        QList<int> types;
        for (CControlData *item : back.items())
            types.append(item->controlType());
        QCOMPARE(types, QList<int>({ RCT_Fader, RCT_Meter, RCT_Picture, RCT_Switch }));
        QCOMPARE(back.item(QStringLiteral("m"))->functionKey(), QStringLiteral("Gain"));

        CGraphicsItemList copy;
        copy = back;
        QCOMPARE(idsOf(copy), idsOf(back));
        QVERIFY(copy.items().first() != back.items().first());
    }

    void readingRefusesAndRestores()
    {
        CGraphicsItemList source;
        source.append(make(RCT_Fader, 1));
        source.append(make(RCT_Fader, 2));
        const QByteArray bytes = recordOf(source);

        CGraphicsItemList list; // id 1 is filed: that item is refused, reading goes on
        list.append(make(RCT_Meter, 1));
        QDataStream in(bytes);
        list.serializeBinary(in, true);
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(idsOf(list), QList<quint64>({ 1, 2 }));
        QCOMPARE(list.items().first()->controlType(), RCT_Meter);

        CGraphicsItemList damaged; // a cut record: what this read appended goes again
        damaged.append(make(RCT_Meter, 50));
        QDataStream cut(bytes.left(bytes.size() - 5));
        damaged.serializeBinary(cut, true);
        QVERIFY(cut.status() != QDataStream::Ok);
        QCOMPARE(idsOf(damaged), QList<quint64>({ 50 }));

        Bytes foreign;
        foreign << QStringLiteral("CSomethingElse") << qint32(1) << qint32(1);
        QDataStream other(foreign.bytes());
        damaged.serializeBinary(other, true);
        QCOMPARE(other.status(), QDataStream::Ok);
        QCOMPARE(other.device()->pos(), qint64(4 + 2 * 14));
        QCOMPARE(idsOf(damaged), QList<quint64>({ 50 }));
    }

    void unknownTypeStopsReading_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("0") << 0;
        QTest::newRow("21") << 21;
        QTest::newRow("27") << 27;
    }
    void unknownTypeStopsReading()
    {
        QFETCH(int, type);
        Bytes bytes;
        ControlDataFields fields;
        bytes << QStringLiteral("CGraphicsItemList") << qint32(1) << qint32(1) << qint32(type)
              << fields;
        CGraphicsItemList list;
        QDataStream in(bytes.bytes());
        MessageCapture capture;
        list.serializeBinary(in, true);
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QVERIFY(list.isEmpty());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemList)
#include "tst_itemlist.moc"
