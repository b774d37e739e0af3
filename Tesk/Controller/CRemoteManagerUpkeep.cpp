// Upkeep of items on data changes: the hooks as one table (a row per data type and change),
// targets taken away when what they name goes, display names of snapshot and filter items,
// and the group manager's membership changes.
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManagerTables.h"

#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CViewKey.h"

#include <QDataStream>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::KeyType;
using DataModel::CRemoteControlRecord;

namespace {

// Change bits the upkeep reads, by data type.
enum ChangeBit : quint64 {
    CB_DeviceFlags = 0x40,
    CB_DeviceModel = 0x80000,
    CB_DeviceGuid = 0x2000000,
    CB_DeviceInputMode = 0x4000000,
    CB_DeviceOutputMode = 0x8000000,
    CB_DeviceTimeout = 0x4000000000000,
    CB_ChannelSpeakerSetup = 0x2000000,
    CB_ViewInUse = 0x1000000000000,
    CB_NodeParent = 0x8000,
    CB_ItemFlags = 0x40,
    CB_ItemFunctionKey = 0x40000,
    CB_ItemTargetChannel = 0x800000000,
    CB_ItemTargetType = 0x1000000000,
    CB_ItemFunction = 0x1000000000000,
    CB_SnapshotFlags = 0x40,
    CB_SnapshotName = 0x1000,
    CB_SettingsUnits = 0x2000000 | 0x4000000 | 0x8000000,
    CB_SettingsDetailView = 0x20000000,
};

enum Hook : int {
    H_Added,
    H_Changed,
    H_AboutToBeRemoved,
    H_Removed,
};

using Handler = void (CRemoteManager::*)(const QVariant &id, quint64 changes, const QVariant &extra);

struct HookRow
{
    Hook hook;
    DataType type;
    quint64 anyOf; // change bits of which one must be set; 0 for the hooks without bits
    Handler run;
};

} // namespace

// The rows in the order they are tested; every matching row runs.
struct CRemoteManager::HookTable
{
    static const HookRow *rows(int &count)
    {
        static const HookRow table[] = {
            { H_Added, DT_TarvexData, 0, &CRemoteManager::onTarvexDataTouched },
            { H_Changed, DT_Device,
              CB_DeviceFlags | CB_DeviceModel | CB_DeviceGuid | CB_DeviceInputMode | CB_DeviceOutputMode | CB_DeviceTimeout,
              &CRemoteManager::onDeviceChanged },
            { H_Changed, DT_DeviceChannel, CB_ChannelSpeakerSetup, &CRemoteManager::onSpeakerSetupChanged },
            { H_Changed, DT_View, CB_ViewInUse, &CRemoteManager::onViewInUseChanged },
            { H_Changed, DT_Group, CB_NodeParent, &CRemoteManager::onGroupNodeMoved },
            { H_Changed, DT_RemoteItem, CB_ItemFunctionKey, &CRemoteManager::onItemFunctionChanged },
            { H_Changed, DT_RemoteItem, CB_ItemFlags, &CRemoteManager::onItemFlagsChanged },
            { H_Changed, DT_Snapshot, CB_SnapshotFlags | CB_SnapshotName, &CRemoteManager::onSnapshotChanged },
            { H_Changed, DT_TarvexData, 0, &CRemoteManager::onTarvexDataTouched },
            { H_Changed, DT_ProjectSettings, CB_SettingsUnits, &CRemoteManager::onUnitsChanged },
            { H_Changed, DT_ProjectSettings, CB_SettingsDetailView, &CRemoteManager::onDetailViewsChanged },
            { H_AboutToBeRemoved, DT_View, 0, &CRemoteManager::onViewAboutToBeRemoved },
            { H_AboutToBeRemoved, DT_TarvexData, 0, &CRemoteManager::onTarvexDataTouched },
            { H_Removed, DT_Snapshot, 0, &CRemoteManager::onSnapshotRemoved },
        };
        count = int(std::size(table));
        return table;
    }

    static bool matches(const HookRow &row, Hook hook, DataType type, quint64 changes)
    {
        return row.hook == hook && row.type == type && (row.anyOf == 0 || (changes & row.anyOf));
    }

    // Whether a row of the hook and type may run for these changed members.
    static bool hears(Hook hook, DataType type, quint64 changes)
    {
        int count = 0;
        const HookRow *table = rows(count);
        return std::any_of(table, table + count,
                           [&](const HookRow &row) { return matches(row, hook, type, changes); });
    }

    static void dispatch(CRemoteManager &manager, Hook hook, DataType type, const QVariant &id, quint64 changes,
                         const QVariant &extra)
    {
        int count = 0;
        const HookRow *table = rows(count);
        for (int i = 0; i < count; ++i) {
            const HookRow &row = table[i];
            if (matches(row, hook, type, changes))
                (manager.*row.run)(id, changes, extra);
        }
    }
};

void CRemoteManager::onDataAdded(DataType dataType, const QVariant &id, const QVariant &v)
{
    HookTable::dispatch(*this, H_Added, dataType, id, 0, v);
}

void CRemoteManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v)
{
    HookTable::dispatch(*this, H_Changed, dataType, id, changes, v);
}

bool CRemoteManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    return HookTable::hears(added ? H_Added : H_Changed, dataType, changes);
}

void CRemoteManager::onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v)
{
    HookTable::dispatch(*this, H_AboutToBeRemoved, dataType, id, 0, v);
}

void CRemoteManager::onDataRemoved(DataType dataType, const QVariant &id, const QVariant &v)
{
    HookTable::dispatch(*this, H_Removed, dataType, id, 0, v);
}

// --- the handlers ----------------------------------------------------------------------------------

namespace {

bool idNumber(const QVariant &id, quint64 &value)
{
    bool ok = false;
    value = id.toULongLong(&ok);
    return ok;
}

void writeFunctionKey(CController *c, quint64 id, const CRemoteManager::CKey &key)
{
    CRemoteControlRecord change;
    change.setUniqueId(QVariant::fromValue(id));
    change.setFunctionKey(key);
    c->setRecord(change.uniqueId(), &change, nullptr, nullptr, true);
}

} // namespace

void CRemoteManager::onTarvexDataTouched(const QVariant &id, quint64, const QVariant &)
{
    DataModel::CTarvexDataRecord data(DataModel::VM_Key);
    data.setUniqueId(id);
    if (!controller()->getRecord(&data))
        return;
    const CDeviceChannelKey channel = data.deviceChannelKey();
    for (quint64 item : listRemoteItemIds(channel, false, RCT_Channel, false))
        queueRefresh(m_pendingDirectItemStates, item, &CRemoteManager::onUpdateDirectItemStateTrigger);
}

void CRemoteManager::onDeviceChanged(const QVariant &id, quint64 changes, const QVariant &)
{
    quint64 number = 0;
    if (!idNumber(id, number) || number == 0)
        return;
    const quint16 deviceId = quint16(number);
    if (changes & CB_DeviceTimeout)
        updateRemoteItemsOnDeviceTimeoutChanged(deviceId);
    if (changes & CB_DeviceInputMode) {
        updateInputEnableItems(deviceId);
        validateRemoteItemsDevice(deviceId);
    }
    if (changes & CB_DeviceOutputMode)
        validateRemoteItemsDevice(deviceId);
    if (changes & (CB_DeviceModel | CB_DeviceGuid))
        validateRemoteItemsDevice(deviceId);
    if (changes & CB_DeviceFlags) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
        device.setUniqueId(QVariant::fromValue(deviceId));
        if (controller()->getRecord(&device) && !device.isInProject())
            removeDeviceFromRemoteItems(deviceId);
    }
}

void CRemoteManager::onSpeakerSetupChanged(const QVariant &id, quint64, const QVariant &)
{
    const CDeviceChannelKey channel(CKey(KeyType::DeviceChannel, id.toString()));
    validateRemoteItemsChannel(channel);
    updateMonitoringOnSpeakerIdChanged(channel);
    for (quint64 item : listRemoteItemIds(channel, false, RCT_Unknown, false))
        updateRemoteItemsDisplayName(item);
}

void CRemoteManager::onViewInUseChanged(const QVariant &id, quint64, const QVariant &)
{
    quint64 view = 0;
    if (idNumber(id, view) && view != 0)
        updateMonitoringOnViewInUseChange(view);
}

void CRemoteManager::onGroupNodeMoved(const QVariant &id, quint64, const QVariant &extra)
{
    quint64 node = 0;
    if (!idNumber(id, node))
        return;
    QList<quint64> groups;
    QDataStream stream(extra.toByteArray());
    stream >> groups;
    groupMembersAboutToBeChanged(groups);
    groupMembersChanged(groups);
    for (quint64 item : listRemoteItemIds(TT_Group)) {
        CRemoteControlRecord record(CRemoteControlRecord::VM_TargetType | DataModel::VM_Key);
        record.setUniqueId(QVariant::fromValue(item));
        if (!controller()->getRecord(&record) || record.targetType() != TT_Group)
            continue;
        const CKey key = record.functionKey();
        if (key.isValid() && key.type() == KeyType::GroupProperty
            && (groups.contains(key.groupId()) || key.groupId() == node)) {
            updateLockStatus(item);
            emit validateRemoteItemsGroup(item);
        }
    }
}

void CRemoteManager::onItemFunctionChanged(const QVariant &id, quint64 changes, const QVariant &)
{
    if ((changes & CB_ItemFunction) == CB_ItemFunction)
        updateRemoteItemsDisplayName(id.toULongLong());
}

void CRemoteManager::onItemFlagsChanged(const QVariant &id, quint64, const QVariant &)
{
    const quint64 itemId = id.toULongLong();
    CRemoteControlRecord item(DataModel::VM_Flags | CRemoteControlRecord::VM_TargetType);
    item.setUniqueId(QVariant::fromValue(itemId));
    if (!controller()->getRecord(&item))
        return;
    updateMonitoringOnRemoteItemControlFlagChanged(itemId);
    if (item.targetType() != TT_Group)
        return;
    CRemoteControlRecord values;
    values.setUniqueId(item.uniqueId());
    initRemoteItemValue(values);
    if (values.validMembers() & ~quint64(DataModel::VM_UniqueId))
        controller()->setRecord(values.uniqueId(), &values, nullptr, nullptr, true);
    emit updateGroupItemStateDifferent(itemId);
}

void CRemoteManager::onSnapshotChanged(const QVariant &id, quint64 changes, const QVariant &)
{
    quint64 snapshot = 0;
    if (!idNumber(id, snapshot))
        return;
    for (quint64 item : listRemoteItemIds(quorvel::CoreLib::DataTypes::CSnapshotKey(snapshot), false, RCT_Unknown, false)) {
        if (changes & CB_SnapshotFlags)
            onValidateRemoteItemsSnapshot(item);
        if (changes & CB_SnapshotName)
            updateRemoteItemsDisplayName(item);
    }
}

void CRemoteManager::onUnitsChanged(const QVariant &, quint64, const QVariant &)
{
    QList<quint64> ids;
    controller()->listValueRecordIdentifiers(DG_RemoteItem, ids);
    for (quint64 id : qAsConst(ids)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_PropertyKeys);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || item.propertyKeys().isEmpty())
            continue;
        fillRemoteControlRecordPropertyUnitConverters(item);
        item.setValidMembers(item.validMembers() & ~CRemoteControlRecord::VM_PropertyKeys);
        controller()->setRecord(item.uniqueId(), &item, nullptr, nullptr, true);
    }
}

void CRemoteManager::onDetailViewsChanged(const QVariant &, quint64, const QVariant &)
{
    clearCachedEnumFunctions();
}

void CRemoteManager::onViewAboutToBeRemoved(const QVariant &id, quint64, const QVariant &)
{
    quint64 view = 0;
    if (!idNumber(id, view))
        return;
    for (quint64 item : listRemoteItemIds(quorvel::CoreLib::DataTypes::CViewKey(view), false, RCT_Switch, false)) {
        writeFunctionKey(controller(), item, CKey());
        emit UpdateViewItemState(item, false);
    }
}

void CRemoteManager::onSnapshotRemoved(const QVariant &id, quint64, const QVariant &)
{
    quint64 snapshot = 0;
    if (!idNumber(id, snapshot))
        return;
    for (quint64 itemId : listRemoteItemIds(quorvel::CoreLib::DataTypes::CSnapshotKey(snapshot), false, RCT_Unknown, false)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Type | DataModel::VM_Key);
        item.setUniqueId(QVariant::fromValue(itemId));
        if (controller()->getRecord(&item) && item.isAddressingSnapshot()
            && item.functionKey().type() == KeyType::Snapshot && item.functionKey().snapshotId() == snapshot)
            writeFunctionKey(controller(), itemId, CKey());
    }
}

void CRemoteManager::validateOnDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    if (dataType != DT_RemoteItem)
        return;
    const quint64 itemId = id.toULongLong();
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Flags);
    item.setUniqueId(QVariant::fromValue(itemId));
    if (changes & CB_ItemFunctionKey) {
        if (!controller()->getRecord(&item))
            return;
        switch (item.targetType()) {
        case TT_Snapshot:
        case TT_SystemSettings:
            emit validateRemoteItemsSnapshot(itemId);
            break;
        case TT_Group:
            updateLockStatus(0);
            emit validateRemoteItemsGroup(itemId);
            break;
        case TT_DirectAccess:
            updateLockStatus(0);
            emit validateRemoteItemsDirectAccess(itemId);
            break;
        default:
            break;
        }
    } else if ((changes & CB_ItemTargetChannel) && !(changes & CB_ItemTargetType)) {
        if (controller()->getRecord(&item) && item.targetType() == TT_DirectAccess)
            emit validateRemoteItemsDirectAccess(itemId);
    }
}

// --- display names ------------------------------------------------------------------------------------

void CRemoteManager::updateRemoteItemsDisplayName(quint64 id)
{
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Type | DataModel::VM_Key
                              | DataModel::VM_Name);
    item.setUniqueId(QVariant::fromValue(id));
    if (!controller()->getRecord(&item) || !item.isControlItem() || !item.functionKey().isValid())
        return;
    const CKey function = item.functionKey();
    auto rename = [&](const QString &name) {
        if (name == item.displayName())
            return;
        CRemoteControlRecord change;
        change.setUniqueId(item.uniqueId());
        change.setDisplayName(name);
        controller()->setRecord(change.uniqueId(), &change, nullptr, nullptr, true);
    };
    CDevicePropertyKey key;
    switch (item.targetType()) {
    case TT_Snapshot:
    case TT_SystemSettings: {
        DataModel::CSnapshotRecord snapshot(DataModel::VM_Name);
        snapshot.setUniqueId(QVariant::fromValue(function.snapshotId()));
        if (controller()->getRecord(&snapshot))
            rename(snapshot.name());
        return;
    }
    case TT_Group: {
        CGroupManager *groups = controller()->groupManager();
        const QList<CKey> channels = groups ? groups->listGroupTreeDeviceChannels(function.groupId(), true) : QList<CKey>();
        if (channels.isEmpty())
            return;
        key = CDevicePropertyKey(channels.first().deviceId(), channels.first().channelNumber(), function.propertyName(),
                                 function.recordNumber());
        break;
    }
    case TT_DirectAccess:
        key = CDevicePropertyKey(function);
        break;
    default:
        return;
    }
    const QString name = key.propertyName();
    if (!name.startsWith(QLatin1String("Config_Filter")))
        return;
    // The filter number is the name's last character.
    const int filterNumber = name.right(1).toInt();
    DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    channel.setDeviceId(key.deviceId());
    channel.setChannelNumber(key.channelNumber());
    CDeviceManager *devices = controller()->deviceManager();
    const ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
    if (!controller()->getRecord(&channel) || device == nullptr)
        return;
    const QString filter = device->filterName(filterNumber, channel.speakerSetupId());
    if (!filter.isEmpty() && filter != QLatin1String("---"))
        rename(filter);
}

// --- targets taken away ----------------------------------------------------------------------------------

namespace {

// Every direct-access item's function key: replace answers the new key, or the key itself to
// leave the item alone. The number of items changed.
int replaceDirectFunctionKeys(CController *c, const std::function<CRemoteManager::CKey(const CRemoteManager::CKey &)> &replace)
{
    int changed = 0;
    QList<quint64> ids;
    c->listValueRecordIdentifiers(DG_RemoteItem, ids);
    for (quint64 id : qAsConst(ids)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Type | DataModel::VM_Key);
        item.setUniqueId(QVariant::fromValue(id));
        if (!c->getRecord(&item) || item.targetType() != TT_DirectAccess)
            continue;
        const CRemoteManager::CKey key = item.functionKey();
        const CRemoteManager::CKey replaced = replace(key);
        if (replaced == key)
            continue;
        writeFunctionKey(c, id, replaced);
        ++changed;
    }
    return changed;
}

} // namespace

int CRemoteManager::removeDeviceFromRemoteItems(quint16 deviceId)
{
    // The property and record stay; device 0, channel -1 leave the key incomplete.
    return replaceDirectFunctionKeys(controller(), [deviceId](const CKey &key) {
        if (!key.isValid() || (key.type() != KeyType::DeviceChannel && key.type() != KeyType::DeviceProperty)
            || key.deviceId() != deviceId)
            return key;
        CKey gone = key;
        gone.setDeviceId(0);
        gone.setChannelNumber(-1);
        return gone;
    });
}

void CRemoteManager::removeDeviceChannelFromRemoteItems(const CDeviceChannelKey &channel)
{
    replaceDirectFunctionKeys(controller(), [&channel](const CKey &key) {
        const bool named = key.type() == KeyType::DeviceChannel
            ? key == channel
            : key.deviceId() == channel.deviceId() && key.channelNumber() == channel.channelNumber();
        return named ? CKey() : key;
    });
}

void CRemoteManager::removeGroupsFromRemoteItems(const QList<quint64> &groupIds)
{
    CWaitCursor busy;
    for (quint64 id : listRemoteItemIds(TT_Group)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Key);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || item.functionKey().type() != KeyType::GroupProperty
            || !groupIds.contains(item.functionKey().groupId()))
            continue;
        CKey gone = item.functionKey();
        gone.setGroupId(0);
        writeFunctionKey(controller(), id, gone);
    }
}

// --- group membership --------------------------------------------------------------------------------------

void CRemoteManager::groupMembersAboutToBeChanged(QList<quint64> groupIds)
{
    for (quint64 group : qAsConst(groupIds))
        dropCachedGroupProperties(group);
}

void CRemoteManager::groupMembersChanged(QList<quint64> groupIds)
{
    groupMembersAboutToBeChanged(groupIds);
    for (quint64 id : listRemoteItemIds(TT_Group)) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Key
                                  | CRemoteControlRecord::VM_PropertyKeys);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || !item.functionKey().isValid()
            || !groupIds.contains(item.functionKey().groupId()))
            continue;
        bool changed = false;
        monitorItem(id, true, &changed);
        CRemoteControlRecord converters(CRemoteControlRecord::VM_PropertyKeys);
        converters.setUniqueId(item.uniqueId());
        controller()->getRecord(&converters);
        fillRemoteControlRecordPropertyUnitConverters(converters);
        converters.setValidMembers(DataModel::VM_UniqueId | CRemoteControlRecord::VM_UnitConverters);
        controller()->setRecord(converters.uniqueId(), &converters, nullptr, nullptr, true);
        if (changed) {
            emit updateGroupItemStateUnassigned(id);
            emit updateGroupItemStateTimeout(id);
            emit updateGroupItemStateNotRead(id, true);
            emit updateGroupItemStateDifferent(id);
            emit updateGroupItemValue(id, CDevicePropertyKey());
        }
    }
}

} // namespace P7742::Controller
