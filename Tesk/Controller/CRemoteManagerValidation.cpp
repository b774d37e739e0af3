// Validation of items whose target may have become impossible: the conflict mark (control
// flag and state flag together) is set or cleared per item, by target kind.
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"

#include "DataModel/deviceChannel.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::KeyType;
using DataModel::CRemoteControlRecord;

namespace {

constexpr quint32 kConflictedState = 0x100;

bool marked(const CRemoteControlRecord &item)
{
    return item.isConflicted();
}

// Writes both conflict marks, on or off; only those two members.
void writeMarks(CController *c, const CRemoteControlRecord &item, bool on)
{
    CRemoteControlRecord change;
    change.setUniqueId(item.uniqueId());
    const quint32 flags = on ? (quint32(item.controlFlags()) | CF_Conflicted) : (quint32(item.controlFlags()) & ~quint32(CF_Conflicted));
    const quint32 state = on ? (quint32(item.state()) | kConflictedState) : (quint32(item.state()) & ~kConflictedState);
    change.setControlFlags(ControlFlags(QFlag(int(flags))));
    change.setState(StateFlags(QFlag(int(state))));
    c->setRecord(change.uniqueId(), &change, nullptr, nullptr, true);
}

QList<quint64> itemsToValidate(const CController *c, quint64 id)
{
    QList<quint64> ids;
    if (id != 0)
        ids << id;
    else
        c->listValueRecordIdentifiers(DG_RemoteItem, ids);
    return ids;
}

} // namespace

void CRemoteManager::validateRemoteItemsDevice(quint16 deviceId)
{
    const quorvel::CoreLib::DataTypes::CDeviceKey device(deviceId);
    for (quint64 id : listRemoteItemIds(device, false, RCT_Unknown, false))
        emit validateRemoteItemsDirectAccess(id);
    for (quint64 id : listRemoteItemGroupIds(device))
        emit validateRemoteItemsGroup(id);
}

void CRemoteManager::validateRemoteItemsChannel(const CDeviceChannelKey &channel)
{
    for (quint64 id : listRemoteItemIds(channel, false, RCT_Unknown, false))
        emit validateRemoteItemsDirectAccess(id);
    for (quint64 id : listRemoteItemGroupIds(channel))
        emit validateRemoteItemsGroup(id);
}

void CRemoteManager::onValidateRemoteItemsDirectAccess(qulonglong itemId)
{
    CDeviceManager *devices = controller()->deviceManager();
    for (quint64 id : itemsToValidate(controller(), itemId)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | CRemoteControlRecord::VM_TargetChannelGui
                                  | CRemoteControlRecord::VM_PropertyKeys | DataModel::VM_Type | DataModel::VM_Key
                                  | DataModel::VM_Status | DataModel::VM_Flags);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || item.targetType() != TT_DirectAccess || !item.isControlItem())
            continue;
        const CKey key = item.functionKey();
        bool conflicted = false;
        if (key.isValid()) {
            DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_Flags);
            channel.setDeviceId(key.deviceId());
            channel.setChannelNumber(key.channelNumber() == 0 ? item.targetChannelGui() : key.channelNumber());
            const bool channelKnown = controller()->getRecord(&channel);
            const ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
            conflicted = (channelKnown && channel.isMultiWay() && !channel.isFirstChMultiWay()) || device == nullptr;
            for (const CKey &k : item.propertyKeys()) {
                if (conflicted)
                    break;
                if (k.isValid() && !device->isDevicePropertySupported(CDevicePropertyKey(k)))
                    conflicted = true;
            }
        }
        if (conflicted) {
            writeMarks(controller(), item, true);
            emit updateDirectItemState(id, true);
        } else if (marked(item)) {
            writeMarks(controller(), item, false);
            updateRemoteItemsDisplayName(id);
            emit updateDirectItemState(id, true);
        }
    }
}

void CRemoteManager::onValidateRemoteItemsGroup(qulonglong itemId)
{
    CDeviceManager *devices = controller()->deviceManager();
    for (quint64 id : itemsToValidate(controller(), itemId)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | CRemoteControlRecord::VM_PropertyKeys
                                  | DataModel::VM_Type | DataModel::VM_Key | DataModel::VM_Status | DataModel::VM_Flags);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || item.targetType() != TT_Group)
            continue;
        const CKey key = item.functionKey();
        bool conflicted = false;
        if (item.isControlItem() && key.isValid()) {
            if (key.type() != KeyType::GroupProperty)
                continue;
            for (const CKey &g : item.propertyKeys()) {
                const QList<CKey> channels = groupDeviceKeys(g);
                conflicted = channels.isEmpty() || std::any_of(channels.begin(), channels.end(), [&](const CKey &c) {
                    const ADevice *device = devices ? devices->deviceAt(c.deviceId()) : nullptr;
                    return device == nullptr || !device->isDevicePropertySupported(CDevicePropertyKey(c));
                });
                if (conflicted)
                    break;
            }
        }
        const bool wasMarked = marked(item);
        if (!conflicted && !wasMarked)
            continue;
        writeMarks(controller(), item, conflicted);
        if (!conflicted)
            updateRemoteItemsDisplayName(id);
        emit updateGroupItemStateTimeout(id);
        emit updateGroupItemStateNotRead(id, true);
        emit updateGroupItemStateDifferent(id);
    }
}

void CRemoteManager::onValidateRemoteItemsSnapshot(qulonglong itemId)
{
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Key | DataModel::VM_Status
                              | DataModel::VM_Flags);
    item.setUniqueId(QVariant::fromValue(quint64(itemId)));
    if (!controller()->getRecord(&item) || !item.isAddressingSnapshot())
        return;
    const CKey key = item.functionKey();
    if (key.isValid() && key.type() == KeyType::Snapshot) {
        DataModel::CSnapshotRecord snapshot(DataModel::VM_Flags);
        snapshot.setUniqueId(QVariant::fromValue(key.snapshotId()));
        if (!controller()->getRecord(&snapshot))
            return;
        if (snapshot.flags().testFlag(DataModel::CSnapshotRecord::SF_Conflicted)) {
            writeMarks(controller(), item, true);
            return;
        }
    }
    if (marked(item))
        writeMarks(controller(), item, false);
}

QList<quint64> CRemoteManager::listConflictedViews(const QList<quint64> &viewIds, bool withoutSnapshotItems) const
{
    QList<quint64> out;
    for (quint64 view : viewIds) {
        for (quint64 id : listRemoteItemIds(view)) {
            CRemoteControlRecord item(DataModel::VM_Flags | CRemoteControlRecord::VM_TargetType);
            item.setUniqueId(QVariant::fromValue(id));
            if (controller()->getRecord(&item) && item.isConflicted()
                && !(withoutSnapshotItems && item.isAddressingSnapshot())) {
                out << view;
                break;
            }
        }
    }
    return out;
}

} // namespace P7742::Controller
