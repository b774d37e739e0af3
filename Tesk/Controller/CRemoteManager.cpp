// The remote manager as a whole: its caches, self-connections and the item registry (add,
// remove, property keys, unit converters, group expansion, initial values, driver sync and
// the project queries).
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"

#include "CDeviceChannelSpeaker.h"
#include "CDeviceProperty.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "dataTypes/AUnit.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QThread>

#include <algorithm>

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using DataModel::CRemoteControlRecord;
using DataModel::CViewPropertiesRecord;

QMultiHash<CRemoteManager::CKey, CRemoteManager::CKey> CRemoteManager::m_propertyKeysOfGroupProperties;
CRemoteManager::ChoiceList CRemoteManager::m_cachedEnumFunctions;
QList<CRemoteManager::CDeviceChannelSpeaker> CRemoteManager::m_cachedDeviceIdSpeakerIds;
CRemoteManager::RemoteControlType CRemoteManager::m_cachedRemoteControlType = RCT_Unknown;

CRemoteManager::CRemoteManager(CController *controller)
    : AControllerManager(controller)
    , m_monitoringOff(appOpMode == AOM_MonitoringOff)
{
    // The key of the queued value signals travels by value.
    qRegisterMetaType<CDevicePropertyKey>("quorvel::CoreLib::DataTypes::CDevicePropertyKey");
    connect(this, &CRemoteManager::updateDirectItemState, this, &CRemoteManager::onUpdateDirectItemState,
            Qt::AutoConnection);
    // The queued slot calls of the manager's own signals go through deferSelfCall: posted one
    // by one as a queued connection posts them, or, inside gatherDeferred, all in turn in one.
    connect(
        this, &CRemoteManager::updateDirectItemValue, this,
        [this](quint64 id, const CDevicePropertyKey &key) { deferSelfCall([this, id, key] { onUpdateDirectItemValue(id, key); }); },
        Qt::DirectConnection);
    connect(this, &CRemoteManager::updateGroupItemStateDifferent, this,
            &CRemoteManager::onUpdateGroupItemStateDifferent, Qt::AutoConnection);
    connect(this, &CRemoteManager::updateGroupItemStateNotRead, this,
            &CRemoteManager::onUpdateGroupItemStateNotRead, Qt::AutoConnection);
    connect(
        this, &CRemoteManager::updateGroupItemStateTimeout, this,
        [this](quint64 id) { deferSelfCall([this, id] { onUpdateGroupItemStateTimeout(id); }); }, Qt::DirectConnection);
    connect(
        this, &CRemoteManager::updateGroupItemStateUnassigned, this,
        [this](quint64 id) { deferSelfCall([this, id] { onUpdateGroupItemStateUnassigned(id); }); },
        Qt::DirectConnection);
    connect(
        this, &CRemoteManager::updateGroupItemValue, this,
        [this](quint64 id, const CDevicePropertyKey &key) { deferSelfCall([this, id, key] { onUpdateGroupItemValue(id, key); }); },
        Qt::DirectConnection);
    connect(this, &CRemoteManager::UpdateViewItemState, this, &CRemoteManager::OnUpdateViewItemState,
            Qt::AutoConnection);
    connect(
        this, &CRemoteManager::validateRemoteItemsDirectAccess, this,
        [this](quint64 id) { deferSelfCall([this, id] { onValidateRemoteItemsDirectAccess(id); }); },
        Qt::DirectConnection);
    connect(
        this, &CRemoteManager::validateRemoteItemsGroup, this,
        [this](quint64 id) { deferSelfCall([this, id] { onValidateRemoteItemsGroup(id); }); }, Qt::DirectConnection);
    connect(
        this, &CRemoteManager::validateRemoteItemsSnapshot, this,
        [this](quint64 id) { deferSelfCall([this, id] { onValidateRemoteItemsSnapshot(id); }); }, Qt::DirectConnection);
}

CRemoteManager::~CRemoteManager() = default;

namespace {

DataModel::CProjectDataSet *dataSetOf(const CController *controller)
{
    DataModel::CProject *project = controller ? controller->currentProject() : nullptr;
    return project ? &project->dataSet() : nullptr;
}

QList<CRemoteManager::CKey> groupChannels(const CController *controller, quint64 groupId)
{
    CGroupManager *groups = controller->groupManager();
    return groups ? groups->listGroupTreeDeviceChannels(groupId, true) : QList<CRemoteManager::CKey>();
}

// Adds the keys the list does not hold yet, in their order.
void appendMissing(QList<CRemoteManager::CKey> &keys, const QList<CRemoteManager::CKey> &more)
{
    for (const CRemoteManager::CKey &key : more) {
        if (!keys.contains(key))
            keys << key;
    }
}

bool isNumeric(const QVariant &value)
{
    const int t = value.userType();
    return t >= QMetaType::Bool && t <= QMetaType::Double;
}

} // namespace

// --- adding and removing -------------------------------------------------------------------

bool CRemoteManager::addRemoteItem(const CRemoteControlRecord &record)
{
    DataModel::CProjectDataSet *set = dataSetOf(controller());
    if (set == nullptr || !set->addRemoteItem(record))
        return false;
    itemAdded(record.uniqueId().toULongLong(), record.controlType(), record.targetType());
    return true;
}

bool CRemoteManager::addRemoteItems(const QList<CRemoteControlRecord> &records,
                                    const std::function<void(quint64)> &added)
{
    DataModel::CProjectDataSet *set = dataSetOf(controller());
    if (set == nullptr)
        return false;
    if (records.isEmpty())
        return true;
    QHash<quint64, QPair<RemoteControlType, TargetType>> types;
    types.reserve(records.size());
    for (const CRemoteControlRecord &record : records)
        types.insert(record.uniqueId().toULongLong(), qMakePair(record.controlType(), record.targetType()));
    // The items' queued slot calls leave as one posted call for the batch, in emission order,
    // instead of two or three per item.
    bool stored = false;
    gatherDeferred([&] {
        stored = set->addRemoteItems(records, [&](quint64 id) {
            const auto type = types.value(id);
            itemAdded(id, type.first, type.second);
            if (added)
                added(id);
        });
    });
    return stored;
}

// What follows an item's joining the project: its keys, converters, monitoring, first
// value and state requests.
void CRemoteManager::itemAdded(quint64 id, RemoteControlType controlType, TargetType targetType)
{
    controller()->setProjectModified(true);
    if (!signalsBlocked())
        controller()->emitDataAdded(DT_RemoteItem, QVariant::fromValue(id), QVariant());
    if (!CRemoteControlRecord::isControlItem(controlType) || controlType > RCT_SwitchRadio)
        return;

    CRemoteControlRecord working(CRemoteControlRecord::VM_TargetType);
    working.setUniqueId(QVariant::fromValue(id));
    working.setTargetType(targetType);
    fillRemoteControlRecordPropertyKeys(working);
    fillRemoteControlRecordPropertyUnitConverters(working);
    controller()->setRecord(working.uniqueId(), &working, nullptr, nullptr, true);

    monitorItem(id, true);

    CRemoteControlRecord values;
    values.setUniqueId(QVariant::fromValue(id));
    initRemoteItemValue(values);
    if (values.checkValidMembers(DataModel::VM_Value))
        controller()->setRecord(values.uniqueId(), &values, nullptr, nullptr, true);

    announceBoundItem(id, targetType, false);
}

// The requests after an item was bound to new keys; a view item's refresh runs at once when
// its keys changed (forceViewRefresh), coalesced when it was just added.
void CRemoteManager::announceBoundItem(quint64 id, TargetType type, bool forceViewRefresh)
{
    switch (type) {
    case TT_Group:
        gatherDeferred([&] {
            emit validateRemoteItemsGroup(id);
            emit updateGroupItemStateUnassigned(id);
            emit updateGroupItemStateTimeout(id);
        });
        emit updateGroupItemStateNotRead(id, true);
        emit updateGroupItemStateDifferent(id);
        emit updateGroupItemValue(id, CDevicePropertyKey());
        break;
    case TT_DirectAccess:
        emit validateRemoteItemsDirectAccess(id);
        emit updateDirectItemState(id, true);
        emit updateDirectItemValue(id, CDevicePropertyKey());
        break;
    case TT_Snapshot:
    case TT_SystemSettings:
        emit validateRemoteItemsSnapshot(id);
        updateSnaphotItemState(id);
        break;
    case TT_View:
        emit UpdateViewItemState(id, forceViewRefresh);
        break;
    default:
        break;
    }
}

void CRemoteManager::deferSelfCall(std::function<void()> call)
{
    // Another thread's emission never joins a gathering (the flag is the manager thread's).
    if (QThread::currentThread() == thread() && m_gatherDeferred) {
        m_gathered.push_back(std::move(call));
        return;
    }
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void CRemoteManager::gatherDeferred(const std::function<void()> &emissions)
{
    if (m_gatherDeferred) {
        emissions(); // inside an outer gathering: its calls join it, in turn
        return;
    }
    m_gatherDeferred = true;
    emissions();
    m_gatherDeferred = false;
    if (m_gathered.empty())
        return;
    std::vector<std::function<void()>> calls;
    calls.swap(m_gathered);
    if (calls.size() == 1) {
        QMetaObject::invokeMethod(this, std::move(calls.front()), Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [calls = std::move(calls)] {
            for (const auto &call : calls)
                call();
        },
        Qt::QueuedConnection);
}

void CRemoteManager::removeRemoteItem(quint64 id)
{
    DataModel::CProjectDataSet *set = dataSetOf(controller());
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_ParentId | DataModel::VM_Flags
                              | DataModel::VM_Type);
    item.setUniqueId(QVariant::fromValue(id));
    if (set == nullptr || !controller()->getRecord(&item))
        return;
    CViewPropertiesRecord view(DataModel::VM_Type);
    view.setUniqueId(QVariant::fromValue(item.viewId()));
    const bool viewKnown = controller()->getRecord(&view);

    monitorItem(id, false);
    const QVariant viewId = QVariant::fromValue(item.viewId());
    controller()->emitDataAboutToBeRemoved(DT_RemoteItem, QVariant::fromValue(id), viewId);
    set->removeRecord(DG_RemoteItem, QVariant::fromValue(id));
    controller()->emitDataRemoved(DT_RemoteItem, QVariant::fromValue(id), viewId);
    // A group EQ item locks the EQ items below it: without it they may be free again.
    if (item.isEqItem() && item.targetType() == TT_Group)
        updateLockStatus(0);
    if (!viewKnown || view.viewType() != DataModel::VT_LargeEqView)
        controller()->setProjectModified(true);
}

// --- property keys and converters ----------------------------------------------------------

void CRemoteManager::fillRemoteControlRecordPropertyKeys(CRemoteControlRecord &record) const
{
    AGuiInterface *gui = controller()->gui();
    QStringList texts;
    if (gui == nullptr || !gui->remoteItemFunctionKeys(record.uniqueId().toULongLong(), texts, 0))
        return;
    QList<CKey> keys;
    for (const QString &text : qAsConst(texts)) {
        const CDevicePropertyKey device(CKey(KeyType::DeviceProperty, text));
        if (device.isValid()) {
            if (!keys.contains(device))
                keys << device;
            continue;
        }
        const CGroupPropertyKey group(CKey(KeyType::GroupProperty, text));
        if (group.isValid() && !keys.contains(group))
            keys << group;
    }
    record.setPropertyKeys(keys);
}

void CRemoteManager::fillRemoteControlRecordPropertyUnitConverters(CRemoteControlRecord &record) const
{
    record.clearPropertyUnitConverters();
    for (const CKey &key : record.propertyKeys()) {
        if (UnitConverter converter = propertyUnitConverter(key, nullptr))
            record.setPropertyUnitConverter(key, converter);
    }
}

CRemoteManager::UnitConverter CRemoteManager::propertyUnitConverter(const CKey &key, bool *found) const
{
    if (key.type() == KeyType::DeviceProperty) {
        CDeviceManager *devices = controller()->deviceManager();
        ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
        DataModel::CDevicePropertyRecord property;
        property.setKey(CDevicePropertyKey(key));
        if (device == nullptr || !device->devicePropertyInfo(property, false)) {
            if (found)
                *found = false;
            return nullptr;
        }
        if (found)
            *found = true;
        return quorvel::CoreLib::DataTypes::unitConverter(property.unitType(), unitDelay, unitLength,
                                                          unitTemperature);
    }
    if (key.type() == KeyType::GroupProperty) {
        for (const CKey &channel : groupChannels(controller(), key.groupId())) {
            bool known = false;
            const CDevicePropertyKey device(channel.deviceId(), channel.channelNumber(), key.propertyName(),
                                            key.recordNumber());
            if (UnitConverter converter = propertyUnitConverter(device, &known))
                return converter;
            if (known)
                return nullptr;
        }
    }
    return nullptr;
}

// --- group expansion -------------------------------------------------------------------------

void CRemoteManager::propertyKeysOfGroupProperty(const CKey &groupPropertyKey, QList<CKey> &keys) const
{
    if (groupPropertyKey.type() != KeyType::GroupProperty || !groupPropertyKey.isValid())
        return;
    if (m_propertyKeysOfGroupProperties.contains(groupPropertyKey)) {
        // The multi-hash gives the latest insertion first; the cache keeps the expansion order.
        QList<CKey> cached = m_propertyKeysOfGroupProperties.values(groupPropertyKey);
        std::reverse(cached.begin(), cached.end());
        appendMissing(keys, cached);
        return;
    }
    CDevicePropertyKey device(0, 0, groupPropertyKey.propertyName(), groupPropertyKey.recordNumber());
    const QList<CKey> channels = groupChannels(controller(), groupPropertyKey.groupId());
    bool deviceWide = false;
    bool skipFirst = false;
    if (!channels.isEmpty()) {
        CDeviceProperty info;
        info.setKey(CDevicePropertyKey(channels.first().deviceId(), -1, device.propertyName(), device.recordNumber()));
        const CRemLib *remLib = controller()->remLib();
        if (remLib && remLib->devicePropertyInfo(info)) {
            deviceWide = info.deviceChannel() == 0;
            CDevicePropertyKey first = device;
            first.setDeviceId(channels.first().deviceId());
            first.setChannelNumber(deviceWide ? 0 : channels.first().channelNumber());
            skipFirst = !first.isValid();
        }
    }
    // The cache holds the group's own full expansion, whatever the caller's list holds already.
    QList<CKey> own;
    for (int i = skipFirst ? 1 : 0; i < channels.size(); ++i) {
        device.setDeviceId(channels.at(i).deviceId());
        device.setChannelNumber(deviceWide ? 0 : channels.at(i).channelNumber());
        if (device.isValid() && !own.contains(device)) {
            m_propertyKeysOfGroupProperties.insert(groupPropertyKey, device);
            own << device;
        }
    }
    appendMissing(keys, own);
}

QList<CRemoteManager::CDevicePropertyKey> CRemoteManager::propertyKeysOfGroupProperty(const CKey &groupProperty) const
{
    QList<CKey> keys;
    propertyKeysOfGroupProperty(groupProperty, keys);
    QList<CDevicePropertyKey> out;
    out.reserve(keys.size());
    for (const CKey &key : qAsConst(keys))
        out << CDevicePropertyKey(key);
    return out;
}

void CRemoteManager::dropCachedGroupProperties(quint64 groupId)
{
    for (auto it = m_propertyKeysOfGroupProperties.begin(); it != m_propertyKeysOfGroupProperties.end();) {
        if (it.key().groupId() == groupId)
            it = m_propertyKeysOfGroupProperties.erase(it);
        else
            ++it;
    }
}

QList<CRemoteManager::CKey> CRemoteManager::groupDeviceKeys(const CKey &groupPropertyKey) const
{
    QList<CKey> keys;
    propertyKeysOfGroupProperty(groupPropertyKey, keys);
    return keys;
}

// --- initial values --------------------------------------------------------------------------

void CRemoteManager::initRemoteItemValue(CRemoteControlRecord &record) const
{
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | CRemoteControlRecord::VM_PropertyKeys
                              | CRemoteControlRecord::VM_Step | DataModel::VM_Key | DataModel::VM_Min
                              | DataModel::VM_Max | DataModel::VM_Flags);
    item.setUniqueId(record.uniqueId());
    if (!controller()->getRecord(&item))
        return;
    const QList<CKey> keys = item.propertyKeys();
    const quint64 id = record.uniqueId().toULongLong();

    if (item.isRelativeControl()) {
        for (quint64 other : listRemoteItemIds(item.functionKey(), false, RCT_Unknown, false)) {
            if (other == id)
                continue;
            CRemoteControlRecord sibling(DataModel::VM_Flags | DataModel::VM_Value);
            sibling.setUniqueId(QVariant::fromValue(other));
            if (!controller()->getRecord(&sibling) || !sibling.isRelativeControl())
                continue;
            for (const CKey &key : keys)
                record.setValue(key, sibling.value(key));
            return;
        }
        const double start = quorvel::CoreLib::roundOnStep(
            std::min(std::max(0.0, item.limitMin()), item.limitMax()), item.step());
        for (const CKey &key : keys)
            record.setValue(key, start);
        return;
    }

    auto storedOrMinimum = [this](const CKey &key, QVariant &value) {
        DataModel::CDevicePropertyRecord property(DataModel::CDevicePropertyRecord::M_Value);
        property.setKey(CDevicePropertyKey(key));
        if (controller()->getRecord(&property)) {
            value = property.value();
            return true;
        }
        QVariant max;
        return propertyRange(TT_DirectAccess, key, value, max);
    };
    for (const CKey &key : keys) {
        if (key.type() == KeyType::DeviceProperty) {
            QVariant value;
            if (storedOrMinimum(key, value))
                record.setValue(key, value);
        } else if (key.type() == KeyType::GroupProperty) {
            QVariant result;
            for (const CKey &device : groupDeviceKeys(key)) {
                QVariant value;
                if (!storedOrMinimum(device, value))
                    continue;
                if (!result.isValid()) {
                    result = value;
                    const int t = result.userType();
                    if (t == QMetaType::QString || t == QMetaType::QByteArray)
                        break;
                } else if (isNumeric(result)) {
                    result = std::min(result.toDouble(), value.toDouble());
                }
            }
            if (result.isValid())
                record.setValue(key, result);
        }
    }
}

// --- driver sync ---------------------------------------------------------------------------------

void CRemoteManager::syncRemoteItemsWithDriver()
{
    QList<quint64> ids;
    controller()->listValueRecordIdentifiers(DG_RemoteItem, ids);
    for (quint64 id : qAsConst(ids))
        syncRemoteItemWithDriver(id);
}

void CRemoteManager::syncRemoteItemWithDriver(quint64 id)
{
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | CRemoteControlRecord::VM_Step
                              | DataModel::VM_Type | DataModel::VM_Key | DataModel::VM_Min | DataModel::VM_Max);
    item.setUniqueId(QVariant::fromValue(id));
    if (!controller()->getRecord(&item) || item.limitMin() == item.limitMax())
        return;
    QVariant step;
    int decimals = 0;
    if (!propertyStepWidth(item.targetType(), item.functionKey(), step, decimals) || step.toDouble() == item.step())
        return;
    CRemoteControlRecord update;
    update.setUniqueId(QVariant::fromValue(id));
    update.setStep(step.toDouble());
    update.setDecimals(decimals);
    controller()->setRecord(update.uniqueId(), &update, nullptr, nullptr, true);
}

// --- project queries ---------------------------------------------------------------------------

bool CRemoteManager::containsRemoteItem(quint64 id) const
{
    const auto *set = dataSetOf(controller());
    return set && set->containsRemoteItem(id);
}

int CRemoteManager::remoteItemCount() const
{
    const auto *set = dataSetOf(controller());
    return set ? set->remoteItemCount() : 0;
}

int CRemoteManager::remoteItemCount(quint64 viewId) const
{
    const auto *set = dataSetOf(controller());
    return set ? set->remoteItemCount(viewId) : 0;
}

QList<quint64> CRemoteManager::listRemoteItemIds(quint64 viewId) const
{
    const auto *set = dataSetOf(controller());
    return set ? set->listRemoteItemIds(viewId) : QList<quint64>();
}

QList<quint64> CRemoteManager::listRemoteItemIds(TargetType type) const
{
    const auto *set = dataSetOf(controller());
    return set ? set->listRemoteItemIds(type) : QList<quint64>();
}

QList<quint64> CRemoteManager::listRemoteItemIds(const CKey &key, bool alsoPropertyKeys, RemoteControlType type,
                                                 bool flag) const
{
    const auto *set = dataSetOf(controller());
    return set ? set->listRemoteItemIds(key, alsoPropertyKeys, type, flag) : QList<quint64>();
}

bool CRemoteManager::uniqueUserNameUsed(const QString &name) const
{
    const auto *set = dataSetOf(controller());
    return set && !name.isEmpty() && set->uniqueUserNameUsed(name);
}

QList<quint64> CRemoteManager::listRemoteItemGroupIds(const CKey &key) const
{
    QList<quint64> out;
    if (key.type() != KeyType::Device && key.type() != KeyType::DeviceChannel)
        return out;
    QHash<quint64, bool> matches;
    for (quint64 id : listRemoteItemIds(TT_Group)) {
        CRemoteControlRecord item(DataModel::VM_Key);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || !item.functionKey().isValid())
            continue;
        const quint64 group = item.functionKey().groupId();
        auto known = matches.constFind(group);
        if (known == matches.constEnd()) {
            const QList<CKey> channels = groupChannels(controller(), group);
            const bool match = std::any_of(channels.begin(), channels.end(), [&key](const CKey &channel) {
                return channel.deviceId() == key.deviceId()
                    && (key.type() == KeyType::Device || channel.channelNumber() == key.channelNumber());
            });
            known = matches.insert(group, match);
        }
        if (known.value())
            out << id;
    }
    return out;
}

} // namespace P7742::Controller
