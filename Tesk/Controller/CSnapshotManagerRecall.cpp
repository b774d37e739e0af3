// The snapshot manager: recall, the upkeep of stored entries, and the list queries.
#include "Controller/CSnapshotManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemoteManager.h"
#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "RemoteControlTypes.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "remoteControl/CRemoteActionData.h"

namespace P7742::Controller {

using DataModel::CRemoteControlRecord;
using DataModel::CSnapshotEntryRecord;
using DataModel::CSnapshotRecord;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSnapshotKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace {

constexpr quint64 kEntryMembers = DataModel::VM_Type | DataModel::VM_Key | DataModel::VM_Value;
// The action answers that leave an adjusted value to write.
constexpr int kFirstAdjusted = 1;
constexpr int kLastAdjusted = 4;


// Whether the device object can still apply the stored value of the property.
bool entryApplies(const ADevice *device, const CDevicePropertyKey &key, const QVariant &value)
{
    if (!device)
        return false;
    const QString name = key.propertyName();
    if (name.startsWith(QLatin1String("Config_InputEnable")) && !device->validateConfigInputEnable(key, value.toBool()))
        return false;
    if (name.startsWith(QLatin1String("Input_Digital_Mode")) && !device->validateInputDigitalMode(key, value.toInt()))
        return false;
    return device->isDevicePropertySupported(key);
}

} // namespace

bool CSnapshotManager::sendSnapshot(quint64 snapshotId)
{
    CSnapshotRecord snapshot(DataModel::VM_Flags);
    snapshot.setUniqueId(idVariant(snapshotId));
    if (snapshotId == 0 || !controller()->getRecord(&snapshot)
        || snapshot.flags().testFlag(CSnapshotRecord::SF_Conflicted))
        return false;
    const quorvel::Gui::CWaitCursor busy;
    const QList<quint64> entries = listSnapshotEntries(CSnapshotKey(snapshotId));
    DataModel::CProjectSettingsRecord settings;
    CRemoteManager *remote = controller()->remoteManager();
    if (!controller()->getRecord(&settings) || !remote)
        return false;
    for (const quint64 entryId : entries) {
        CSnapshotEntryRecord entry(kEntryMembers);
        entry.setUniqueId(idVariant(entryId));
        if (!controller()->getRecord(&entry))
            return false;
        switch (entry.snapshotTargetType()) {
        case CSnapshotEntryRecord::STT_DeviceProperty: {
            // A fresh action per entry (absolute, no flags): nothing an earlier entry's try left
            // in it carries over.
            quorvel::Gui::CRemoteActionData action;
            action.actionType = quorvel::Gui::AT_Value;
            action.functionKey = entry.targetKey().toString();
            action.value = entry.value();
            remote->remoteTryAction(action);
            if (action.result >= kFirstAdjusted && action.result <= kLastAdjusted)
                remote->remoteAction(action);
            break;
        }
        case CSnapshotEntryRecord::STT_RemoteItem: {
            CRemoteControlRecord item(CRemoteControlRecord::VM_PropertyKeys);
            item.setUniqueId(idVariant(entry.targetKey().remoteItemId()));
            // An item without property keys has nothing to take the offset.
            if (controller()->getRecord(&item) && !item.propertyKeys().isEmpty())
                remote->syncRelativeControlValues(item.propertyKeys().first(), entry.value(), false, false);
            break;
        }
        default:
            qWarning("Invalid snapshot entry - SnapshotId: %lld, EntryId: %lld", qint64(snapshotId), qint64(entryId));
            break;
        }
    }
    return true;
}

int CSnapshotManager::removeEntriesOf(const CKey &key)
{
    QList<quint64> snapshots;
    int count = 0;
    for (const quint64 entryId : listSnapshotEntries(key)) {
        CSnapshotEntryRecord entry(DataModel::VM_ParentId);
        entry.setUniqueId(idVariant(entryId));
        if (!controller()->getRecord(&entry))
            return 0;
        if (!snapshots.contains(entry.snapshotUniqueId()))
            snapshots.append(entry.snapshotUniqueId());
        removeSnapshotEntry(entryId, false);
        ++count;
    }
    for (const quint64 snapshotId : qAsConst(snapshots))
        announceEntries(snapshotId);
    return count;
}

int CSnapshotManager::removeRemoteItemFromSnapshots(quint64 itemId)
{
    return removeEntriesOf(quorvel::CoreLib::DataTypes::CRemoteItemKey(itemId));
}

int CSnapshotManager::removeDeviceFromSnapshots(unsigned short deviceId)
{
    return removeEntriesOf(quorvel::CoreLib::DataTypes::CDeviceKey(deviceId));
}

void CSnapshotManager::validateSnapshots(quint64 snapshotId)
{
    QList<quint64> snapshots;
    if (snapshotId != 0)
        snapshots.append(snapshotId);
    else
        controller()->listValueRecordIdentifiers(DG_Snapshot, snapshots);
    const CDeviceManager *devices = controller()->deviceManager();
    for (const quint64 id : qAsConst(snapshots)) {
        CSnapshotRecord snapshot(DataModel::VM_Flags);
        snapshot.setUniqueId(idVariant(id));
        if (!controller()->getRecord(&snapshot))
            continue;
        bool flagged = snapshot.flags().testFlag(CSnapshotRecord::SF_Conflicted);
        auto writeFlag = [&](bool on) {
            CSnapshotRecord change;
            change.setFlags(on ? snapshot.flags() | CSnapshotRecord::SF_Conflicted
                               : snapshot.flags() & ~CSnapshotRecord::SnapshotFlags(CSnapshotRecord::SF_Conflicted));
            controller()->setRecord(idVariant(id), &change);
            snapshot.setFlags(change.flags());
            flagged = on;
        };
        for (const quint64 entryId : listSnapshotEntries(CSnapshotKey(id))) {
            CSnapshotEntryRecord entry(DataModel::VM_Key | DataModel::VM_Value);
            entry.setUniqueId(idVariant(entryId));
            if (!controller()->getRecord(&entry) || entry.targetKey().type() != KeyType::DeviceProperty
                || !entry.targetKey().isValid())
                continue;
            const CDevicePropertyKey key(entry.targetKey());
            if (!entryApplies(devices ? devices->deviceAt(key.deviceId()) : nullptr, key, entry.value())) {
                if (!flagged)
                    writeFlag(true);
                break;
            }
            // Clearing and setting may both happen in one pass.
            if (flagged)
                writeFlag(false);
        }
    }
}

QList<quint64> CSnapshotManager::listSnapshots() const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->listSnapshotIds() : QList<quint64>();
}

QList<quint64> CSnapshotManager::listSnapshotEntries(const CKey &key) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->listSnapshotEntryIds(key) : QList<quint64>();
}

void CSnapshotManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    switch (dataType) {
    case DT_Device: {
        constexpr quint64 kRevalidate = DataModel::CDeviceRecord::M_Model | DataModel::CDeviceRecord::M_Guid
            | DataModel::CDeviceRecord::M_InputMode;
        if ((changes & (kRevalidate | DataModel::CDeviceRecord::M_Flags)) == 0)
            return;
        const quint16 deviceId = deviceIdOf(id);
        if (deviceId == 0)
            return;
        if (changes & kRevalidate)
            validateSnapshots(0);
        if (changes & DataModel::CDeviceRecord::M_Flags) {
            DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
            device.setDeviceId(deviceId);
            if (controller()->getRecord(&device) && !device.isInProject())
                removeDeviceFromSnapshots(deviceId);
        }
        return;
    }
    case DT_DeviceChannel:
        if (changes & 0x2000000ull)
            validateSnapshots(0);
        return;
    case DT_RemoteItem: {
        bool ok = false;
        const quint64 itemId = id.toULongLong(&ok);
        if (!ok)
            return;
        if (changes & DataModel::VM_Key)
            removeRemoteItemFromSnapshots(itemId);
        if (changes & DataModel::VM_Flags) {
            CRemoteControlRecord item(DataModel::VM_Flags);
            item.setUniqueId(idVariant(itemId));
            if (controller()->getRecord(&item) && !item.isRelativeControl())
                removeRemoteItemFromSnapshots(itemId);
        }
        if (changes & (DataModel::VM_Max | DataModel::VM_Min))
            removeRemoteItemFromSnapshots(itemId);
        return;
    }
    case DT_Snapshot: {
        bool ok = false;
        const quint64 snapshotId = id.toULongLong(&ok);
        if ((changes & DataModel::VM_Count) && ok)
            validateSnapshots(snapshotId);
        return;
    }
    default:
        return;
    }
}

bool CSnapshotManager::hearsEach(DataType dataType, bool added, quint64) const
{
    return !added
        && (dataType == DT_Device || dataType == DT_DeviceChannel || dataType == DT_RemoteItem
            || dataType == DT_Snapshot);
}

void CSnapshotManager::onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &)
{
    if (dataType != DT_RemoteItem)
        return;
    bool ok = false;
    const quint64 itemId = id.toULongLong(&ok);
    if (ok)
        removeRemoteItemFromSnapshots(itemId);
}

} // namespace P7742::Controller
