// Item states and values: the fan-out of a device change, the coalesced refresh requests,
// the states of direct, view and snapshot items, the values of direct items, device timeout
// and input-mode changes, and the lock status of EQ items.
#include "Controller/CRemoteManager.h"

#include "Controller/AArrayDataQueries.h"
#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManagerRecords.h"
#include "Controller/CRemoteManagerTables.h"
#include "Controller/P7742Globals.h"

#include "CDeviceProperty.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/DeviceType.h"

#include <QTimer>

#include <cmath>

namespace P7742::Controller {

using namespace quorvel::Gui;
using namespace RemoteTables;
using namespace RemoteRecords;
using quorvel::CoreLib::DataTypes::KeyType;
using DataModel::CDevicePropertyRecord;
using DataModel::CRemoteControlRecord;

namespace {

constexpr int kCurveALastRecord = 32;

} // namespace

void CRemoteManager::seedRandom(quint32 seed)
{
    m_random.seed(seed);
}

bool CRemoteManager::isEqCurveA(const CKey &key)
{
    return key.recordNumber() <= kCurveALastRecord;
}

// --- fan-out and coalescing --------------------------------------------------------------------

void CRemoteManager::devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property)
{
    const CDevicePropertyKey key = property.key();
    if (!key.isValid())
        return;
    // Most properties have no item: their look-up makes no list.
    if (m_groupItemsOfProperty.contains(key)) {
        for (quint64 id : m_groupItemsOfProperty.values(key)) {
            emit updateGroupItemStateNotRead(id, false);
            emit updateGroupItemStateDifferent(id);
            emit updateGroupItemValue(id, key);
        }
    }
    if (m_directItemsOfProperty.contains(key)) {
        for (quint64 id : m_directItemsOfProperty.values(key)) {
            emit updateDirectItemState(id, false);
            emit updateDirectItemValue(id, key);
        }
    }
}

void CRemoteManager::queueRefresh(CPendingIds &pending, quint64 id, void (CRemoteManager::*trigger)())
{
    if (!pending.append(id))
        return;
    const Timing &t = timing();
    const int spread = std::max(1, t.coalesceSpreadMs);
    const int delay = t.coalesceBaseMs + int(m_random() % quint32(spread));
    QTimer::singleShot(int(std::lround(delay * t.scale)), Qt::CoarseTimer, this, trigger);
}

template<typename Run>
void CRemoteManager::runFirstPending(CPendingIds &pending, Run run)
{
    if (pending.isEmpty())
        return;
    const quint64 id = pending.first();
    run(id);
    pending.remove(id);
}

void CRemoteManager::onUpdateDirectItemState(qulonglong uniqueId, bool forceInstantRefresh)
{
    if (forceInstantRefresh) {
        onUpdateDirectItemStateInternal(uniqueId);
        m_pendingDirectItemStates.remove(uniqueId);
        return;
    }
    queueRefresh(m_pendingDirectItemStates, uniqueId, &CRemoteManager::onUpdateDirectItemStateTrigger);
}

void CRemoteManager::onUpdateGroupItemStateDifferent(qulonglong uniqueId)
{
    queueRefresh(m_pendingGroupItemStatesDifferent, uniqueId, &CRemoteManager::onUpdateGroupItemStateDifferentTrigger);
}

void CRemoteManager::onUpdateGroupItemStateNotRead(qulonglong uniqueId, bool forceInstantRefresh)
{
    if (forceInstantRefresh) {
        onUpdateGroupItemStateNotReadInternal(uniqueId, true);
        m_pendingGroupItemStatesNotRead.remove(uniqueId);
        return;
    }
    queueRefresh(m_pendingGroupItemStatesNotRead, uniqueId, &CRemoteManager::onUpdateGroupItemStateNotReadTrigger);
}

void CRemoteManager::onUpdateGroupItemValue(qulonglong uniqueId, CDevicePropertyKey key)
{
    if (m_pendingGroupItemValues.contains(uniqueId))
        return;
    if (key.isValid()) {
        onUpdateGroupItemValueInternal(uniqueId, key);
        return;
    }
    queueRefresh(m_pendingGroupItemValues, uniqueId, &CRemoteManager::onUpdateGroupItemValueTrigger);
}

void CRemoteManager::OnUpdateViewItemState(qulonglong uniqueId, bool forceInstantRefresh)
{
    if (forceInstantRefresh) {
        OnUpdateViewItemStateInternal(uniqueId);
        m_pendingViewItemStates.remove(uniqueId);
        return;
    }
    queueRefresh(m_pendingViewItemStates, uniqueId, &CRemoteManager::OnUpdateViewItemStateTrigger);
}

void CRemoteManager::onUpdateDirectItemStateTrigger()
{
    runFirstPending(m_pendingDirectItemStates, [this](quint64 id) { onUpdateDirectItemStateInternal(id); });
}

void CRemoteManager::onUpdateGroupItemStateDifferentTrigger()
{
    runFirstPending(m_pendingGroupItemStatesDifferent,
                    [this](quint64 id) { onUpdateGroupItemStateDifferentInternal(id); });
}

void CRemoteManager::onUpdateGroupItemStateNotReadTrigger()
{
    runFirstPending(m_pendingGroupItemStatesNotRead,
                    [this](quint64 id) { onUpdateGroupItemStateNotReadInternal(id, false); });
}

void CRemoteManager::onUpdateGroupItemValueTrigger()
{
    runFirstPending(m_pendingGroupItemValues,
                    [this](quint64 id) { onUpdateGroupItemValueInternal(id, CDevicePropertyKey()); });
}

void CRemoteManager::OnUpdateViewItemStateTrigger()
{
    runFirstPending(m_pendingViewItemStates, [this](quint64 id) { OnUpdateViewItemStateInternal(id); });
}

// --- direct items ------------------------------------------------------------------------------

void CRemoteManager::onUpdateDirectItemStateInternal(quint64 id)
{
    CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Status | DataModel::VM_Key | DataModel::VM_Type
                              | CRemoteControlRecord::VM_PropertyKeys);
    if (!readItem(controller(), id, item))
        return;
    const quint32 old = quint32(item.state());
    const QList<CKey> keys = item.propertyKeys();
    if (item.isConflicted()) {
        const quint32 state = applyState(old, 0, SM_DirectItem);
        if (state != old) {
            item.setState(stateFlags(state));
            item.clearStateOfKeys();
            writeItem(controller(), id, item);
        }
        return;
    }
    quint32 bits = 0;
    if (keys.isEmpty()) {
        bits = SB_Unassigned;
    } else {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Status | DataModel::CDeviceRecord::M_Model
                                        | DataModel::CDeviceRecord::M_InputMode);
        device.setUniqueId(QVariant::fromValue(keys.first().deviceId()));
        const bool deviceKnown = controller()->getRecord(&device);
        if (deviceKnown && device.isTimeout())
            bits |= SB_Timeout;
        const QString name = item.functionKey().propertyName();
        const RemoteControlType type = item.controlType();
        int kind = switchKind(type, name, false);
        if (type == RCT_Channel && deviceKnown && device.model() == quorvel::CoreLib::DeviceType::Holma)
            kind |= IK_HolmaChannel;
        // The input mode travels in the kind's upper bits for the input-enable question.
        for (const CKey &key : keys) {
            if (!directKeyState(item, key, kind | (int(device.inputMode2()) << 8), bits))
                break;
        }
    }
    const quint32 state = applyState(old, bits, SM_DirectItem);
    if (state != old) {
        item.setState(stateFlags(state));
        writeItem(controller(), id, item);
    }
}

bool CRemoteManager::directKeyState(const CRemoteControlRecord &item, const CKey &key, int kind, quint32 &bits) const
{
    if ((kind & IK_HolmaChannel) && key.propertyName() == QLatin1String("Config_ChannelName"))
        return true;
    const bool sessionId = (kind & IK_TarvexSwitch) && key.recordNumber() != 1
        && key.propertyName() == QLatin1String("Tarvex_SessionId");
    const bool channelSessionId = item.controlType() == RCT_Channel && key.recordNumber() != 1
        && key.propertyName() == QLatin1String("Tarvex_SessionId");
    CDevicePropertyRecord property(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value);
    property.setKey(CDevicePropertyKey(key));
    if (!controller()->getRecord(&property))
        return true;
    if (!property.isLoaded()) {
        if (item.controlType() == RCT_Eq) {
            bits |= quint32(isEqCurveA(key) ? SB_NotRead : SB_NotRead2);
            const quint32 both = SB_NotRead | SB_NotRead2;
            return (bits & both) != both;
        }
        if (kind & IK_TarvexSwitch) {
            bits |= quint32(SB_NotRead) | (sessionId ? quint32(SB_Disabled) : 0u);
            return !sessionId;
        }
        bits |= SB_NotRead;
        if (!(kind & IK_Special))
            return false;
    }
    if (sessionId) {
        if (property.value().toString().isEmpty() && appOnlineMode != AOOM_Offline)
            bits |= SB_Disabled;
        return true;
    }
    if (channelSessionId) {
        CDevicePropertyRecord enable(CDevicePropertyRecord::M_Value);
        enable.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber(), QStringLiteral("Tarvex_Enable"),
                                         key.recordNumber()));
        if (controller()->getRecord(&enable) && enable.value().toInt() == 1 && !arrayDataMatches(key, property.value()))
            bits |= SB_Disabled;
        return true;
    }
    if (!(kind & IK_Special))
        return true;
    // Without a device object the question does not apply.
    CDeviceManager *devices = controller()->deviceManager();
    if (notApplicable(devices ? devices->deviceAt(key.deviceId()) : nullptr, kind, property,
                      DataModel::DeviceInputMode(kind >> 8)))
        bits |= SB_Disabled;
    return true;
}

bool CRemoteManager::arrayDataMatches(const CKey &key, const QVariant &sessionId) const
{
    const auto *sources = dynamic_cast<const ALoudspeakerQueries *>(controller()->slotObject(MS_Source));
    const auto *tarvex = dynamic_cast<const ATarvexDataQueries *>(controller()->slotObject(MS_Tarvex));
    const QList<quint64> speakers = sources
        ? sources->listLoudspeakers(quorvel::CoreLib::DataTypes::CDeviceChannelKey(key.deviceId(), key.channelNumber()))
        : QList<quint64>();
    if (speakers.isEmpty() || tarvex == nullptr)
        return false;
    const QList<quint64> data = tarvex->listTarvexData(quorvel::CoreLib::DataTypes::CTarvexDataKey(0, speakers.first()),
                                                       key.recordNumber());
    if (data.isEmpty())
        return false;
    DataModel::CTarvexDataRecord record(DataModel::VM_Data);
    record.setUniqueId(QVariant::fromValue(data.first()));
    // A record that cannot be read decides nothing.
    return !controller()->getRecord(&record) || record.tarvexDataSessionIdHex() == sessionId.toString();
}

void CRemoteManager::onUpdateDirectItemValue(qulonglong uniqueId, CDevicePropertyKey key)
{
    CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Value | CRemoteControlRecord::VM_PropertyKeys);
    if (!readItem(controller(), uniqueId, item) || item.isConflicted() || item.propertyKeys().isEmpty())
        return;
    QList<CKey> work = item.propertyKeys();
    if (key.isValid()) {
        if (!work.contains(key))
            return;
        work = { key };
    }
    bool any = false;
    for (const CKey &k : qAsConst(work)) {
        CDevicePropertyRecord property(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value);
        property.setKey(CDevicePropertyKey(k));
        if (controller()->getRecord(&property) && property.value() != item.value(k)) {
            item.setValue(k, property.value());
            any = true;
        }
    }
    if (any)
        writeItem(controller(), uniqueId, item);
}

// --- view and snapshot items ----------------------------------------------------------------------

void CRemoteManager::OnUpdateViewItemStateInternal(quint64 id)
{
    CRemoteControlRecord item(DataModel::VM_Status | DataModel::VM_Key);
    if (!readItem(controller(), id, item))
        return;
    item.clearStateOfKeys();
    const quint32 old = quint32(item.state());
    quint32 bits = 0;
    const CKey key = item.functionKey();
    if (!key.isValid())
        bits = SB_Unassigned;
    else if (key.type() == KeyType::View && controller()->isViewBlockedByApplicationOperationMode(key.viewId()))
        bits = SB_Disabled;
    const quint32 state = applyState(old, bits, SM_ViewItem);
    if (state != old) {
        item.setState(stateFlags(state));
        writeItem(controller(), id, item);
    }
}

void CRemoteManager::updateSnaphotItemState(quint64 id)
{
    CRemoteControlRecord item(DataModel::VM_Status | DataModel::VM_Key | CRemoteControlRecord::VM_StateOfKeys);
    if (!readItem(controller(), id, item))
        return;
    const quint32 bits = item.functionKey().isValid() ? 0 : quint32(SB_Unassigned);
    item.setState(stateFlags(applyState(quint32(item.state()), bits, SM_SnapshotItem)));
    item.clearStateOfKeys();
    writeItem(controller(), id, item);
}

// --- device changes --------------------------------------------------------------------------------

void CRemoteManager::updateRemoteItemsOnDeviceTimeoutChanged(quint16 deviceId)
{
    const auto direct = m_directItemsOfProperty;
    for (auto it = direct.cbegin(); it != direct.cend(); ++it) {
        if (it.key().deviceId() == deviceId)
            emit updateDirectItemState(it.value(), true);
    }
    const auto group = m_groupItemsOfProperty;
    for (auto it = group.cbegin(); it != group.cend(); ++it) {
        if (it.key().deviceId() == deviceId)
            emit updateGroupItemStateTimeout(it.value());
    }
}

void CRemoteManager::updateInputEnableItems(quint64 deviceId)
{
    const CDevicePropertyKey inputEnable(quint16(deviceId), -1, QStringLiteral("Config_InputEnable"), 0xFFFF);
    for (quint64 id : listRemoteItemIds(inputEnable, false, RCT_Unknown, true))
        emit updateDirectItemState(id, false);
    for (quint64 id : listRemoteItemGroupIds(quorvel::CoreLib::DataTypes::CDeviceKey(quint16(deviceId))))
        emit updateGroupItemStateDifferent(id);
}

// --- EQ lock status ----------------------------------------------------------------------------------

void CRemoteManager::updateLockStatus(quint64 id)
{
    QList<quint64> ids;
    if (id != 0)
        ids << id;
    else
        controller()->listValueRecordIdentifiers(DG_RemoteItem, ids);
    for (quint64 itemId : qAsConst(ids)) {
        CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Status | DataModel::VM_Key | DataModel::VM_Type
                                  | CRemoteControlRecord::VM_TargetType);
        if (!readItem(controller(), itemId, item) || !item.isEqItem())
            continue;
        const CKey key = item.functionKey();
        bool contained = false;
        if (key.isValid()) {
            if (item.targetType() == TT_Group)
                contained = isContainedInGroupEq(CKey(KeyType::Group, key), key.propertyName());
            else if (item.targetType() == TT_DirectAccess)
                contained = isContainedInGroupEq(
                    quorvel::CoreLib::DataTypes::CDeviceChannelKey(key.deviceId(), key.channelNumber()),
                    key.propertyName());
            else
                continue;
        }
        if (contained != item.isLocked()) {
            item.setValidMembers(DataModel::VM_UniqueId | DataModel::VM_Flags);
            item.setLocked(contained);
            writeItem(controller(), itemId, item);
        }
    }
}

bool CRemoteManager::isContainedInGroupEq(const CKey &key, const QString &propertyName) const
{
    constexpr int kShortName = 5;
    const QString partner = propertyName.size() == kShortName ? propertyName + QLatin1String("AB")
                                                              : propertyName.left(kShortName);
    CGroupManager *groups = controller()->groupManager();
    if (groups == nullptr)
        return false;
    QList<quint64> enclosing;
    auto addAncestors = [&](quint64 node) {
        for (quint64 parent : groups->listGroupTreeParentNodes(node)) {
            if (!enclosing.contains(parent))
                enclosing << parent;
        }
    };
    if (key.type() == KeyType::DeviceChannel) {
        for (quint64 node : groups->listGroupTreeGroupIds(key.toString()))
            addAncestors(node);
    } else if (key.type() == KeyType::Group) {
        addAncestors(key.groupId());
    } else {
        return false;
    }
    if (enclosing.isEmpty())
        return false;
    for (quint64 other : listRemoteItemIds(TT_Group)) {
        CRemoteControlRecord item(DataModel::VM_Key | DataModel::VM_Type);
        item.setUniqueId(QVariant::fromValue(other));
        if (!controller()->getRecord(&item) || !item.isEqItem())
            continue;
        const CKey function = item.functionKey();
        if (function.type() == KeyType::GroupProperty && function.isValid() && enclosing.contains(function.groupId())
            && (function.propertyName() == propertyName || function.propertyName() == partner))
            return true;
    }
    return false;
}

} // namespace P7742::Controller
