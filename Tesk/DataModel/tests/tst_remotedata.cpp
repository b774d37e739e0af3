// The remote data: items with their indexes, key searches and write rules; snapshots and
// their entries; Tarvex slots and data.
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteData.h"
#include "MessageCapture.h"
#include "BoundDataSetTest.h"
#include "StatementTrace.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CViewKey.h"

#include <QtTest>
#include <QPointF>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

using namespace P7742::DataModel;
using namespace quorvel::CoreLib::DataTypes;
namespace Gui = quorvel::Gui;
using Ids = QList<quint64>;
using P7742::Controller::DataGroup;

namespace {
const char kRefused[] = "Failed to add new %s to datamodel in %s %d";
const char kIdZero[] = "Trying to remove a remotecontrol with uniqueid 0 from datamodel - this is not supported.";

CRemoteControlRecord item(quint64 id, Gui::TargetType target, const CKey &key, Gui::RemoteControlType type,
                          quint64 view)
{
    CRemoteControlRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setControlType(type);
    r.setTargetType(target);
    r.setFunctionKey(key);
    r.setViewId(view);
    r.setDisplayName(QStringLiteral("Item %1").arg(id));
    return r;
}

CSnapshotEntryRecord entry(quint64 snapshot, const CKey &target)
{
    CSnapshotEntryRecord r;
    r.setSnapshotUniqueId(snapshot);
    r.setTargetKey(target);
    r.setSnapshotTargetType(target.type() == KeyType::RemoteItem ? CSnapshotEntryRecord::STT_RemoteItem
                                                                  : CSnapshotEntryRecord::STT_DeviceProperty);
    r.setValue(1.5);
    return r;
}

CTarvexSlotRecord slotRecord(quint64 sourceGroup, int number)
{
    CTarvexSlotRecord r;
    r.setSourceGroupId(sourceGroup);
    r.setSlotNumber(number);
    r.setName(QStringLiteral("Slot %1").arg(number));
    return r;
}

CTarvexDataRecord dataRecord(quint64 slot, quint64 loudspeaker)
{
    CTarvexDataRecord r;
    r.setSlotId(slot);
    r.setLoudspeakerId(loudspeaker);
    r.setTarvexData(QByteArray(8, 'x'));
    return r;
}
} // namespace

class TestRemoteData : public BoundDataSetTest
{
    Q_OBJECT

    CRemoteData *remote() const { return m_set->remoteData(); }

    // Seven items: direct access on devices 12, 13 and 14, a group, a snapshot and a view item.
    void addItems()
    {
        CRemoteControlRecord mute = item(1, Gui::TT_DirectAccess, CDevicePropertyKey(12, 1, "Mute", 0), Gui::RCT_Switch, 100);
        mute.setUniqueUserName(QStringLiteral("mute-a"));
        CRemoteControlRecord gain = item(2, Gui::TT_DirectAccess, CDevicePropertyKey(12, 0, "Gain", 5), Gui::RCT_Fader, 100);
        gain.setTargetChannelGui(2);
        CRemoteControlRecord level = item(7, Gui::TT_DirectAccess, CDevicePropertyKey(14, 1, "Level", 0), Gui::RCT_Meter, 0);
        level.setPropertyKeys({CDevicePropertyKey(12, 1, "Mute", 0)});
        for (const CRemoteControlRecord &r :
             {mute, gain, item(3, Gui::TT_DirectAccess, CDevicePropertyKey(13, 1, "Mute", 0), Gui::RCT_Switch, 200),
              item(4, Gui::TT_Group, CGroupKey(7), Gui::RCT_Fader, 200),
              item(5, Gui::TT_Snapshot, CSnapshotKey(9), Gui::RCT_Switch, 0),
              item(6, Gui::TT_View, CViewKey(100), Gui::RCT_Switch, 0), level})
            QVERIFY(m_set->addRemoteItem(r));
    }

private slots:
    // ---- items

    void itemRefusals()
    {
        addItems();
        MessageCapture log;
        CRemoteControlRecord noId = item(0, Gui::TT_None, CKey(), Gui::RCT_Text, 0);
        noId.removeValidMembers(VM_UniqueId);
        CRemoteControlRecord nameUsed = item(8, Gui::TT_None, CKey(), Gui::RCT_Text, 0);
        nameUsed.setUniqueUserName(QStringLiteral("mute-a"));
        for (const CRemoteControlRecord &r : {item(0, Gui::TT_None, CKey(), Gui::RCT_Text, 0), noId,
                                              item(3, Gui::TT_None, CKey(), Gui::RCT_Text, 0), nameUsed})
            QVERIFY(!m_set->addRemoteItem(r));
        QCOMPARE(log.count(QtWarningMsg, kRefused, {"remote control", "DataModel/remoteData"}), 4);
        QCOMPARE(m_set->remoteItemCount(), 7);
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM Controls")).toInt(), 7);
        QVERIFY(m_set->uniqueUserNameUsed(QStringLiteral("mute-a")));
        QVERIFY(!m_set->uniqueUserNameUsed(QString()));
    }

    // Many items at once store the rows and indexes one add of each stores; a batch with an
    // item the set refuses (also for a name or id another item of the batch holds) adds none.
    void itemBatch()
    {
        auto rows = [this] {
            QSqlQuery q(QSqlDatabase::database(m_db->connection()));
            QList<QVariantList> all;
            if (!q.exec(QStringLiteral("SELECT * FROM Controls ORDER BY Id")))
                return all;
            while (q.next()) {
                QVariantList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c);
                all << row;
            }
            return all;
        };
        addItems();
        const QList<QVariantList> single = rows();
        QCOMPARE(single.size(), 7);
        QList<CRemoteControlRecord> records;
        for (quint64 id : m_set->listRemoteItemIds(Gui::TargetType(-1))) {
            CRemoteControlRecord r;
            r.setValidMembers(CRemoteControlRecord::StoredMembers);
            r.setUniqueId(QVariant::fromValue(id));
            QVERIFY(m_set->remoteData()->itemRecord(&r));
            records << r;
        }
        std::sort(records.begin(), records.end(),
                  [](const CRemoteControlRecord &a, const CRemoteControlRecord &b) { return a.uniqueId().toULongLong() < b.uniqueId().toULongLong(); });
        for (const CRemoteControlRecord &r : qAsConst(records))
            QVERIFY(remote()->removeItem(r.uniqueId().toULongLong(), true));
        QCOMPARE(rows().size(), 0);

        MessageCapture log;
        CRemoteControlRecord sameName = item(8, Gui::TT_None, CKey(), Gui::RCT_Text, 0);
        sameName.setUniqueUserName(QStringLiteral("mute-a"));
        const CRemoteControlRecord sameId = item(1, Gui::TT_None, CKey(), Gui::RCT_Text, 0);
        Ids seen;
        for (const CRemoteControlRecord &extra : {sameName, sameId}) {
            QVERIFY(!m_set->addRemoteItems(QList<CRemoteControlRecord>(records) << extra, [&](quint64 id) { seen << id; }));
            QCOMPARE(m_set->remoteItemCount(), 0);
            QCOMPARE(rows().size(), 0);
        }
        QCOMPARE(log.count(QtWarningMsg, kRefused, {"remote control", "DataModel/remoteData"}), 2);
        QVERIFY(seen.isEmpty());

        QVERIFY(m_set->addRemoteItems(records, [&](quint64 id) {
            // Each item joins before the next: later ones are not there yet.
            QVERIFY(m_set->containsRemoteItem(id));
            QCOMPARE(m_set->remoteItemCount(), seen.size() + 1);
            seen << id;
        }));
        QCOMPARE(seen, (Ids{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(rows(), single);
        QCOMPARE(m_set->listRemoteItemIds(quint64(100)).size(), 2);
        QVERIFY(m_set->uniqueUserNameUsed(QStringLiteral("mute-a")));
    }

    void itemSearches_data()
    {
        QTest::addColumn<CKey>("key");
        QTest::addColumn<bool>("alsoPropertyKeys");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<Ids>("expected");
        auto row = [](const char *name, const CKey &key, bool props, int type, bool prefix, const Ids &ids) {
            QTest::newRow(name) << key << props << type << prefix << ids;
        };
        row("property exactly", CDevicePropertyKey(12, 1, "Mute", 0), false, 0, false, {1});
        row("device id 0 is any device", CDevicePropertyKey(0, 1, "Mute", 0), false, 0, false, {1, 3});
        row("channel -1 is any channel", CDevicePropertyKey(12, -1, "Mute", 0), false, 0, false, {1});
        row("GUI target channel", CDevicePropertyKey(12, 2, "Gain", 5), false, 0, false, {2});
        row("record 0xFFFF is any record", CDevicePropertyKey(12, 0, "Gain", 0xFFFF), false, 0, false, {2});
        row("other record", CDevicePropertyKey(12, 0, "Gain", 4), false, 0, false, {});
        row("prefix on", CDevicePropertyKey(12, 1, "Mu", 0), false, 0, true, {1});
        row("prefix off", CDevicePropertyKey(12, 1, "Mu", 0), false, 0, false, {});
        row("property keys too", CDevicePropertyKey(12, 1, "Mute", 0), true, 0, false, {1, 7});
        row("control type", CDevicePropertyKey(0, 1, "Mute", 0), false, Gui::RCT_Fader, false, {});
        row("device", CDeviceKey(12), false, 0, false, {1, 2});
        row("device channel", CDeviceChannelKey(12, 1), false, 0, false, {1});
        row("group", CGroupKey(7), false, 0, false, {4});
        row("snapshot", CSnapshotKey(9), false, 0, false, {5});
        row("view", CViewKey(100), false, 0, false, {6});
    }

    void itemSearches()
    {
        QFETCH(CKey, key);
        QFETCH(bool, alsoPropertyKeys);
        QFETCH(int, type);
        QFETCH(bool, prefix);
        QFETCH(Ids, expected);
        addItems();
        QCOMPARE(m_set->listRemoteItemIds(key, alsoPropertyKeys, Gui::RemoteControlType(type), prefix), expected);
    }

    void itemListsAndIndexes()
    {
        addItems();
        QCOMPARE(m_set->listRemoteItemIds(quint64(100)), (Ids{1, 2}));
        QCOMPARE(m_set->listRemoteItemIds(Gui::TT_DirectAccess), (Ids{1, 2, 3, 7}));
        QCOMPARE(m_set->listRemoteItemIds(Gui::TT_None), (Ids{1, 2, 3, 4, 5, 6, 7}));
        QStringList texts;
        QVERIFY(m_set->listValueRecordIds(P7742::Controller::DG_RemoteItem, texts));
        QCOMPARE(texts.first(), QStringLiteral("1"));

        // Moving to another view and renaming move the indexes along.
        CRemoteControlRecord move;
        move.setViewId(200);
        move.setUniqueUserName(QStringLiteral("mute-b"));
        bool changed = false;
        QVERIFY(m_set->setRecord(1, &move, &changed) & (VM_ParentId | CRemoteControlRecord::VM_Appearance));
        QVERIFY(changed);
        QCOMPARE(m_set->listRemoteItemIds(quint64(100)), Ids{2});
        QCOMPARE(m_set->listRemoteItemIds(quint64(200)), (Ids{1, 3, 4}));
        QCOMPARE(m_set->remoteItemCount(200), 3);
        QVERIFY(!m_set->uniqueUserNameUsed(QStringLiteral("mute-a")));
        QVERIFY(m_set->uniqueUserNameUsed(QStringLiteral("mute-b")));
        QCOMPARE(m_db->value(QStringLiteral("SELECT ViewId || UniqueName FROM Controls WHERE Id = 1")).toString(),
                 QStringLiteral("200mute-b"));
        // Removals leave their views' lists, the last one of a view leaves it empty.
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_RemoteItem, quint64(2)));
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_RemoteItem, quint64(3)));
        QCOMPARE(m_set->listRemoteItemIds(quint64(100)), Ids{});
        QCOMPARE(m_set->remoteItemCount(100), 0);
        QCOMPARE(m_set->listRemoteItemIds(quint64(200)), (Ids{1, 4}));
        QCOMPARE(m_set->remoteItemCount(200), 2);
    }

    void itemWriteRules()
    {
        CRemoteControlRecord r = item(1, Gui::TT_DirectAccess, CDevicePropertyKey(12, 1, "Mute", 0), Gui::RCT_Switch, 100);
        r.setValue(CDevicePropertyKey(12, 1, "Mute", 0), 1);
        QVERIFY(m_set->addRemoteItem(r));
        StatementTrace trace(m_db->connection());

        // Values merge only for the keys the item holds; state is not stored.
        CRemoteControlRecord values;
        values.setValue(CDevicePropertyKey(12, 1, "Mute", 0), 0);
        values.setValue(CDevicePropertyKey(12, 2, "Mute", 0), 1);
        values.setState(Gui::SF_TimeOut);
        QCOMPARE(remote()->setItemRecord(1, &values, nullptr, false), quint64(VM_Value | VM_Status));
        QVERIFY(trace.startingWith(QStringLiteral("UPDATE")).isEmpty());
        CRemoteControlRecord read(VM_Value | VM_Status);
        read.setUniqueId(1);
        QVERIFY(m_set->getRecord(&read));
        QCOMPARE(read.values().size(), 1);
        QCOMPARE(read.value(CDevicePropertyKey(12, 1, "Mute", 0)).toInt(), 0);
        QCOMPARE(read.state(), Gui::StateFlags(Gui::SF_TimeOut));
        // The write remembers the keys whose values it changed, not the ones it skipped.
        QCOMPARE(m_set->changedRemoteItemValueKeys(1), QList<CKey>{CDevicePropertyKey(12, 1, "Mute", 0)});

        // With force every stored column is written, even without a change.
        QCOMPARE(remote()->setItemRecord(1, &values, nullptr, true), 0ull);
        QVERIFY(m_set->changedRemoteItemValueKeys(1).isEmpty()); // the next write replaces them
        QVERIFY(m_set->changedRemoteItemValueKeys(99).isEmpty());
        const QStringList updates = trace.startingWith(QStringLiteral("UPDATE"));
        QCOMPARE(updates.size(), 1);
        for (const char *column : {"'Type'", "'PosX'", "'ViewId'", "'DisplayName'", "'UniqueName'", "'Flags'",
                                   "'TargetId'", "'PictureIdNight'", "'Font'", "'Alignment'"})
            QVERIFY2(updates.first().contains(QLatin1String(column)), column);
        QCOMPARE(remote()->setItemRecord(99, &values, nullptr, true), 0ull);

        // New property keys get empty value slots; the slots of keys the item no longer has
        // go, and a key that stays keeps its value.
        const CDevicePropertyKey one(12, 1, "Mute", 0), two(12, 2, "Mute", 0), three(12, 3, "Mute", 0);
        CRemoteControlRecord keys;
        keys.setPropertyKeys({ one, two });
        remote()->setItemRecord(1, &keys, nullptr, false);
        CRemoteControlRecord value;
        value.setValue(two, 1);
        QCOMPARE(remote()->setItemRecord(1, &value, nullptr, false), quint64(VM_Value));
        keys.setPropertyKeys({ two, three });
        remote()->setItemRecord(1, &keys, nullptr, false);
        CRemoteControlRecord after(VM_Value);
        after.setUniqueId(1);
        QVERIFY(m_set->getRecord(&after));
        QList<CKey> held = after.values().keys();
        std::sort(held.begin(), held.end(), [](const CKey &a, const CKey &b) { return a.toString() < b.toString(); });
        QCOMPARE(held, (QList<CKey>{ two, three }));
        QCOMPARE(after.value(two).toInt(), 1);
        QVERIFY(!after.value(three).isValid());
    }

    void itemKeyChangeBits_data()
    {
        QTest::addColumn<CKey>("key");
        QTest::addColumn<quint64>("derived");
        QTest::newRow("another property") << CKey(CDevicePropertyKey(12, 1, "Gain", 0))
                                          << quint64(CRemoteData::CHANGED_Function);
        QTest::newRow("another channel") << CKey(CDevicePropertyKey(12, 2, "Mute", 0))
                                         << quint64(CRemoteData::CHANGED_Target);
        QTest::newRow("another key type") << CKey(CGroupKey(3))
                                          << quint64(CRemoteData::CHANGED_Function | CRemoteData::CHANGED_Target);
    }

    void itemKeyChangeBits()
    {
        QFETCH(CKey, key);
        QFETCH(quint64, derived);
        QVERIFY(m_set->addRemoteItem(item(1, Gui::TT_DirectAccess, CDevicePropertyKey(12, 1, "Mute", 0), Gui::RCT_Switch, 100)));
        CRemoteControlRecord change;
        change.setFunctionKey(key);
        const unsigned long long mask = m_set->setRecord(1, &change);
        QCOMPARE(quint64(mask & ~quint64(VM_Key)), derived);
        // The item keeps the key whole, of whatever kind, also when read into a record that
        // held a key of another kind, and a record's setter replaces its key's kind.
        CRemoteControlRecord read(VM_Key);
        read.setUniqueId(1);
        read.setFunctionKey(CViewKey(5));
        QVERIFY(m_set->getRecord(&read));
        QCOMPARE(read.functionKey(), key);
        read.setFunctionKey(CViewKey(5));
        QCOMPARE(read.functionKey(), CKey(CViewKey(5)));
    }

    // ---- snapshots

    void snapshotIdsAndEntries()
    {
        CSnapshotRecord s;
        s.setName(QStringLiteral("Show"));
        QCOMPARE(m_set->addSnapshot(s), quint64(1));
        CSnapshotRecord loaded = s;
        loaded.setUniqueId(7);
        QCOMPARE(m_set->addSnapshot(loaded), quint64(7));
        QCOMPARE(m_set->addSnapshot(s), quint64(8));
        MessageCapture log;
        QCOMPARE(m_set->addSnapshot(loaded), quint64(0));
        QCOMPARE(log.count(QtWarningMsg, kRefused, {"snapshot", "*"}), 1);

        QCOMPARE(m_set->addSnapshotEntry(entry(1, CDevicePropertyKey(12, 1, "Mute", 0))), quint64(1));
        QCOMPARE(m_set->addSnapshotEntry(entry(1, CDevicePropertyKey(12, 2, "Mute", 0))), quint64(2));
        QCOMPARE(m_set->addSnapshotEntry(entry(7, CDevicePropertyKey(13, 1, "Gain", 0))), quint64(3));
        QCOMPARE(m_set->addSnapshotEntry(entry(7, CRemoteItemKey(44))), quint64(4));
        CSnapshotEntryRecord noSnapshot = entry(0, CRemoteItemKey(44));
        QCOMPARE(m_set->addSnapshotEntry(noSnapshot), quint64(0));
        QCOMPARE(m_set->addSnapshotEntry(entry(99, CRemoteItemKey(44))), quint64(0));
        CSnapshotEntryRecord taken = entry(1, CRemoteItemKey(44));
        taken.setUniqueId(2);
        QCOMPARE(m_set->addSnapshotEntry(taken), quint64(0));

        CSnapshotRecord count(VM_Count | VM_Name);
        count.setUniqueId(7);
        QVERIFY(m_set->getRecord(&count));
        QCOMPARE(count.snapshotEntryCount(), 2);

        const struct
        {
            CKey key;
            Ids ids;
        } searches[] = {
            {CKey(), {1, 2, 3, 4}},
            {CDeviceKey(12), {1, 2}},
            {CDeviceChannelKey(12, 2), {2}},
            {CDevicePropertyKey(13, 1, "Gain", 0), {3}},
            {CRemoteItemKey(44), {4}},
            {CSnapshotKey(7), {3, 4}},
        };
        for (const auto &search : searches)
            QCOMPARE(m_set->listSnapshotEntryIds(search.key), search.ids);
        QCOMPARE(m_set->listSnapshotEntryIds(CGroupKey(1)), Ids{});
        QCOMPARE(log.count(QtWarningMsg, "Error accessing listSnapshotEntryIds with an unsupported key! In file %s, line %d",
                           {"*"}),
                 1);

        // A snapshot leaves with its entries, the entries first (their rows by one statement).
        StatementTrace trace(m_db->connection());
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_Snapshot, 7));
        const QStringList deletes = trace.startingWith(QStringLiteral("DELETE"));
        QCOMPARE(deletes.size(), 2);
        QVERIFY(deletes.first().contains(QStringLiteral("'SnapshotValues' WHERE Id IN (3,4)")));
        QVERIFY(deletes.last().contains(QStringLiteral("'Snapshots'")));
        QCOMPARE(m_set->listSnapshotEntryIds(CKey()), (Ids{1, 2}));
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM SnapshotValues")).toInt(), 2);
        QCOMPARE(m_set->count(P7742::Controller::DG_Snapshot), 2);
    }

    // A snapshot's run of consecutive entry ids goes by one range, its other entries by id:
    // the entries of a neighbour, on both sides of the run and between the scattered ones,
    // stay in the table and in the lists.
    void snapshotRemovalByRangesKeepsNeighbours()
    {
        CSnapshotRecord s;
        QCOMPARE(m_set->addSnapshot(s), quint64(1));
        QCOMPARE(m_set->addSnapshot(s), quint64(2));
        Ids leaving;
        Ids staying;
        for (quint64 id = 9; id <= 34; ++id) {
            const bool neighbour = id == 9 || id == 30 || id == 32 || id == 34;
            CSnapshotEntryRecord e = entry(neighbour ? 2 : 1, CRemoteItemKey(id));
            e.setUniqueId(id);
            QCOMPARE(m_set->addSnapshotEntry(e), id);
            (neighbour ? staying : leaving).append(id);
        }
        QCOMPARE(m_set->listSnapshotEntryIds(CSnapshotKey(1)), leaving);

        StatementTrace trace(m_db->connection());
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_Snapshot, 1));
        const QStringList deletes = trace.startingWith(QStringLiteral("DELETE"));
        QCOMPARE(deletes.size(), 3);
        QVERIFY(deletes.at(0).contains(QStringLiteral("'SnapshotValues' WHERE Id BETWEEN")));
        QVERIFY(deletes.at(1).contains(QStringLiteral("'SnapshotValues' WHERE Id IN (31,33)")));
        QCOMPARE(m_set->listSnapshotEntryIds(CKey()), staying);
        QCOMPARE(m_set->listSnapshotEntryIds(CSnapshotKey(2)), staying);
        Ids stored;
        QSqlQuery rows(QSqlDatabase::database(m_db->connection()));
        QVERIFY(rows.exec(QStringLiteral("SELECT Id FROM SnapshotValues ORDER BY Id")));
        while (rows.next())
            stored.append(rows.value(0).toULongLong());
        QCOMPARE(stored, staying);
    }

    // Entries added together get the rows one by one would write (across statements of
    // many rows, each value type as it is bound), or none at all.
    void snapshotEntriesAddedTogether()
    {
        QList<CSnapshotEntryRecord> records;
        const QVariant values[] = {1.5, 7, QStringLiteral("text"), QByteArray("\x01\x02", 2), true, QVariant(),
                                   QString(), quint64(12345), qint64(-4)};
        for (int i = 0; i < 300; ++i) {
            CSnapshotEntryRecord r = i % 2 ? entry(i % 3 ? 1 : 7, CRemoteItemKey(quint64(40 + i)))
                                           : entry(1, CDevicePropertyKey(quint16(1 + i), 2, "Gain", i % 4));
            r.setValue(values[i % int(std::size(values))]);
            r.setUniqueId(QVariant::fromValue(quint64(1000 + i)));
            records << r;
        }
        auto rows = [](const QSqlDatabase &db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Id, Snapshot, SnapshotTargetType, typeof(Value), quote(Value), TargetId, "
                                  "TargetChannel, TargetProperty, TargetRecord FROM SnapshotValues ORDER BY Id"));
            QStringList all;
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < 9; ++c)
                    row << q.value(c).toString() + QLatin1Char('/') + QString::number(q.value(c).userType());
                all << row.join(QLatin1Char(' '));
            }
            return all;
        };
        auto snapshots = [](CProjectDataSet &set) {
            for (quint64 id : {quint64(1), quint64(7)}) {
                CSnapshotRecord s;
                s.setUniqueId(QVariant::fromValue(id));
                QCOMPARE(set.addSnapshot(s), id);
            }
        };
        snapshots(*m_set);
        Bound single;
        snapshots(single.set);
        for (const CSnapshotEntryRecord &r : qAsConst(records))
            QCOMPARE(single.set.addSnapshotEntry(r), r.uniqueId().toULongLong());
        // A row present in the database only: its statement is written again entry by entry.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SnapshotValues (Id, Snapshot) VALUES (1290, 3)")));
        Ids expected;
        for (const CSnapshotEntryRecord &r : qAsConst(records))
            expected << r.uniqueId().toULongLong();
        QCOMPARE(m_set->addSnapshotEntries(records), expected);
        QCOMPARE(rows(m_db->checkDb()), rows(single.db.checkDb()));
        QCOMPARE(m_set->listSnapshotEntryIds(CSnapshotKey(7)), single.set.listSnapshotEntryIds(CSnapshotKey(7)));
        CSnapshotRecord count(VM_Count);
        count.setUniqueId(1);
        QVERIFY(m_set->getRecord(&count));
        QCOMPARE(count.snapshotEntryCount(), single.set.listSnapshotEntryIds(CSnapshotKey(1)).size());

        // Refused whole: an unknown snapshot, an id taken or given twice (also after the ids fell),
        // a value that cannot be stored.
        auto fresh = [](quint64 id, quint64 snapshot) {
            CSnapshotEntryRecord r = entry(snapshot, CRemoteItemKey(44));
            r.setUniqueId(QVariant::fromValue(id));
            return r;
        };
        CSnapshotEntryRecord point = fresh(5002, 1);
        point.setValue(QPointF(1, 2));
        const QList<CSnapshotEntryRecord> refused[] = {
            {fresh(5000, 1), fresh(5001, 99)},
            {fresh(5000, 1), fresh(1000, 1)},
            {fresh(5000, 1), fresh(5000, 7)},
            {fresh(5000, 1), fresh(4000, 1), fresh(5003, 1), fresh(5000, 7)},
            {fresh(5000, 1), point},
        };
        const int before = m_db->value(QStringLiteral("SELECT count(*) FROM SnapshotValues")).toInt();
        for (const auto &batch : refused) {
            MessageCapture log;
            QCOMPARE(m_set->addSnapshotEntries(batch), Ids{});
            QCOMPARE(log.count(QtWarningMsg, kRefused, {"snapshot entry", "*"}), 1);
        }
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM SnapshotValues")).toInt(), before);
        QVERIFY(!m_set->listSnapshotEntryIds(CKey()).contains(5000));

        // A row the database refuses takes back the rows written before it.
        QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SnapshotValues WHEN NEW.Id = 6250 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QList<CSnapshotEntryRecord> late;
        for (quint64 id = 6000; id < 6300; ++id)
            late << fresh(id, 1);
        MessageCapture log;
        QCOMPARE(m_set->addSnapshotEntries(late), Ids{});
        QCOMPARE(log.count(QtWarningMsg, kRefused, {"snapshot entry", "*"}), 1);
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM SnapshotValues")).toInt(), before);
        QVERIFY(!m_set->listSnapshotEntryIds(CKey()).contains(6000));
    }

    // ---- Tarvex slots and data

    void slotAndDataIds()
    {
        QCOMPARE(m_set->addTarvexSlot(slotRecord(1, 1)), quint64(1));
        CTarvexSlotRecord zero = slotRecord(1, 2);
        zero.setUniqueId(0);
        MessageCapture log;
        QCOMPARE(m_set->addTarvexSlot(zero), quint64(0));
        CTarvexSlotRecord own = slotRecord(1, 2);
        own.setUniqueId(10);
        QCOMPARE(m_set->addTarvexSlot(own), quint64(10));
        QCOMPARE(m_set->addTarvexSlot(own), quint64(0));
        QCOMPARE(log.count(QtWarningMsg, kRefused, {"Tarvex slot", "*"}), 2);
        // The next free id is above both the sequence and the largest id held.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 20 WHERE name = 'TarvexSlots'")));
        QCOMPARE(m_set->addTarvexSlot(slotRecord(2, 1)), quint64(21));
        QCOMPARE(m_set->addTarvexSlot(slotRecord(2, 2)), quint64(22));
        QCOMPARE(m_set->tarvexSlot(2, 2), quint64(22));
        QCOMPARE(m_set->tarvexSlot(2, 3), quint64(0));
        QCOMPARE(m_set->tarvexSlot(3, 1), quint64(0));

        CTarvexDataRecord zeroData = dataRecord(1, 5);
        zeroData.setUniqueId(0);
        QCOMPARE(m_set->addTarvexData(zeroData), quint64(0));
        QCOMPARE(m_set->addTarvexData(dataRecord(1, 5)), quint64(1));  // slot 1, number 1
        QCOMPARE(m_set->addTarvexData(dataRecord(10, 5)), quint64(2)); // slot 10, number 2
        QCOMPARE(m_set->addTarvexData(dataRecord(10, 6)), quint64(3));
        QCOMPARE(m_set->addTarvexData(dataRecord(21, 6)), quint64(4)); // slot 21, number 1
        const struct
        {
            quint64 slot;
            quint64 loudspeaker;
            int number;
            Ids ids;
        } searches[] = {
            {0, 0, -1, {1, 2, 3, 4}}, {0, 6, -1, {3, 4}}, {10, 0, -1, {2, 3}}, {10, 6, -1, {3}},
            {0, 0, 1, {1, 4}},        {0, 5, 2, {2}},     {10, 0, 1, {}},
        };
        for (const auto &search : searches) {
            Ids ids;
            QVERIFY(m_set->listTarvexDataIds(ids, CTarvexDataKey(search.slot, search.loudspeaker), search.number));
            QCOMPARE(ids, search.ids);
        }
        CTarvexDataRecord number(0x2000000);
        number.setUniqueId(2);
        QVERIFY(m_set->getRecord(&number));
        QCOMPARE(number.slotNumber(), 2);
    }

    void removalOfIdZero()
    {
        MessageCapture log;
        for (const DataGroup group : {P7742::Controller::DG_RemoteItem, P7742::Controller::DG_Snapshot,
                                      P7742::Controller::DG_SnapshotEntry, P7742::Controller::DG_TarvexSlot,
                                      P7742::Controller::DG_TarvexData, P7742::Controller::DG_Loudspeaker})
            QVERIFY(!m_set->removeRecord(group, 0));
        QCOMPARE(log.count(QtWarningMsg, kIdZero), 6);
    }
};

QTEST_MAIN(TestRemoteData)
#include "tst_remotedata.moc"
