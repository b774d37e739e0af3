// The snapshot manager: its records and the storing of control settings.
#include "Controller/CSnapshotManager.h"

#include "CDeviceProperty.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemoteManager.h"
#include "CWaitCursor.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "RemoteControlTypes.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"

namespace P7742::Controller {

using DataModel::CRemoteControlRecord;
using DataModel::CSnapshotEntryRecord;
using DataModel::CSnapshotRecord;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::Gui::CWaitCursor;

namespace {

// The item members the questions need.
constexpr quint64 kSupportMembers =
    CRemoteControlRecord::VM_TargetType | DataModel::VM_Status | DataModel::VM_Type | DataModel::VM_Flags;
constexpr quint64 kStoreMembers = CRemoteControlRecord::VM_TargetType | CRemoteControlRecord::VM_PropertyKeys
    | DataModel::VM_Value | DataModel::VM_Type | DataModel::VM_Flags;
// An entry's snapshot changed in its entries.
constexpr quint64 kEntryCountChanged = DataModel::VM_Count;
constexpr quint64 kWriteable = 0x2;


} // namespace

CSnapshotManager::CSnapshotManager(CController *controller)
    : AControllerManager(controller)
    , ASingleManager(this)
{
}

CSnapshotManager::~CSnapshotManager() = default;

quint64 CSnapshotManager::addSnapshot(const CSnapshotRecord &record)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return 0;
    const CWaitCursor busy;
    const quint64 id = set->addSnapshot(record);
    if (id == 0)
        return 0;
    controller()->setProjectModified(true);
    if (!signalsBlocked())
        controller()->emitDataAdded(DT_Snapshot, idVariant(id), QVariant());
    return id;
}

quint64 CSnapshotManager::addSnapshotEntry(const CSnapshotEntryRecord &record, bool notifySnapshot)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return 0;
    const CWaitCursor busy;
    const quint64 id = set->addSnapshotEntry(record);
    if (id == 0)
        return 0;
    controller()->setProjectModified(true);
    if (!signalsBlocked()) {
        controller()->emitDataAdded(DT_SnapshotEntry, idVariant(id), QVariant());
        if (notifySnapshot)
            announceEntries(record.snapshotUniqueId());
    }
    return id;
}

QList<quint64> CSnapshotManager::addSnapshotEntries(const QList<CSnapshotEntryRecord> &records)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set || records.isEmpty())
        return {};
    const CWaitCursor busy;
    return entriesAdded(set->addSnapshotEntries(records));
}

QList<quint64> CSnapshotManager::addSnapshotEntries(std::vector<std::unique_ptr<DataModel::CSnapshotEntry>> entries)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set || entries.empty())
        return {};
    const CWaitCursor busy;
    return entriesAdded(set->addSnapshotEntries(std::move(entries)));
}

QList<quint64> CSnapshotManager::entriesAdded(const QList<quint64> &ids)
{
    if (ids.isEmpty())
        return {};
    controller()->setProjectModified(true);
    if (!signalsBlocked()) {
        for (const quint64 id : ids)
            controller()->emitDataAdded(DT_SnapshotEntry, idVariant(id), QVariant());
    }
    return ids;
}

bool CSnapshotManager::removeSnapshot(quint64 snapshotId)
{
    if (snapshotId == 0)
        return false;
    const CWaitCursor busy;
    DataModel::CProjectDataSet *set = projectDataSet();
    CSnapshotRecord snapshot;
    snapshot.setUniqueId(idVariant(snapshotId));
    if (!set || !controller()->getRecord(&snapshot))
        return false;
    return removeAnnounced(DT_Snapshot, DG_Snapshot, snapshotId);
}

bool CSnapshotManager::removeSnapshotEntry(quint64 entryId, bool notifySnapshot)
{
    const CWaitCursor busy;
    DataModel::CProjectDataSet *set = projectDataSet();
    CSnapshotEntryRecord entry(DataModel::VM_ParentId);
    entry.setUniqueId(idVariant(entryId));
    if (!set || entryId == 0 || !controller()->getRecord(&entry))
        return false;
    const bool removed = removeAnnounced(DT_SnapshotEntry, DG_SnapshotEntry, entryId, false);
    if (notifySnapshot)
        announceEntries(entry.snapshotUniqueId());
    return removed;
}

void CSnapshotManager::announceEntries(quint64 snapshotId)
{
    controller()->emitDataChanged(DT_Snapshot, idVariant(snapshotId), kEntryCountChanged, QVariant());
}

void CSnapshotManager::setCreatedNow(quint64 snapshotId)
{
    CSnapshotRecord created;
    created.setCreatedOnToNow();
    controller()->setRecord(idVariant(snapshotId), &created);
}

bool CSnapshotManager::storeEntries(const QList<CSnapshotEntryRecord> &entries)
{
    for (const CSnapshotEntryRecord &entry : entries)
        if (addSnapshotEntry(entry, false) == 0)
            return false;
    return true;
}

// --- storing -------------------------------------------------------------------------------------

quint64 CSnapshotManager::createSnapshot(const CSnapshotRecord &record, const QList<quint64> &viewIds)
{
    const quint64 id = addSnapshot(record);
    if (id == 0)
        return 0;
    bool filled = true;
    if (record.snapshotType() == CSnapshotRecord::ST_ControlSettings)
        filled = fillControlSettingsSnapshot(id, viewIds);
    else if (record.snapshotType() == CSnapshotRecord::ST_SystemSettings)
        filled = fillSystemSettingsSnapshot(id);
    if (!filled) {
        removeSnapshot(id);
        return 0;
    }
    setCreatedNow(id);
    return id;
}

bool CSnapshotManager::replaceSnapshot(quint64 snapshotId, const QList<quint64> &viewIds)
{
    if (snapshotId == 0 || !projectDataSet())
        return false;
    CSnapshotRecord snapshot(DataModel::VM_Type);
    snapshot.setUniqueId(idVariant(snapshotId));
    if (!controller()->getRecord(&snapshot))
        return false;
    // The new values first: a failure leaves the snapshot as it was.
    QList<CSnapshotEntryRecord> gathered;
    if (snapshot.snapshotType() == CSnapshotRecord::ST_ControlSettings) {
        if (!gatherControlSettings(snapshotId, viewIds, gathered))
            return false;
    } else if (snapshot.snapshotType() == CSnapshotRecord::ST_SystemSettings) {
        // The old entries go only once devices were found to store.
        if (!fillSystemSettingsSnapshot(snapshotId))
            return false;
        setCreatedNow(snapshotId);
        return true;
    }
    // The new entries go in beside the old ones; a refused add takes back those already
    // added, so the snapshot keeps its old entries (ids, keys, values) and creation time.
    const QList<quint64> old = listSnapshotEntries(quorvel::CoreLib::DataTypes::CSnapshotKey(snapshotId));
    QList<quint64> added;
    for (const CSnapshotEntryRecord &entry : qAsConst(gathered)) {
        const quint64 entryId = addSnapshotEntry(entry, false);
        if (entryId == 0) {
            for (const quint64 addedId : qAsConst(added))
                removeSnapshotEntry(addedId, false);
            return false;
        }
        added.append(entryId);
    }
    if (!removeEntries(snapshotId, old))
        return false;
    announceEntries(snapshotId);
    setCreatedNow(snapshotId);
    return true;
}

bool CSnapshotManager::removeOldEntries(quint64 snapshotId)
{
    return removeEntries(snapshotId, listSnapshotEntries(quorvel::CoreLib::DataTypes::CSnapshotKey(snapshotId)));
}

bool CSnapshotManager::removeEntries(quint64 snapshotId, const QList<quint64> &old)
{
    for (const quint64 entryId : old)
        if (!removeSnapshotEntry(entryId, false))
            return false;
    if (!old.isEmpty())
        announceEntries(snapshotId);
    return true;
}

bool CSnapshotManager::fillControlSettingsSnapshot(quint64 snapshotId, const QList<quint64> &viewIds)
{
    QList<CSnapshotEntryRecord> entries;
    return gatherControlSettings(snapshotId, viewIds, entries) && storeEntries(entries);
}

bool CSnapshotManager::gatherControlSettings(quint64 snapshotId, const QList<quint64> &viewIds,
                                             QList<CSnapshotEntryRecord> &entries)
{
    ARemoteItemHooks *remote = controller()->remoteItemHooks();
    if (snapshotId == 0 || viewIds.isEmpty() || !remote)
        return false;
    QList<quint64> items;
    for (const quint64 viewId : viewIds)
        items.append(remote->listRemoteItemIds(viewId));
    if (items.isEmpty())
        return true;

    CProgressHandler *progress = controller()->progressHandler();
    if (progress) {
        progress->setAbortButtonState(BS_Hidden);
        progress->setAcceptButtonState(BS_Hidden);
        progress->setMinValue(0);
        progress->setMaxValue(items.size());
        progress->setCurrentValue(0);
        progress->setModal(true);
        progress->setTitle(tr("Store control settings..."));
        progress->setStatusText(tr("Preparing control data..."));
        progress->progressStart();
    }
    QHash<CKey, CSnapshotEntryRecord> entriesByKey;
    bool passed = true;
    int done = 0;
    for (const quint64 itemId : qAsConst(items)) {
        CRemoteControlRecord item(kStoreMembers | DataModel::VM_Status);
        item.setUniqueId(idVariant(itemId));
        if (!controller()->getRecord(&item) || !fillControlSettingsSnapshotHelper(snapshotId, item, entriesByKey, entries)) {
            passed = false;
            break;
        }
        if (progress)
            progress->updateCurrentValue(++done);
    }
    // The dialog closes on every path, so the next progress can open.
    if (progress)
        progress->progressFinish(true);
    return passed;
}

int CSnapshotManager::isSupportedForControlSettings(const CRemoteControlRecord &item) const
{
    if (!item.checkValidMembers(kSupportMembers))
        return -7;
    if (!item.isWriteControl() || item.isAddressingSnapshot())
        return 1;
    if (item.isConflicted() || !item.isEnabled() || item.isTimeout() || item.isNotRead() || item.isNotRead2())
        return -8;
    return 0;
}

bool CSnapshotManager::fillControlSettingsSnapshotHelper(quint64 snapshotId, CRemoteControlRecord &item,
                                                         QHash<CKey, CSnapshotEntryRecord> &entriesByKey,
                                                         QList<CSnapshotEntryRecord> &entries)
{
    const int supported = isSupportedForControlSettings(item);
    if (supported != 0)
        return supported == 1;
    if (!item.checkValidMembers(kStoreMembers))
        return false;
    if (item.propertyKeys().isEmpty())
        return true;

    QList<CKey> keys;
    if (item.targetType() == quorvel::Gui::TT_DirectAccess) {
        keys = item.propertyKeys();
    } else if (item.targetType() == quorvel::Gui::TT_Group) {
        ARemoteItemHooks *remote = controller()->remoteItemHooks();
        if (!remote)
            return false;
        for (const CKey &groupProperty : item.propertyKeys())
            for (const CDevicePropertyKey &key : remote->propertyKeysOfGroupProperty(groupProperty))
                keys.append(key);
    } else {
        return true;
    }

    const CDeviceManager *devices = controller()->deviceManager();
    const QStringList excluded = devices
        ? devices->deviceInitPropertiesPollOnce() + devices->deviceInitPropertiesPollOn()
        : QStringList();
    for (const CKey &key : qAsConst(keys)) {
        quorvel::RemLib::RemoteDriver::CDeviceProperty property;
        property.setDeviceId(key.deviceId());
        property.setDeviceChannel(key.channelNumber());
        property.setPropertyName(key.propertyName(), QString());
        property.setRecord(key.recordNumber());
        if (!controller()->devicePropertyInfo(property) || (quint64(property.flags()) & kWriteable) == 0
            || excluded.contains(key.propertyName()))
            continue;
        if (key.channelNumber() > 0) {
            DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_Flags);
            channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(key.deviceId(), key.channelNumber()));
            if (!controller()->getRecord(&channel) || (channel.isMultiWay() && !channel.isFirstChMultiWay()))
                continue;
        }
        DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Value);
        stored.setUniqueId(CDevicePropertyKey(key).toString());
        if (!controller()->getRecord(&stored))
            continue;
        const auto held = entriesByKey.constFind(key);
        if (held != entriesByKey.constEnd()) {
            // Another item of this run covers the property: it must hold the same value. Both
            // values come from the project's one record of the property, so this is a guard:
            // it fires only when something changes that record between the two items.
            if (held->value() == stored.value())
                continue;
            return false;
        }
        CSnapshotEntryRecord entry;
        entry.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
        entry.setTargetKey(key);
        entry.setSnapshotUniqueId(snapshotId);
        entry.setValue(stored.value());
        entriesByKey.insert(key, entry);
        entries.append(entry);
    }
    if (item.isRelativeControl()) {
        // The item's own offset, once per item.
        CSnapshotEntryRecord entry;
        entry.setSnapshotTargetType(CSnapshotEntryRecord::STT_RemoteItem);
        entry.setTargetKey(quorvel::CoreLib::DataTypes::CRemoteItemKey(item.uniqueId().toULongLong()));
        entry.setSnapshotUniqueId(snapshotId);
        entry.setValue(item.value(item.propertyKeys().first()));
        entries.append(entry);
    }
    return true;
}

} // namespace P7742::Controller
