// The project data set: its two dispatch tables (by record type and by data group), the
// Tarvex-data join with the loudspeakers, slot siblings, and the loudspeaker container.
#include "DataModel/commonData.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteData.h"
#include "DataModel/simulationData.h"
#include "DataModel/templateRecord.h"
#include "MessageCapture.h"
#include "BoundDataSetTest.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QtTest>

#include <memory>

using namespace P7742::DataModel;
using namespace P7742::Controller;
using namespace quorvel::CoreLib::DataTypes;
namespace Gui = quorvel::Gui;
using Ids = QList<quint64>;

namespace {
const char kUndefined[] = "Using undefined RecordType %d in %s %d";
const char kUnit[] = "DataModel/projectDataSet";

CLoudspeakerRecord speaker(quint64 sourceGroup, int position, int stackOrder, quint64 linkedTo,
                           const CDeviceChannelKey &channel)
{
    CLoudspeakerRecord r;
    r.setSourceGroupKey(CSourceGroupKey(sourceGroup));
    r.setPositionIndex(position);
    r.setPositionStackOrderIndex(stackOrder);
    r.setLinkedToLoudspeaker(CLoudspeakerKey(linkedTo));
    r.setDeviceChannelKey(channel);
    r.setOrigin(QVector3D(1, 2, 3));
    return r;
}

CTarvexSlotRecord slot(quint64 sourceGroup, int number)
{
    CTarvexSlotRecord r;
    r.setSourceGroupId(sourceGroup);
    r.setSlotNumber(number);
    return r;
}
} // namespace

class TestProjectDataSet : public BoundDataSetTest
{
    Q_OBJECT


private slots:
    void containersReadTheConnection()
    {
        QCOMPARE(m_set->property("dbConnectionName").toString(), m_db->connection());
        QVERIFY(m_set->setProperty("dbConnectionName", QStringLiteral("other")));
        QCOMPARE(m_set->remoteData()->getDbConnectionName(), QStringLiteral("other"));
        QCOMPARE(m_set->simulationData()->getDbConnectionName(), QStringLiteral("other"));
        QCOMPARE(m_set->commonData()->getDbConnectionName(), QStringLiteral("other"));
    }

    // Record types without a holder, and the firmware refusal.
    void recordTypesWithoutHolder_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("format");
        QTest::newRow("undefined") << -1 << int(QtCriticalMsg) << QString::fromLatin1(kUndefined);
        QTest::newRow("template item") << 16 << int(QtCriticalMsg) << QString::fromLatin1(kUndefined);
    }

    void recordTypesWithoutHolder()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(QString, format);
        std::unique_ptr<ARecord> record;
        if (type == 16)
            record = std::make_unique<Templates::CTemplateItemRecord>(VM_UniqueId);
        else
            record = std::make_unique<ARecord>(ARecord::RT_Undefined, VM_UniqueId);
        MessageCapture log;
        QVERIFY(!m_set->getRecord(record.get()));
        bool changed = true;
        QCOMPARE(m_set->setRecord(1, record.get(), &changed), 0ull);
        QCOMPARE(log.count(QtMsgType(level), format.toLatin1().constData(), {kUnit}), 2);
        QVERIFY(log.allText().contains(QString::number(type)));
    }

    void firmwareWritesRefused()
    {
        ARecord firmware(ARecord::RT_Firmware, VM_Name);
        MessageCapture log;
        QCOMPARE(m_set->setRecord(QStringLiteral("fw"), &firmware), 0ull);
        QCOMPARE(log.count(QtWarningMsg, "CProjectDataSet::setRecord does not support CFirmwareRecord. Use "
                                         "CFimwareCtrl::firmwareRecord instead."),
                 1);
        QVERIFY(!m_set->removeRecord(ARecord::RT_Picture, 1));
        QCOMPARE(log.count(QtWarningMsg, "Invalid recordtype %d in %s at %d", {kUnit}), 1);
        QVERIFY(!m_set->forceWrite(ARecord::RT_Device, QVariant(), 0x1));
        QCOMPARE(log.count(QtCriticalMsg, kUndefined, {kUnit}), 1);
    }

    void groupsWithoutHolder_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("message");
        QTest::newRow("-1") << -1 << QString::fromLatin1(kUndefined);
        QTest::newRow("channels") << 1 << QStringLiteral("Removing DeviceChannel not implemented yet in %s %d");
        QTest::newRow("interface properties") << 6
                                              << QStringLiteral("Removing InterfaceProperty is not implemented yet in %s %d");
        QTest::newRow("project information") << 11 << QStringLiteral("Removing ProjectInfo not implemented yet in %s %d");
        QTest::newRow("templates") << 18 << QString::fromLatin1(kUndefined);
        QTest::newRow("beyond") << 20 << QString::fromLatin1(kUndefined);
    }

    void groupsWithoutHolder()
    {
        QFETCH(int, group);
        QFETCH(QString, message);
        MessageCapture log;
        bool removed = true;
        QVERIFY(!m_set->removeRecord(DataGroup(group), 1, &removed));
        QVERIFY(!removed);
        QCOMPARE(log.count(QtCriticalMsg, message.toLatin1().constData(), {kUnit}), 1);
    }

    void countsAndLists()
    {
        MessageCapture log;
        QCOMPARE(m_set->count(DG_SnapshotEntry), -1);
        QCOMPARE(m_set->count(DG_Undefined), -1);
        QCOMPARE(log.count(QtCriticalMsg, kUndefined, {kUnit}), 2);
        QCOMPARE(m_set->count(DG_RemoteItem), 0);

        Ids numbers{42};
        QVERIFY(!m_set->listValueRecordIds(DG_Device, numbers));
        QCOMPARE(numbers, Ids{42});
        QStringList texts;
        QVERIFY(!m_set->listValueRecordIds(DG_View, texts));
        QList<CKey> keys;
        QVERIFY(!m_set->listValueRecordIds(DG_RemoteItem, keys));
        QCOMPARE(log.messages().size(), 2); // the lists answer false silently
    }

    // Group 9 deletes the row too unless the flag says otherwise; "removed" gets the result.
    void remoteItemRemoval()
    {
        for (quint64 id : {1, 2}) {
            CRemoteControlRecord r;
            r.setUniqueId(QVariant::fromValue(id));
            r.setControlType(Gui::RCT_Text);
            QVERIFY(m_set->addRemoteItem(r));
        }
        bool removed = false;
        QVERIFY(m_set->removeRecord(DG_RemoteItem, 1, &removed));
        QVERIFY(removed);
        bool keepRow = false;
        QVERIFY(m_set->removeRecord(DG_RemoteItem, QStringLiteral("2"), &removed, &keepRow));
        QCOMPARE(m_db->value(QStringLiteral("SELECT group_concat(Id) FROM Controls")).toString(), QStringLiteral("2"));
        QVERIFY(!m_set->removeRecord(DG_RemoteItem, 2, &removed));
        QVERIFY(!removed);
        QCOMPARE(m_set->remoteItemCount(), 0);
    }

    void tarvexDataJoin()
    {
        const quint64 present = m_set->addLoudspeaker(speaker(1, 1, 0, 0, CDeviceChannelKey(12, 2)));
        QVERIFY(present);
        CTarvexDataRecord withSpeaker;
        withSpeaker.setSlotId(3);
        withSpeaker.setLoudspeakerId(present);
        CTarvexDataRecord without = withSpeaker;
        without.setLoudspeakerId(99);
        const quint64 joined = m_set->addTarvexData(withSpeaker);
        const quint64 lone = m_set->addTarvexData(without);

        CTarvexDataRecord read(VM_Key);
        read.setUniqueId(QVariant::fromValue(joined));
        QVERIFY(m_set->getRecord(&read));
        QCOMPARE(read.deviceChannelKey(), CDeviceChannelKey(12, 2));
        QVERIFY(read.checkValidMembers(VM_Key | 0x1000000));

        CTarvexDataRecord missing(VM_Key);
        missing.setUniqueId(QVariant::fromValue(lone));
        QVERIFY(m_set->getRecord(&missing));
        QCOMPARE(missing.deviceChannelKey(), CDeviceChannelKey());
        QVERIFY(!missing.checkValidMembers(VM_Key));
        QVERIFY(missing.checkValidMembers(0x1000000));
        QCOMPARE(missing.loudspeakerId(), quint64(99));

        CTarvexDataRecord unknown(VM_Key);
        unknown.setUniqueId(77);
        QVERIFY(!m_set->getRecord(&unknown));
    }

    void tarvexSlotSiblings()
    {
        // Chain A(1) - B(2) - C(3); each group has slots 1 and 2.
        QVERIFY(m_set->addSourceGroup(sourceGroupRecord(1, 2, 0)));
        QVERIFY(m_set->addSourceGroup(sourceGroupRecord(2, 3, 1)));
        QVERIFY(m_set->addSourceGroup(sourceGroupRecord(3, 0, 2)));
        quint64 ids[4][3] = {};
        for (quint64 g : {1, 2, 3})
            for (int n : {1, 2})
                ids[g][n] = m_set->addTarvexSlot(slot(g, n));
        QCOMPARE(m_set->listTarvexSlotSiblings(ids[2][2]), (Ids{ids[2][2], ids[3][2], ids[1][2]}));
        QCOMPARE(m_set->listTarvexSlotSiblings(ids[1][1]), (Ids{ids[1][1], ids[2][1], ids[3][1]}));
        QCOMPARE(m_set->listTarvexSlotSiblings(999), Ids{});
        Ids all;
        QVERIFY(m_set->listValueRecordIds(DG_TarvexSlot, all));
        QCOMPARE(all.size(), 6);
    }

    // ---- loudspeakers

    void loudspeakerLists()
    {
        const quint64 a = m_set->addLoudspeaker(speaker(1, 1, 0, 0, CDeviceChannelKey(12, 1)));
        const quint64 b = m_set->addLoudspeaker(speaker(1, 2, 0, 0, CDeviceChannelKey(12, 2)));
        const quint64 c = m_set->addLoudspeaker(speaker(2, 1, 0, 0, CDeviceChannelKey(13, 1)));
        QCOMPARE((Ids{a, b, c}), (Ids{1, 2, 3}));
        const struct
        {
            CKey key;
            Ids ids;
        } searches[] = {
            {CDeviceKey(12), {1, 2}},
            {CDeviceChannelKey(12, 2), {2}},
            {CSourceGroupKey(2), {3}},
            {CDevicePropertyKey(12, 1, "Mute", 0), {}},
        };
        for (const auto &search : searches) {
            Ids ids;
            QVERIFY(m_set->listLoudspeakerIds(search.key, ids));
            QCOMPARE(ids, search.ids);
        }

        // Own ids are kept, a taken one refused; id 0 with the id bit takes the next free id.
        CLoudspeakerRecord own = speaker(2, 2, 0, 0, CDeviceChannelKey());
        own.setUniqueId(40);
        QCOMPARE(m_set->addLoudspeaker(own), quint64(40));
        QCOMPARE(m_set->addLoudspeaker(own), quint64(0));
        own.setUniqueId(0);
        QCOMPARE(m_set->addLoudspeaker(own), quint64(41));
        QVERIFY(m_set->removeRecord(DG_Loudspeaker, 41));
        QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM Cabinets")).toInt(), 4);
    }

    void loudspeakerLinksAndStacks()
    {
        // 1 <- 2 <- 3 linked; 4 and 5 stacked at position 2 of group 1; 6 in a link cycle with 7.
        QCOMPARE(m_set->addLoudspeaker(speaker(1, 1, 0, 0, CDeviceChannelKey())), quint64(1));
        QCOMPARE(m_set->addLoudspeaker(speaker(1, 1, 1, 1, CDeviceChannelKey())), quint64(2));
        QCOMPARE(m_set->addLoudspeaker(speaker(1, 1, 2, 2, CDeviceChannelKey())), quint64(3));
        QCOMPARE(m_set->addLoudspeaker(speaker(1, 2, 5, 0, CDeviceChannelKey())), quint64(4));
        QCOMPARE(m_set->addLoudspeaker(speaker(1, 2, 3, 0, CDeviceChannelKey())), quint64(5));
        QCOMPARE(m_set->addLoudspeaker(speaker(2, 1, 0, 7, CDeviceChannelKey())), quint64(6));
        QCOMPARE(m_set->addLoudspeaker(speaker(2, 1, 1, 6, CDeviceChannelKey())), quint64(7));

        const auto read = [&](quint64 id) {
            auto r = std::make_unique<CLoudspeakerRecord>(VM_Count | 0x8000000 | 0x2000000 | 0x4000000);
            r->setUniqueId(QVariant::fromValue(id));
            [&] { QVERIFY(m_set->getRecord(r.get())); }();
            return r;
        };
        for (quint64 id : {1, 2, 3})
            QCOMPARE(read(id)->linkedCount(), 3);
        QVERIFY(read(1)->isLinkFirst());
        QVERIFY(!read(2)->isLinkFirst());
        QCOMPARE(read(1)->linkedFromLoudspeakers(), QList<CLoudspeakerKey>{CLoudspeakerKey(2)});
        QCOMPARE(read(3)->linkedFromLoudspeakers(), QList<CLoudspeakerKey>{});
        QCOMPARE(read(4)->linkedCount(), 1);
        QCOMPARE(read(6)->linkedCount(), 1); // a repeated id ends the chain

        const auto four = read(4);
        const auto five = read(5);
        QCOMPARE(four->stackedCount(), 2);
        QCOMPARE(five->stackedCount(), 2);
        QCOMPARE(four->previousInStack(), CLoudspeakerKey(5));
        QCOMPARE(four->nextInStack(), CLoudspeakerKey());
        QCOMPARE(five->nextInStack(), CLoudspeakerKey(4));
        QCOMPARE(five->previousInStack(), CLoudspeakerKey());
        QCOMPARE(read(1)->stackedCount(), 3);
    }
};

QTEST_MAIN(TestProjectDataSet)
#include "tst_projectdataset.moc"
