// The snapshot manager on a real project with the real remote manager: storing the control
// settings of a view, a failed re-store that keeps the old values, recall through the
// action path, and the upkeep of stored entries.
#include "tst_groupsandtemplates.h"
#include "groupsandtemplates_rig.h"

#include "CSpeakerSetupInfo.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CSnapshotManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "RemoteControlTypes.h"
#include "remoteControl/CRemoteActionData.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"

#include <QDateTime>
#include <QSignalSpy>
#include <algorithm>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CRemoteItemKey;
using quorvel::CoreLib::DataTypes::CSnapshotKey;

namespace {

const QString kLevel = QStringLiteral("Config_PotiLevel");

// One amplifier (four channels), the real remote and snapshot managers, a group "Four" of
// the four channels; the level of channel n stands at -n.
struct SnapshotRig
{
    explicit SnapshotRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : rig(driver, 1)
        , snapshots(CSnapshotManager::getInstance())
        , d(rig.devices.first())
    {
        four = rig.addGroup(rig.root, QStringLiteral("Four"));
        for (int ch = 1; ch <= 4; ++ch) {
            rig.addChannelNode(four, d, ch);
            rig.storeValue(level(ch), double(-ch));
        }
    }

    CDevicePropertyKey level(int channel) const { return CDevicePropertyKey(d, channel, kLevel); }
    // An item on the view in use, enabled and in a state that may be stored (extra control
    // flags, state bits).
    quint64 item(RemoteControlType type, TargetType target, const CKey &key, int flags = 0, int state = 0)
    {
        const quint64 id = rig.addItem(type, target, key, rig.viewInUse);
        CRemoteControlRecord change;
        change.setControlFlags(ControlFlags(CF_Enabled | CF_Visible | flags));
        change.setState(StateFlags(state));
        rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(id), &change);
        return id;
    }
    quint64 snapshot(const QString &name = QStringLiteral("S"))
    {
        CSnapshotRecord r;
        r.setName(name);
        r.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
        return snapshots->addSnapshot(r);
    }
    // The snapshot's entries as "key=value", remote-item keys as "item <id>".
    QStringList entries(quint64 snapshotId)
    {
        QStringList out;
        for (const quint64 id : snapshots->listSnapshotEntries(CSnapshotKey(snapshotId))) {
            CSnapshotEntryRecord e(VM_Type | VM_Key | VM_Value);
            e.setUniqueId(QVariant::fromValue(id));
            rig.controller().getRecord(&e);
            const QString key = e.snapshotTargetType() == CSnapshotEntryRecord::STT_RemoteItem
                ? QStringLiteral("item %1").arg(e.targetKey().remoteItemId())
                : CDevicePropertyKey(e.targetKey()).toString();
            out << QStringLiteral("%1=%2").arg(key, e.value().toString());
        }
        return out;
    }
    QStringList written() { return DeviceRig::written(rig.fixture()); }

    RemoteItemsRig rig;
    CSnapshotManager *snapshots;
    quint16 d;
    quint64 four = 0;
};

} // namespace

void TestGroupsAndTemplates::snapshotStoring_data()
{
    // The items on the view (one letter each), and what the snapshot then holds, or "fails".
    // f: a fader on channel 1; g: a group fader over the four channels; r: the same,
    // relative, with offset 2; m, t, b: a meter, a text and a snapshot button; s: a fader
    // on "Config_SpeakerId"; o: a fader in time-out; w: channels 1 and 2 made one two-way
    // setup; v: a fader on channel 2.
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("stored");
    auto level = [](int channel) { return QStringLiteral("%1=%2").arg(channel).arg(-channel); };
    QTest::newRow("one fader") << "f" << QStringList{ level(1) };
    QTest::newRow("group fader") << "g" << QStringList{ level(1), level(2), level(3), level(4) };
    QTest::newRow("relative group fader") << "r"
                                          << QStringList{ level(1), level(2), level(3), level(4), "item=2" };
    QTest::newRow("channel and group fader share a channel") << "fg"
                                                             << QStringList{ level(1), level(2), level(3), level(4) };
    QTest::newRow("meters, texts and buttons are skipped") << "mtbf" << QStringList{ level(1) };
    QTest::newRow("the speaker id is not stored") << "s" << QStringList{};
    QTest::newRow("an item in time-out") << "fo" << QStringList{ "fails" };
    QTest::newRow("the second way of a two-way setup stores nothing") << "wvf" << QStringList{ level(1) };
    QTest::newRow("no items") << "" << QStringList{};
}

void TestGroupsAndTemplates::snapshotStoring()
{
    QFETCH(QString, items);
    QFETCH(QStringList, stored);
    SnapshotRig s(m_driver.get());
    const CGroupPropertyKey group(s.four, kLevel, 0);
    quint64 relative = 0;
    for (const QChar c : items) {
        switch (c.toLatin1()) {
        case 'f': s.item(RCT_Fader, TT_DirectAccess, s.level(1)); break;
        case 'g': s.item(RCT_Fader, TT_Group, group); break;
        case 'r': {
            relative = s.item(RCT_Fader, TT_Group, group, CF_Relative);
            CRemoteControlRecord offset;
            offset.setValue(group, 2.0);
            s.rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(relative), &offset);
            break;
        }
        case 'm': s.item(RCT_Meter, TT_DirectAccess, s.level(2)); break;
        case 't': s.item(RCT_Text, TT_DirectAccess, s.level(3)); break;
        case 'b': s.item(RCT_Switch, TT_Snapshot, CSnapshotKey(999)); break;
        case 's': s.item(RCT_Fader, TT_DirectAccess, CDevicePropertyKey(s.d, 1, QStringLiteral("Config_SpeakerId"))); break;
        case 'o': s.item(RCT_Fader, TT_DirectAccess, s.level(2), 0, SF_TimeOut); break;
        case 'v': s.item(RCT_Fader, TT_DirectAccess, s.level(2)); break;
        case 'w':
            for (int ch = 1; ch <= 2; ++ch) {
                quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
                QVERIFY(s.rig.controller().speakerSetupInfo(11, info));
                CDeviceChannelRecord way;
                way.setDeviceId(s.d);
                way.setChannelNumber(ch);
                way.setSpeakerSetup(&info);
                s.rig.controller().setRecord(way.uniqueId(), &way);
            }
            break;
        default: break;
        }
    }
    CSnapshotRecord record;
    record.setName(QStringLiteral("S"));
    QSignalSpy dialogs(&s.rig.gui(), &AGuiInterface::progressStart);
    const quint64 id = s.snapshots->createSnapshot(record, { s.rig.viewInUse });
    if (stored == QStringList{ "fails" }) {
        QCOMPARE(id, quint64(0));
        QVERIFY(s.snapshots->listSnapshots().isEmpty());
        return;
    }
    QVERIFY(id != 0);
    QStringList expected;
    for (QString line : stored) {
        if (line.startsWith(QLatin1String("item=")))
            line = QStringLiteral("item %1=%2").arg(relative).arg(line.mid(5));
        else
            line = QStringLiteral("%1=%2").arg(s.level(line.section('=', 0, 0).toInt()).toString(), line.section('=', 1));
        expected << line;
    }
    QCOMPARE(s.entries(id), expected);
    // The progress dialog shows only when there are items.
    QCOMPARE(dialogs.count(), items.isEmpty() ? 0 : 1);
}

void TestGroupsAndTemplates::snapshotReStoring()
{
    SnapshotRig s(m_driver.get());
    const quint64 fader = s.item(RCT_Fader, TT_Group, CGroupPropertyKey(s.four, kLevel, 0));
    const quint64 id = s.snapshot();
    QVERIFY(s.snapshots->replaceSnapshot(id, { s.rig.viewInUse }));
    const QStringList old = s.entries(id);
    QCOMPARE(old.size(), 4);
    auto createdOn = [&s, id]() {
        CSnapshotRecord r(VM_DateTime);
        r.setUniqueId(QVariant::fromValue(id));
        return s.rig.controller().getRecord(&r) ? r.createdOnUTC() : QDateTime();
    };

    // A second store announces the snapshot twice: emptied, then filled.
    s.rig.gui().log.clear();
    QVERIFY(s.snapshots->replaceSnapshot(id, { s.rig.viewInUse }));
    QCOMPARE(s.rig.gui().lines(QStringLiteral("gui:dataChanged 13 %1 0x4").arg(id)).size(), 2);
    const QList<quint64> storedIds = s.snapshots->listSnapshotEntries(CSnapshotKey(id));

    // The fader in time-out: the store fails and the snapshot keeps every entry and its time.
    CRemoteControlRecord timeout;
    timeout.setState(StateFlags(SF_TimeOut));
    s.rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(fader), &timeout);
    const QDateTime stamped = createdOn();
    QVERIFY(stamped.isValid());
    QVERIFY(!s.snapshots->replaceSnapshot(id, { s.rig.viewInUse }));
    QCOMPARE(s.snapshots->listSnapshotEntries(CSnapshotKey(id)), storedIds);
    QCOMPARE(s.entries(id), old);
    QCOMPARE(createdOn(), stamped);
    // The dialog closed on the failure: the next one opens.
    QVERIFY(s.rig.controller().progressHandler()->progressStart());
    s.rig.controller().progressHandler()->progressFinish(true);

    // The project file refuses the second new entry: the new entries already added go
    // again, the old ones stay as they were.
    CRemoteControlRecord fine;
    fine.setState(StateFlags(0));
    s.rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(fader), &fine);
    QSqlDatabase db = QSqlDatabase::database(s.rig.controller().currentProject()->connectionName());
    QVERIFY(db.isOpen());
    const quint64 next = *std::max_element(storedIds.cbegin(), storedIds.cend()) + 1;
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SnapshotValues WHEN NEW.Id > %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'no'); END")
                                   .arg(next)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to add new snapshot entry")));
    QVERIFY(!s.snapshots->replaceSnapshot(id, { s.rig.viewInUse }));
    QCOMPARE(s.snapshots->listSnapshotEntries(CSnapshotKey(id)), storedIds);
    QCOMPARE(s.entries(id), old);
    QCOMPARE(createdOn(), stamped);
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TRIGGER refuse")));

    // Blocked signals: nothing announced, yet the project is modified.
    s.rig.controller().setProjectModified(false);
    s.rig.gui().log.clear();
    s.snapshots->blockSignals(true);
    const quint64 quiet = s.snapshot(QStringLiteral("quiet"));
    QVERIFY(quiet != 0);
    QVERIFY(s.rig.controller().isProjectModified());
    s.rig.controller().setProjectModified(false);
    CSnapshotEntryRecord quietEntry;
    quietEntry.setSnapshotUniqueId(quiet);
    quietEntry.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
    quietEntry.setTargetKey(s.level(1));
    quietEntry.setValue(-1.0);
    QVERIFY(s.snapshots->addSnapshotEntry(quietEntry, true) != 0);
    s.snapshots->blockSignals(false);
    QVERIFY(s.rig.gui().lines(QStringLiteral("gui:dataAdded 13")).isEmpty());
    QVERIFY(s.rig.gui().lines(QStringLiteral("gui:dataAdded 14")).isEmpty());
    QVERIFY(s.rig.gui().lines(QStringLiteral("gui:dataChanged 13 %1").arg(quiet)).isEmpty());
    QVERIFY(s.rig.controller().isProjectModified());
    QVERIFY(!s.snapshots->removeSnapshot(0));
    QVERIFY(s.snapshots->removeSnapshot(id));
    QVERIFY(s.snapshots->listSnapshotEntries(CSnapshotKey(id)).isEmpty());
}

void TestGroupsAndTemplates::snapshotRecall()
{
    SnapshotRig s(m_driver.get());
    auto entry = [&s](quint64 snapshot, const CKey &key, const QVariant &value, bool item = false) {
        CSnapshotEntryRecord e;
        e.setSnapshotUniqueId(snapshot);
        e.setSnapshotTargetType(item ? CSnapshotEntryRecord::STT_RemoteItem : CSnapshotEntryRecord::STT_DeviceProperty);
        e.setTargetKey(key);
        e.setValue(value);
        return s.snapshots->addSnapshotEntry(e, false);
    };
    // Channel 1 above its maximum (the device's check clamps to 0), a device without a device
    // object, and channel 2 as it is.
    const quint64 id = s.snapshot();
    entry(id, s.level(1), 6.0);
    entry(id, CDevicePropertyKey(500, 1, kLevel), -3.0);
    entry(id, s.level(2), -12.0);
    s.rig.table.adjust.insert(s.level(1).toString(), { 1, QVariant(0.0) });
    DeviceRig::clearCalls(s.rig.fixture());
    QVERIFY(s.snapshots->sendSnapshot(id));
    QCOMPARE(s.written(), (QStringList{ kLevel + "@1/0=0", kLevel + "@2/0=-12" }));

    // A snapshot button's try reaches this manager through the remote manager: the same writes.
    const quint64 button = s.item(RCT_Switch, TT_Snapshot, CSnapshotKey(id));
    CRemoteActionData press;
    press.actionType = AT_Value;
    press.senderId = QVariant::fromValue(button);
    press.functionKey = QString::number(id);
    press.value = true;
    DeviceRig::clearCalls(s.rig.fixture());
    s.rig.remote().remoteTryAction(press);
    QCOMPARE(press.result, 0);
    QCOMPARE(s.written(), (QStringList{ kLevel + "@1/0=0", kLevel + "@2/0=-12" }));

    // A conflicted snapshot writes nothing.
    CSnapshotRecord conflicted;
    conflicted.setFlags(CSnapshotRecord::SF_Conflicted);
    s.rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(id), &conflicted);
    DeviceRig::clearCalls(s.rig.fixture());
    QVERIFY(!s.snapshots->sendSnapshot(id));
    QVERIFY(!s.snapshots->sendSnapshot(999));
    QVERIFY(s.written().isEmpty());

    // A remote-item entry sets the relative fader's offset and writes no property.
    const CGroupPropertyKey group(s.four, kLevel, 0);
    const quint64 relative = s.item(RCT_Fader, TT_Group, group, CF_Relative);
    const quint64 offsets = s.snapshot(QStringLiteral("offsets"));
    entry(offsets, CRemoteItemKey(relative), 3.0, true);
    DeviceRig::clearCalls(s.rig.fixture());
    QVERIFY(s.snapshots->sendSnapshot(offsets));
    QVERIFY(s.written().isEmpty());
    QCOMPARE(s.rig.item(relative, VM_Value).value(group).toDouble(), 3.0);
}

void TestGroupsAndTemplates::snapshotItemUpkeep_data()
{
    // A change of a relative group fader stored in two snapshots, and whether its offset
    // entries go (each snapshot announced once) or stay (nothing announced).
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("colour") << "colour" << false;
    QTest::newRow("made absolute") << "absolute" << true;
    QTest::newRow("retargeted") << "key" << true;
    QTest::newRow("new maximum") << "max" << true;
    QTest::newRow("new minimum") << "min" << true;
    QTest::newRow("removed") << "remove" << true;
}

void TestGroupsAndTemplates::snapshotItemUpkeep()
{
    QFETCH(QString, change);
    QFETCH(bool, deletes);
    SnapshotRig s(m_driver.get());
    const quint64 relative = s.item(RCT_Fader, TT_Group, CGroupPropertyKey(s.four, kLevel, 0), CF_Relative);
    const quint64 a = s.snapshot(QStringLiteral("A")), b = s.snapshot(QStringLiteral("B"));
    QVERIFY(s.snapshots->replaceSnapshot(a, { s.rig.viewInUse }));
    QVERIFY(s.snapshots->replaceSnapshot(b, { s.rig.viewInUse }));
    QCOMPARE(s.snapshots->listSnapshotEntries(CRemoteItemKey(relative)).size(), 2);

    s.rig.gui().log.clear();
    CRemoteControlRecord r;
    if (change == QLatin1String("colour"))
        r.setMainColorIndex(5);
    else if (change == QLatin1String("absolute"))
        r.setControlFlags(ControlFlags(CF_Enabled | CF_Visible));
    else if (change == QLatin1String("key"))
        r.setFunctionKey(CGroupPropertyKey(s.four, QStringLiteral("Config_Mute"), 0));
    else if (change == QLatin1String("max"))
        r.setLimitMax(3.0);
    else if (change == QLatin1String("min"))
        r.setLimitMin(-3.0);
    if (change == QLatin1String("remove"))
        s.rig.remote().removeRemoteItem(relative);
    else
        s.rig.controller().setRecord(QVariant::fromValue(relative), &r);

    QCOMPARE(s.snapshots->listSnapshotEntries(CRemoteItemKey(relative)).size(), deletes ? 0 : 2);
    for (const quint64 id : { a, b }) {
        QCOMPARE(s.rig.gui().lines(QStringLiteral("gui:dataChanged 13 %1 0x4").arg(id)).size(), deletes ? 1 : 0);
        QCOMPARE(s.entries(id).size(), deletes ? 4 : 5);
    }
}

void TestGroupsAndTemplates::snapshotUpkeep()
{
    SnapshotRig s(m_driver.get());
    const CGroupPropertyKey group(s.four, kLevel, 0);
    const quint64 relative = s.item(RCT_Fader, TT_Group, group, CF_Relative);
    const quint64 a = s.snapshot(QStringLiteral("A")), b = s.snapshot(QStringLiteral("B"));
    QVERIFY(s.snapshots->replaceSnapshot(a, { s.rig.viewInUse }));
    QVERIFY(s.snapshots->replaceSnapshot(b, { s.rig.viewInUse }));
    QCOMPARE(s.entries(a).size(), 5);

    // A setup change after which the device no longer supports a stored property flags both
    // snapshots; the way back clears them.
    auto conflicted = [&s](quint64 id) {
        CSnapshotRecord r(VM_Flags);
        r.setUniqueId(QVariant::fromValue(id));
        s.rig.controller().getRecord(&r);
        return r.flags().testFlag(CSnapshotRecord::SF_Conflicted);
    };
    const QString channel2 = CDeviceChannelKey(s.d, 2).toString();
    s.rig.table.supported.insert(s.level(2).toString(), false);
    s.rig.controller().emitDataChanged(DT_DeviceChannel, channel2, CDeviceChannelRecord::M_SpeakerSetup);
    QVERIFY(conflicted(a) && conflicted(b));
    s.rig.table.supported.remove(s.level(2).toString());
    s.rig.controller().emitDataChanged(DT_DeviceChannel, channel2, CDeviceChannelRecord::M_SpeakerSetup);
    QVERIFY(!conflicted(a) && !conflicted(b));
    // A snapshot of remote-item entries only is never flagged.
    const quint64 offsets = s.snapshot(QStringLiteral("offsets"));
    CSnapshotEntryRecord offset;
    offset.setSnapshotUniqueId(offsets);
    offset.setSnapshotTargetType(CSnapshotEntryRecord::STT_RemoteItem);
    offset.setTargetKey(CRemoteItemKey(relative));
    offset.setValue(1.0);
    QVERIFY(s.snapshots->addSnapshotEntry(offset, true));
    s.rig.table.supported.insert(s.level(2).toString(), false);
    s.rig.controller().emitDataChanged(DT_DeviceChannel, channel2, CDeviceChannelRecord::M_SpeakerSetup);
    QVERIFY(!conflicted(offsets) && conflicted(a));

    // A device that leaves the project loses its entries in every snapshot, each announced
    // once. A notice whose id is no device id (here 65536 above it) touches nothing.
    CDeviceRecord device(CDeviceRecord::M_Flags);
    device.setDeviceId(s.d);
    QVERIFY(s.rig.controller().getRecord(&device));
    CDeviceRecord change;
    change.setFlags(device.flags() & ~DeviceFlags(DF_InProject));
    s.rig.controller().currentProject()->dataSet().setRecord(uint(s.d), &change);
    s.rig.controller().emitDataChanged(DT_Device, uint(s.d) + 0x10000u, CDeviceRecord::M_Flags);
    QCOMPARE(s.entries(a).size(), 5);
    s.rig.gui().log.clear();
    s.rig.controller().emitDataChanged(DT_Device, uint(s.d), CDeviceRecord::M_Flags);
    // The relative fader's offset is no device entry and stays.
    QVERIFY(s.snapshots->listSnapshotEntries(quorvel::CoreLib::DataTypes::CDeviceKey(s.d)).isEmpty());
    QCOMPARE(s.entries(a).size(), 1);
    QCOMPARE(s.entries(b).size(), 1);
    for (const quint64 id : { a, b })
        QCOMPARE(s.rig.gui().lines(QStringLiteral("gui:dataChanged 13 %1 0x4").arg(id)).size(), 1);
}
