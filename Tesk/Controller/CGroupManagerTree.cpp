// The group manager's upkeep of the group tree: adds, removals and channel changes.
#include "Controller/CGroupManager.h"

#include "Controller/AGroupTreeHooks.h"
#include "Controller/CController.h"
#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "DataModel/projectDataSet.h"

namespace P7742::Controller {

using DataModel::CGroupRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CKey;

namespace {

AGroupTreeHooks *treeHooks(const CController *controller)
{
    return controller ? dynamic_cast<AGroupTreeHooks *>(controller->slotObject(MS_Remote)) : nullptr;
}


} // namespace

quint64 CGroupManager::addGroupTreeNode(const CGroupRecord &record)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    const quint64 id = set ? set->addGroupTreeNode(&record) : 0;
    if (id == 0)
        return 0;
    if (record.groupType() == DataModel::GT_DeviceChannel) {
        if (AGroupTreeHooks *hooks = treeHooks(controller())) {
            const QList<quint64> ancestors = listGroupTreeParentNodes(id);
            hooks->groupMembersAboutToBeChanged(ancestors);
            hooks->updateLockStatus(0);
            hooks->onValidateRemoteItemsGroup(0);
            hooks->groupMembersChanged(ancestors);
        }
    }
    controller()->setProjectModified(true);
    if (!signalsBlocked())
        controller()->emitDataAdded(DT_Group, idVariant(id), QVariant());
    return id;
}

bool CGroupManager::removeGroupTreeNode(quint64 id)
{
    const quorvel::Gui::CWaitCursor busy;
    if (!dataSet())
        return false;
    if (id == rootGroupTreeId()) {
        qWarning("%s deleting root node is not permitted in file %s line %d", __func__, __FILE__, __LINE__);
        return false;
    }
    AGroupTreeHooks *hooks = treeHooks(controller());
    CGroupRecord node(DataModel::VM_Type);
    node.setUniqueId(idVariant(id));
    const bool known = controller()->getRecord(&node);
    QList<quint64> groups = listGroupTreeParentNodes(id);
    QList<quint64> removed;
    const bool done = known && removeGroupTreeNodeInternal(id, &removed);
    if (done) {
        groups.append(removed);
        if (hooks) {
            hooks->groupMembersAboutToBeChanged(groups);
            hooks->groupMembersChanged(groups);
            hooks->removeGroupsFromRemoteItems(removed);
        }
        controller()->setProjectModified(true);
    }
    if (hooks) {
        hooks->updateLockStatus(0);
        hooks->onValidateRemoteItemsGroup(0);
    }
    // An existing node the data set would not remove is a failure; an unknown id is not.
    return done || !known;
}

bool CGroupManager::removeGroupTreeNodeInternal(quint64 id, QList<quint64> *removedGroups)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    CGroupRecord node(DataModel::VM_Type);
    node.setUniqueId(idVariant(id));
    if (!set || !controller()->getRecord(&node))
        return false;
    if (node.groupType() == DataModel::GT_Group) {
        // Children first: the data set refuses a node that still has children.
        for (const quint64 child : set->listGroupTreeChildNodes(id, false))
            removeGroupTreeNodeInternal(child, removedGroups);
        if (removedGroups)
            removedGroups->append(id);
    } else if (node.groupType() != DataModel::GT_DeviceChannel) {
        return false;
    }
    controller()->emitDataAboutToBeRemoved(DT_Group, idVariant(id), QVariant());
    const bool removed = set->removeRecord(DG_GroupNode, idVariant(id));
    if (removed)
        controller()->emitDataRemoved(DT_Group, idVariant(id), QVariant());
    return removed;
}

QList<quint64> CGroupManager::channelNodes(const std::function<bool(const CKey &)> &matches) const
{
    QList<quint64> nodes;
    for (const quint64 id : listGroupTreeChildNodes(rootGroupTreeId(), true)) {
        CGroupRecord node(DataModel::VM_Type | DataModel::VM_Key);
        node.setUniqueId(idVariant(id));
        if (controller()->getRecord(&node) && node.groupType() == DataModel::GT_DeviceChannel
            && matches(node.deviceChannel()))
            nodes.append(id);
    }
    return nodes;
}

int CGroupManager::removeDeviceFromGroupTree(quint16 deviceId)
{
    int count = 0;
    for (const quint64 id : channelNodes([deviceId](const CKey &key) { return key.deviceId() == deviceId; }))
        count += removeGroupTreeNode(id) ? 1 : 0;
    return count;
}

void CGroupManager::updateDeviceChannelName(const CDeviceChannelKey &channel)
{
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_ChannelName);
    record.setDeviceChannelId(channel);
    if (!controller()->getRecord(&record))
        return;
    for (const quint64 id : listGroupTreeGroupIds(channel.toDeviceChannelString())) {
        CGroupRecord name;
        name.setDisplayName(record.channelName());
        controller()->setRecord(idVariant(id), &name);
    }
}

int CGroupManager::removeNotExistingChannel(const CDeviceChannelKey &channel)
{
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags);
    record.setDeviceChannelId(channel);
    if (!controller()->getRecord(&record) || !record.isMultiWay() || record.isFirstChMultiWay())
        return -1;
    int count = 0;
    const CKey wanted = channel;
    for (const quint64 id : channelNodes([&wanted](const CKey &key) { return key == wanted; }))
        count += removeGroupTreeNode(id) ? 1 : 0;
    return count;
}

void CGroupManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    if (dataType == DT_Device && (changes & DataModel::CDeviceRecord::M_Flags) != 0) {
        const quint16 deviceId = deviceIdOf(id);
        if (deviceId == 0)
            return;
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
        device.setDeviceId(deviceId);
        if (controller()->getRecord(&device) && !device.isInProject())
            removeDeviceFromGroupTree(deviceId);
        return;
    }
    if (dataType != DT_DeviceChannel)
        return;
    CDeviceChannelKey channel;
    if (!channel.fromString(id.toString()))
        return;
    if ((changes & DataModel::CDeviceChannelRecord::M_ChannelName) != 0)
        updateDeviceChannelName(channel);
    if ((changes & DataModel::CDeviceChannelRecord::M_SpeakerSetup) != 0)
        removeNotExistingChannel(channel);
}

// Device flags (a device leaving the project) and a channel's name or speaker setup.
bool CGroupManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    if (added)
        return false;
    if (dataType == DT_Device)
        return (changes & DataModel::CDeviceRecord::M_Flags) != 0;
    return dataType == DT_DeviceChannel
        && (changes & (DataModel::CDeviceChannelRecord::M_ChannelName | DataModel::CDeviceChannelRecord::M_SpeakerSetup)) != 0;
}

} // namespace P7742::Controller
