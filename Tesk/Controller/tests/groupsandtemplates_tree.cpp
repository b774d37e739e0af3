// The group manager's upkeep of the group tree on a real project, with the remote manager's
// side recorded: adds and removals with their notices, and the channel changes that reach
// the tree through the controller's notifications.
#include "tst_groupsandtemplates.h"
#include "groupsandtemplates_rig.h"

#include "CSpeakerSetupInfo.h"
#include "Controller/AGroupTreeHooks.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CSnapshotManager.h"
#include "RemoteControlTypes.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/snapshot.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSnapshotKey.h"

#include "MessageCapture.h"

#include <QRegularExpression>
#include <QtTest>

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSnapshotKey;

namespace {

QString idList(const QList<quint64> &ids)
{
    QStringList parts;
    for (const quint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// The remote manager's side of the group tree, noted as text.
class RecordingTreeHooks : public AControllerManager, public AGroupTreeHooks
{
public:
    RecordingTreeHooks(CController *c, QStringList *log) : AControllerManager(c), m_log(log) {}
    void groupMembersAboutToBeChanged(QList<quint64> ids) override { *m_log << "about " + idList(ids); }
    void groupMembersChanged(QList<quint64> ids) override { *m_log << "changed " + idList(ids); }
    void removeGroupsFromRemoteItems(const QList<quint64> &ids) override { *m_log << "removeGroups " + idList(ids); }
    void updateLockStatus(quint64 id) override { *m_log << QStringLiteral("lock %1").arg(id); }
    void onValidateRemoteItemsGroup(qulonglong id) override { *m_log << QStringLiteral("validate %1").arg(id); }
    // Gives the group node a new child while it is about to go, so the data set refuses it.
    void onDataAboutToBeRemoved(DataType type, const QVariant &id, const QVariant &) override
    {
        if (type != DT_Group || id.toULongLong() != refuseRemovalOf || refuseRemovalOf == 0)
            return;
        CGroupRecord child;
        child.setParentId(refuseRemovalOf);
        child.setDisplayName(QStringLiteral("late"));
        child.setGroupType(GT_Group);
        controller()->currentProject()->dataSet().addGroupTreeNode(&child);
    }
    quint64 refuseRemovalOf = 0;

private:
    QStringList *m_log;
};

// The remote items rig's tree (root -> A: 1/1, 1/2; B: 1/2, 2/1; Empty) with the recorder in
// the remote slot.
struct TreeRig
{
    explicit TreeRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : rig(driver, 2, DeviceRig::kTovan, true, [this](AController::Setup &setup) {
            setup.managers.factories[MS_Remote] = [this](CController *c) {
                auto recorder = std::make_unique<RecordingTreeHooks>(c, &hooks);
                recorder->refuseRemovalOf = 0;
                recorded = recorder.get();
                return recorder;
            };
        })
        , groups(rig.controller().groupManager())
    {
        rig.gui().log.clear();
        hooks.clear();
    }

    quint64 add(quint64 parent, const CDeviceChannelKey *channel, const QString &name = QStringLiteral("node"))
    {
        CGroupRecord node;
        node.setParentId(parent);
        node.setDisplayName(name);
        node.setGroupType(channel ? GT_DeviceChannel : GT_Group);
        if (channel)
            node.setDeviceChannel(*channel);
        return groups->addGroupTreeNode(node);
    }
    QList<quint64> channelNodesOf(int device, int channel)
    {
        return groups->listGroupTreeGroupIds(CDeviceChannelKey(rig.devices.at(device), channel).toDeviceChannelString());
    }
    // The ids of the group notices of one kind, in order.
    QList<quint64> notices(const QString &kind)
    {
        QList<quint64> ids;
        for (const QString &line : rig.gui().lines(QStringLiteral("gui:%1 9 ").arg(kind)))
            ids << line.section(QLatin1Char(' '), 2, 2).toULongLong();
        return ids;
    }

    QStringList hooks;
    RecordingTreeHooks *recorded = nullptr;
    RemoteItemsRig rig;
    CGroupManager *groups;
};

} // namespace

void TestGroupsAndTemplates::treeAddsAndRefusals()
{
    TreeRig t(m_driver.get());
    const CDeviceChannelKey ch(t.rig.devices.first(), 3);
    // A channel node under the root names the root only; a group node calls nothing.
    t.rig.controller().setProjectModified(false);
    const quint64 node = t.add(t.rig.root, &ch);
    QVERIFY(node != 0);
    QCOMPARE(t.hooks, (QStringList{ "about 1", "lock 0", "validate 0", "changed 1" }));
    QCOMPARE(t.notices(QStringLiteral("dataAdded")), QList<quint64>{ node });
    QVERIFY(t.rig.controller().isProjectModified());
    t.hooks.clear();
    const quint64 group = t.add(t.rig.groupA, nullptr);
    QVERIFY(group != 0);
    QVERIFY(t.hooks.isEmpty());
    // A channel node deeper down names its ancestors, nearest first.
    QVERIFY(t.add(group, &ch) != 0);
    QCOMPARE(t.hooks.first(), QStringLiteral("about %1,%2,1").arg(group).arg(t.rig.groupA));

    // Refused: nothing announced, the modified flag untouched.
    t.rig.controller().setProjectModified(false);
    t.hooks.clear();
    t.rig.gui().log.clear();
    QCOMPARE(t.add(999, &ch), quint64(0));
    QVERIFY(t.hooks.isEmpty() && t.rig.gui().log.isEmpty());
    QVERIFY(!t.rig.controller().isProjectModified());

    // The root stays; an unknown id answers true and still checks locks and items.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^removeGroupTreeNode deleting root node is not permitted in file \\S+ line \\d+$")));
    QVERIFY(!t.groups->removeGroupTreeNode(t.rig.root));
    QVERIFY(t.hooks.isEmpty());
    QVERIFY(t.groups->removeGroupTreeNode(999));
    QCOMPARE(t.hooks, (QStringList{ "lock 0", "validate 0" }));
    QVERIFY(t.rig.gui().log.isEmpty());

    // Without a project nothing is removed or checked, and nothing is logged.
    ControllerFixture::Options options;
    options.adjustSetup = [](AController::Setup &setup) { setup.managers.factories[MS_Project] = nullptr; };
    ControllerFixture bare(options);
    QVERIFY(bare.controller->currentProject() == nullptr);
    MessageCapture capture;
    QVERIFY(!bare.controller->groupManager()->removeGroupTreeNode(1));
    QCOMPARE(capture.lines(), QStringList());
}

void TestGroupsAndTemplates::treeNestedRemoval()
{
    TreeRig t(m_driver.get());
    const CDeviceChannelKey ch3(t.rig.devices.first(), 3);
    // A: 1/1, 1/2, C (1/3, D)
    const quint64 c = t.add(t.rig.groupA, nullptr);
    const quint64 inC = t.add(c, &ch3);
    const quint64 d = t.add(c, nullptr);
    const QList<quint64> inA = t.rig.controller().groupManager()->listGroupTreeChildNodes(t.rig.groupA, true);
    t.hooks.clear();
    t.rig.gui().log.clear();

    QVERIFY(t.groups->removeGroupTreeNode(t.rig.groupA));
    const QString removed = QStringLiteral("%1,%2,%3").arg(d).arg(c).arg(t.rig.groupA);
    QCOMPARE(t.hooks, (QStringList{ "about 1," + removed, "changed 1," + removed, "removeGroups " + removed, "lock 0",
                                    "validate 0" }));
    // Every node of the subtree, each after its children.
    const QList<quint64> gone = t.notices(QStringLiteral("dataRemoved"));
    QCOMPARE(t.notices(QStringLiteral("dataAboutToBeRemoved")), gone);
    QCOMPARE(gone.size(), inA.size() + 1);
    QVERIFY(gone.indexOf(inC) < gone.indexOf(c) && gone.indexOf(d) < gone.indexOf(c));
    QCOMPARE(gone.last(), t.rig.groupA);
    QVERIFY(t.groups->listGroupTreeGroups(t.rig.root, true).size() == 2);

    // A data set that refuses the removal: false, locks and items checked all the same.
    t.recorded->refuseRemovalOf = t.rig.groupB;
    t.hooks.clear();
    QVERIFY(!t.groups->removeGroupTreeNode(t.rig.groupB));
    QCOMPARE(t.hooks, (QStringList{ "lock 0", "validate 0" }));
    QVERIFY(t.groups->listGroupTreeGroups(t.rig.root, false).contains(t.rig.groupB));

    // Closing the project takes its snapshots, with their entries, through the snapshot
    // manager and its group tree through the upkeep: the remote manager hears of every group.
    t.recorded->refuseRemovalOf = 0;
    CSnapshotManager *snapshots = CSnapshotManager::getInstance();
    QVERIFY(snapshots);
    CSnapshotRecord snapshot;
    snapshot.setName(QStringLiteral("S"));
    snapshot.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
    const quint64 stored = snapshots->addSnapshot(snapshot);
    CSnapshotEntryRecord entry;
    entry.setSnapshotUniqueId(stored);
    entry.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
    entry.setTargetKey(CDevicePropertyKey(t.rig.devices.first(), 1, QStringLiteral("Config_PotiLevel")));
    entry.setValue(-3.0);
    QVERIFY(stored != 0 && snapshots->addSnapshotEntry(entry, false) != 0);
    const QList<quint64> top = t.groups->listGroupTreeChildNodes(t.rig.root, false);
    QVERIFY(top.size() >= 2);
    t.hooks.clear();
    t.rig.gui().log.clear();
    t.rig.controller().reset(0, 100);
    QVERIFY(snapshots->listSnapshots().isEmpty());
    QVERIFY(t.rig.controller().currentProject()->dataSet().listSnapshotEntryIds(CSnapshotKey(stored)).isEmpty());
    QCOMPARE(t.rig.gui().lines(QStringLiteral("gui:dataRemoved 13 %1").arg(stored)).size(), 1);
    QVERIFY(t.groups->listGroupTreeChildNodes(t.groups->rootGroupTreeId(), true).isEmpty());
    const QStringList removedGroups = t.hooks.filter(QRegularExpression(QStringLiteral("^removeGroups ")));
    QCOMPARE(removedGroups.size(), top.size());
    for (int i = 0; i < top.size(); ++i)
        QVERIFY2(removedGroups.at(i).endsWith(QString::number(top.at(i))), qPrintable(removedGroups.at(i)));
}

void TestGroupsAndTemplates::treeChannelUpkeep()
{
    TreeRig t(m_driver.get());
    const CDeviceChannelKey ch2(t.rig.devices.first(), 2);
    t.add(t.rig.groupEmpty, &ch2);
    QCOMPARE(t.channelNodesOf(0, 2).size(), 3);

    // A new channel name reaches each of its three nodes.
    t.rig.gui().log.clear();
    t.rig.controller().emitDataChanged(DT_DeviceChannel, ch2.toString(), CDeviceChannelRecord::M_ChannelName);
    QCOMPARE(t.rig.gui().lines(QStringLiteral("gui:dataChanged 9 ")).filter(QStringLiteral(" 0x1000")).size(), 3);

    // A two-way loudspeaker setup (11) pairs channels 1 and 2: the second channel loses its
    // nodes, the first keeps them.
    for (int channel : { 1, 2 }) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        QVERIFY(t.rig.controller().speakerSetupInfo(11, info));
        CDeviceChannelRecord record;
        record.setDeviceId(t.rig.devices.first());
        record.setChannelNumber(channel);
        record.setSpeakerSetup(&info);
        t.rig.controller().setRecord(record.uniqueId(), &record);
    }
    QVERIFY(t.channelNodesOf(0, 2).isEmpty());
    QCOMPARE(t.channelNodesOf(0, 1).size(), 1);
    QCOMPARE(t.groups->removeNotExistingChannel(CDeviceChannelKey(t.rig.devices.first(), 1)), -1);
    QCOMPARE(t.groups->removeNotExistingChannel(CDeviceChannelKey(t.rig.devices.first(), 3)), -1);

    // A device that leaves the project loses every channel node; the other device's stay.
    CDeviceRecord device(CDeviceRecord::M_Flags);
    device.setDeviceId(t.rig.devices.first());
    QVERIFY(t.rig.controller().getRecord(&device));
    CDeviceRecord change;
    change.setFlags(device.flags() & ~DeviceFlags(DF_InProject));
    t.rig.controller().currentProject()->dataSet().setRecord(uint(t.rig.devices.first()), &change);
    // Notices whose id is 0 or beyond a device id's 16 bits name no device.
    for (const QVariant &id : { QVariant(0u), QVariant::fromValue(0x10000ull | t.rig.devices.first()) })
        t.rig.controller().emitDataChanged(DT_Device, id, CDeviceRecord::M_Flags);
    QCOMPARE(t.channelNodesOf(0, 1).size(), 1);
    t.rig.controller().emitDataChanged(DT_Device, uint(t.rig.devices.first()), CDeviceRecord::M_Flags);
    QVERIFY(t.channelNodesOf(0, 1).isEmpty());
    QCOMPARE(t.channelNodesOf(1, 1).size(), 1);
    QCOMPARE(t.groups->listGroupTreeGroups(t.rig.root, false).size(), 3);
}

void TestGroupsAndTemplates::treeGroupGainsChannel()
{
    // The real remote manager: a group fader on A (channels 1 and 2) follows a third channel.
    RemoteItemsRig rig(m_driver.get(), 1);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(rig.fixture().can),
                                      static_cast<FakeRemoteModule *>(rig.fixture().oca) })
        module->answers.insert(QStringLiteral("monitorDeviceProperty"), true);
    const QString level = QStringLiteral("Config_PotiLevel");
    const quint16 d = rig.devices.first();
    const quint64 fader = rig.addItem(quorvel::Gui::RCT_Fader, quorvel::Gui::TT_Group,
                                      quorvel::CoreLib::DataTypes::CGroupPropertyKey(rig.groupA, level, 0), rig.viewInUse);
    QVERIFY(fader != 0);
    CRemoteControlRecord enabled;
    enabled.setControlFlags(quorvel::Gui::ControlFlags(quorvel::Gui::CF_Enabled | quorvel::Gui::CF_Visible));
    rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(fader), &enabled);

    QStringList refreshes;
    CRemoteManager *remote = &rig.remote();
    auto note = [&refreshes, fader](const char *name) {
        return [&refreshes, fader, name](quint64 id) {
            if (id == fader)
                refreshes << QLatin1String(name);
        };
    };
    QObject::connect(remote, &CRemoteManager::updateGroupItemStateUnassigned, remote, note("unassigned"));
    QObject::connect(remote, &CRemoteManager::updateGroupItemStateTimeout, remote, note("timeout"));
    QObject::connect(remote, &CRemoteManager::updateGroupItemStateNotRead, remote,
                     [&refreshes, fader](quint64 id, bool) {
                         if (id == fader)
                             refreshes << QStringLiteral("not read");
                     });
    QObject::connect(remote, &CRemoteManager::updateGroupItemStateDifferent, remote, note("differ"));
    QObject::connect(remote, &CRemoteManager::updateGroupItemValue, remote,
                     [&refreshes, fader](quint64 id, const CDevicePropertyKey &) {
                         if (id == fader)
                             refreshes << QStringLiteral("value");
                     });
    const QString third = QStringLiteral("monitorDeviceProperty(true,%1)")
                              .arg(rig.moduleKeyText(CDevicePropertyKey(d, 3, level)));
    auto requests = [&] { return rig.fixture().can->calls.count(third) + rig.fixture().oca->calls.count(third); };
    QCOMPARE(requests(), 0);

    CGroupRecord node;
    node.setParentId(rig.groupA);
    node.setDisplayName(QStringLiteral("channel"));
    node.setGroupType(GT_DeviceChannel);
    node.setDeviceChannel(CDeviceChannelKey(d, 3));
    QVERIFY(rig.controller().groupManager()->addGroupTreeNode(node) != 0);

    QCOMPARE(requests(), 1);
    QCOMPARE(refreshes, (QStringList{ "unassigned", "timeout", "not read", "differ", "value" }));
    QVERIFY(remote->propertyKeysOfGroupProperty(quorvel::CoreLib::DataTypes::CGroupPropertyKey(rig.groupA, level, 0))
                .contains(CDevicePropertyKey(d, 3, level)));
}
