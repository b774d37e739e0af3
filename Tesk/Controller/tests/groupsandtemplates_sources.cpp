// The source manager on a real project: adds and removals with their notices, the repair of
// loudspeaker links and source-group chains, the channel lists and the assignment upkeep.
#include "tst_groupsandtemplates.h"
#include "groupsandtemplates_rig.h"

#include "DeviceRig.h"

#include "Controller/CSourceManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/sourceGroup.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CLoudspeakerKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

namespace {

constexpr quint64 kLinkMembers = VM_Count | 0x4000000ull | 0x8000000ull;

QString channelText(const QList<CDeviceChannelKey> &keys)
{
    QStringList parts;
    for (const CDeviceChannelKey &k : keys)
        parts << k.toDeviceChannelString();
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestGroupsAndTemplates::sourceAddsAndRemovals()
{
    SourceRig s(m_driver.get());
    QVERIFY(s.manager);
    QCOMPARE(s.rig.controller().slotObject(MS_Source), static_cast<QObject *>(s.manager));
    s.rig.gui().log.clear();
    s.rig.controller().setProjectModified(false);

    // Id 0 is refused before anything happens; a taken id is refused by the data set.
    QCOMPARE(s.group(0), quint64(0));
    QVERIFY(s.gui("gui:dataAdded").isEmpty());
    QVERIFY(!s.rig.controller().isProjectModified());
    QCOMPARE(s.group(10), quint64(10));
    QCOMPARE(s.gui("gui:dataAdded"), QStringList{ QStringLiteral("gui:dataAdded 16 10 ") });
    QVERIFY(s.rig.controller().isProjectModified());
    QCOMPARE(s.group(10), quint64(0));
    QCOMPARE(s.gui("gui:dataAdded").size(), 1);

    // Blocked signals (the project reader): stored, neither announced nor modified.
    s.rig.controller().setProjectModified(false);
    s.manager->blockSignals(true);
    QCOMPARE(s.group(11), quint64(11));
    QCOMPARE(s.speaker(0, 11, s.channel(0, 3)) != 0, true);
    s.manager->blockSignals(false);
    QCOMPARE(s.gui("gui:dataAdded").size(), 1);
    QVERIFY(!s.rig.controller().isProjectModified());
    QCOMPARE(s.manager->listSourceGroups(), (QList<quint64>{ 10, 11 }));

    const quint64 a = s.speaker(20, 10, s.channel(0, 1));
    const quint64 b = s.speaker(21, 10, s.channel(0, 2));
    QCOMPARE(s.manager->listLoudspeakers(CSourceGroupKey(10)), (QList<quint64>{ a, b }));
    QCOMPARE(s.manager->listLoudspeakers(CDeviceChannelKey(s.channel(0, 2))), QList<quint64>{ b });
    QCOMPARE(s.manager->listLoudspeakers(CDeviceKey(s.rig.devices.first())).size(), 3);
    QVERIFY(s.manager->listLoudspeakers(CLoudspeakerKey(a)).isEmpty());
    QCOMPARE(s.manager->listLoudspeakers().size(), 3);

    // Unknown ids and keys do nothing.
    s.rig.gui().log.clear();
    QVERIFY(!s.manager->removeLoudspeaker(0));
    QVERIFY(!s.manager->removeLoudspeaker(999));
    QVERIFY(!s.manager->removeSourceGroup(999));
    QVERIFY(!s.manager->removeLoudspeakers(CDeviceKey(s.rig.devices.first())));
    QVERIFY(s.rig.gui().log.filter(QStringLiteral("Removed")).isEmpty());

    // A group's removal takes its loudspeakers in its notice's cascade (the managers hear it
    // before the facade does).
    QVERIFY(s.manager->removeSourceGroup(10));
    QCOMPARE(s.rig.gui().log.filter(QRegularExpression(QStringLiteral("^gui:data(AboutToBe)?Removed"))),
             (QStringList{ QStringLiteral("gui:dataAboutToBeRemoved 6 %1").arg(a),
                           QStringLiteral("gui:dataRemoved 6 %1").arg(a),
                           QStringLiteral("gui:dataAboutToBeRemoved 6 %1").arg(b),
                           QStringLiteral("gui:dataRemoved 6 %1").arg(b),
                           QStringLiteral("gui:dataAboutToBeRemoved 16 10"),
                           QStringLiteral("gui:dataRemoved 16 10") }));
    QCOMPARE(s.manager->listSourceGroups(), QList<quint64>{ 11 });
    QCOMPARE(s.manager->listLoudspeakers().size(), 1);
    // The record API's removal of a loudspeaker goes through the manager.
    bool removed = true;
    QVERIFY(!s.rig.controller().removeRecord(DG_Loudspeaker, s.manager->listLoudspeakers().first(), &removed));
    QVERIFY(s.manager->listLoudspeakers().isEmpty());
}

void TestGroupsAndTemplates::sourceLinkRepair_data()
{
    // Loudspeakers 1 (head), 2 and 3 linked to 1, and 4 alone; one is removed. Then each
    // remaining one's link ("-" for none) and the loudspeakers written.
    QTest::addColumn<quint64>("removed");
    QTest::addColumn<QString>("links");
    QTest::addColumn<QList<quint64>>("written");
    auto row = [](const char *name, quint64 removed, const char *links, QList<quint64> written) {
        QTest::newRow(name) << removed << QString::fromLatin1(links) << written;
    };
    row("head hands its set to the first follower", 1, "2:- 3:2 4:-", { 2, 3 });
    row("a follower drops only its own link", 2, "1:- 3:1 4:-", { 2 });
    row("an unlinked loudspeaker writes nothing", 4, "1:- 2:1 3:1", {});
}

void TestGroupsAndTemplates::sourceLinkRepair()
{
    QFETCH(quint64, removed);
    QFETCH(QString, links);
    QFETCH(QList<quint64>, written);
    SourceRig s(m_driver.get(), 1);
    QCOMPARE(s.group(5), quint64(5));
    s.speaker(1, 5, s.channel(0, 1));
    s.speaker(2, 5, s.channel(0, 1), 1, 0, 1);
    s.speaker(3, 5, s.channel(0, 1), 1, 0, 1);
    s.speaker(4, 5, s.channel(0, 2));
    QCOMPARE(s.read(1, kLinkMembers).linkedCount(), 3);

    s.rig.gui().log.clear();
    QVERIFY(s.manager->removeLoudspeaker(removed));
    QStringList seen;
    for (const quint64 id : s.manager->listLoudspeakers()) {
        const CLoudspeakerRecord r = s.read(id, kLinkMembers);
        const quint64 to = r.linkedToLoudspeaker().loudspeakerId();
        seen << QStringLiteral("%1:%2").arg(id).arg(to == 0 ? QStringLiteral("-") : QString::number(to));
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), links);
    QList<quint64> changed;
    for (const QString &line : s.gui(QStringLiteral("gui:dataChanged 6 ")))
        changed << line.section(QLatin1Char(' '), 2, 2).toULongLong();
    QCOMPARE(changed, written);
}

void TestGroupsAndTemplates::sourceChainRepair()
{
    SourceRig s(m_driver.get(), 1);
    // P, M, N, O chained, and L alone.
    s.group(1, 0, 2);
    s.group(2, 1, 3);
    s.group(3, 2, 4);
    s.group(4, 3, 0);
    s.group(9);
    QCOMPARE(s.manager->listSourceGroupSiblings(2), (QList<quint64>{ 2, 3, 4, 1 }));
    QVERIFY(s.manager->listSourceGroupSiblings(99).isEmpty());

    QVERIFY(s.manager->removeSourceGroup(2));
    QCOMPARE(s.readGroup(1).nextSourceGroupId(), quint64(3));
    QCOMPARE(s.readGroup(3).previousSourceGroupId(), quint64(1));
    QCOMPARE(s.manager->listSourceGroupSiblings(1), (QList<quint64>{ 1, 3, 4 }));

    s.rig.gui().log.clear();
    QVERIFY(s.manager->removeSourceGroup(9));
    QVERIFY(s.gui(QStringLiteral("gui:dataChanged 16 ")).isEmpty());
}

void TestGroupsAndTemplates::sourceChannelLists()
{
    SourceRig s(m_driver.get(), 2);
    const quint16 outside = DeviceRig::addDevice(s.rig.fixture(), DeviceRig::kTovan, 1, 9, false);
    QVERIFY(outside != 0);
    const CDeviceChannelKey outsideChannel(outside, 1);

    // Group 1: positions (2, 1, 1) with stack indices (0, 0, 3), and a linked set on channel 4.
    s.group(1);
    s.speaker(10, 1, s.channel(0, 1), 2, 0);
    s.speaker(11, 1, s.channel(0, 2), 1, 0);
    s.speaker(12, 1, s.channel(0, 3), 1, 3);
    s.speaker(13, 1, s.channel(0, 4), 3, 0);
    s.speaker(14, 1, s.channel(0, 4), 3, 0, 13);
    s.speaker(15, 1, CDeviceChannelKey(), 4, 0);
    // Group 2: two unlinked loudspeakers on one channel; group 3: a device outside the project.
    s.group(2);
    s.speaker(20, 2, s.channel(1, 1));
    s.speaker(21, 2, s.channel(1, 1));
    s.group(3);
    s.speaker(30, 3, outsideChannel);

    const QString d0 = QString::number(s.rig.devices.at(0)), d1 = QString::number(s.rig.devices.at(1));
    auto keys = [](std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char(' ')); };
    QCOMPARE(channelText(s.manager->listChannels(CSourceGroupKey(1), false)),
             keys({ d0 + "/1", d0 + "/2", d0 + "/3", d0 + "/4" }));
    QCOMPARE(channelText(s.manager->listChannels(CSourceGroupKey(1), true)),
             keys({ d0 + "/3", d0 + "/2", d0 + "/1", d0 + "/4" }));
    QCOMPARE(channelText(s.manager->listChannels(CSourceGroupKey(2), false)), keys({ d1 + "/1", d1 + "/1" }));
    QVERIFY(s.manager->listChannels(CSourceGroupKey(3), false).isEmpty());
    QVERIFY(s.manager->listChannels(CSourceGroupKey(99), true).isEmpty());

    // The channels that feed no group, then assigned channels that are no candidates.
    QCOMPARE(channelText(s.manager->listChannels(CSourceGroupKey(0), true)),
             keys({ d1 + "/2", d1 + "/3", d1 + "/4", outsideChannel.toDeviceChannelString() }));
}

void TestGroupsAndTemplates::sourceAssignmentUpkeep()
{
    SourceRig s(m_driver.get(), 2);
    s.group(1);
    s.speaker(10, 1, s.channel(0, 1));
    s.speaker(11, 1, s.channel(0, 2));
    s.speaker(12, 1, s.channel(1, 1));
    auto assigned = [&s]() {
        QStringList out;
        for (const quint64 id : s.manager->listLoudspeakers())
            out << (s.read(id, VM_Key).deviceChannelKey().isValid() ? QStringLiteral("on") : QStringLiteral("off"));
        return out.join(QLatin1Char(' '));
    };
    const QString channel1 = s.channel(0, 1).toString();

    // Other channel changes and a device still in the project clear nothing.
    s.rig.controller().emitDataChanged(DT_DeviceChannel, channel1, CDeviceChannelRecord::M_ChannelName);
    s.rig.controller().emitDataChanged(DT_Device, uint(s.rig.devices.at(0)), CDeviceRecord::M_Flags);
    s.rig.controller().emitDataChanged(DT_DeviceChannel, QStringLiteral("no key"), CDeviceChannelRecord::M_SpeakerSetup);
    QCOMPARE(assigned(), QStringLiteral("on on on"));
    // A new loudspeaker setup unassigns what the channel drove.
    s.rig.controller().emitDataChanged(DT_DeviceChannel, channel1, CDeviceChannelRecord::M_SpeakerSetup);
    QCOMPARE(assigned(), QStringLiteral("off on on"));

    // A device that leaves the project loses its loudspeakers' channels.
    CDeviceRecord device(CDeviceRecord::M_Flags);
    device.setDeviceId(s.rig.devices.at(0));
    QVERIFY(s.rig.controller().getRecord(&device));
    CDeviceRecord change;
    change.setFlags(device.flags() & ~DeviceFlags(DF_InProject));
    s.rig.controller().currentProject()->dataSet().setRecord(uint(s.rig.devices.at(0)), &change);
    // A notice whose id is beyond a device id's 16 bits names no device.
    s.rig.controller().emitDataChanged(DT_Device, QVariant::fromValue(0x10000ull | s.rig.devices.at(0)),
                                       CDeviceRecord::M_Flags);
    QCOMPARE(assigned(), QStringLiteral("off on on"));
    s.rig.controller().emitDataChanged(DT_Device, uint(s.rig.devices.at(0)), CDeviceRecord::M_Flags);
    QCOMPARE(assigned(), QStringLiteral("off off on"));
    QVERIFY(s.manager->removeLoudspeakerAssignment(CLoudspeakerKey(12)));
    QVERIFY(!s.manager->removeLoudspeakerAssignment(CLoudspeakerKey(99)));
    QVERIFY(!s.manager->removeLoudspeakerAssignment(CSourceGroupKey(1)));
    QCOMPARE(assigned(), QStringLiteral("off off off"));
}
