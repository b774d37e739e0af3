// Monitoring registrations of remote items: one registration per property an item asked the
// controller to monitor, given back one by one; polling references follow the view's in-use
// state; the mode, loudspeaker-setup and key changes that alter them.
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"

#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceChannelKey.h"

#include "DataModel/remoteControl.h"
#include "DataModel/view.h"

namespace P7742::Controller {

using namespace quorvel::Gui;
using DataModel::CRemoteControlRecord;

namespace {

// Polling modes of the registrations: a reference taken, given back, or left alone.
enum RegistrationMode : int {
    RM_GiveBack = 0,
    RM_Unpolled = 1,
    RM_Polled = 2,
};

constexpr quint64 kMonitorMembers = DataModel::VM_Flags | DataModel::VM_ParentId | DataModel::VM_Key
    | DataModel::VM_Type | CRemoteControlRecord::VM_PropertyKeys | CRemoteControlRecord::VM_TargetType;

// Brings the registrations of one item in one registry in line with the wanted keys: a
// registration still wanted stays (and takes its key out of the wanted list), any other is
// given back once; the wanted keys left are registered. True when anything changed.
template<typename Registrations, typename GiveBack, typename Register>
bool reconcile(const Registrations &current, QList<CRemoteManager::CKey> wanted, GiveBack giveBack, Register add)
{
    bool changed = false;
    for (const CRemoteManager::CKey &key : current) {
        if (wanted.contains(key)) {
            wanted.removeAll(key);
            continue;
        }
        giveBack(key);
        changed = true;
    }
    for (const CRemoteManager::CKey &key : qAsConst(wanted)) {
        add(key);
        changed = true;
    }
    return changed;
}

} // namespace

bool CRemoteManager::monitorItem(quint64 itemId, bool on, bool *changed)
{
    CRemoteControlRecord item(kMonitorMembers);
    item.setUniqueId(QVariant::fromValue(itemId));
    if (!controller()->getRecord(&item))
        return false;
    if (changed)
        *changed = false;
    if (item.isDecorationItem() || (item.targetType() != TT_Group && item.targetType() != TT_DirectAccess))
        return true;
    DataModel::CViewPropertiesRecord view(DataModel::VM_Status);
    view.setUniqueId(QVariant::fromValue(item.viewId()));
    const bool viewInUse = controller()->getRecord(&view) && view.isInUse();
    if (on) {
        return item.targetType() == TT_Group ? monitorItemHelper_TT_Group(true, viewInUse, item, changed)
                                             : monitorItemHelper_TT_DirectAccess(true, viewInUse, item, changed);
    }
    const bool direct = monitorItemHelper_TT_DirectAccess(false, viewInUse, item, changed);
    const bool group = monitorItemHelper_TT_Group(false, viewInUse, item, changed);
    return direct || group;
}

bool CRemoteManager::monitorItemHelper_TT_DirectAccess(bool on, bool viewInUse, const CRemoteControlRecord &item,
                                                       bool *changed)
{
    if (!item.checkValidMembers(DataModel::VM_UniqueId | DataModel::VM_Flags | CRemoteControlRecord::VM_PropertyKeys))
        return false;
    const quint64 id = item.uniqueId().toULongLong();
    const QList<CKey> wanted = (on && !item.isConflicted()) ? item.propertyKeys() : QList<CKey>();
    QList<CKey> current;
    for (auto it = m_directItemsOfProperty.cbegin(); it != m_directItemsOfProperty.cend(); ++it) {
        if (it.value() == id)
            current << it.key();
    }
    const bool any = reconcile(
        current, wanted,
        [&](const CKey &key) {
            auto entry = m_directItemsOfProperty.find(key, id);
            if (entry != m_directItemsOfProperty.end())
                m_directItemsOfProperty.erase(entry);
            controller()->removeFromMonitoring(key.toString(), viewInUse ? RM_GiveBack : RM_Unpolled);
        },
        [&](const CKey &key) {
            m_directItemsOfProperty.insert(key, id);
            controller()->addToMonitoring(key.toString(), viewInUse ? RM_Polled : RM_Unpolled);
        });
    if (changed)
        *changed = any;
    return true;
}

bool CRemoteManager::monitorItemHelper_TT_Group(bool on, bool viewInUse, const CRemoteControlRecord &item,
                                                bool *changed)
{
    if (!item.checkValidMembers(DataModel::VM_UniqueId | DataModel::VM_Flags | CRemoteControlRecord::VM_PropertyKeys))
        return false;
    const quint64 id = item.uniqueId().toULongLong();
    QList<CKey> wanted;
    if (on && !item.isConflicted()) {
        for (const CKey &key : item.propertyKeys())
            propertyKeysOfGroupProperty(key, wanted);
    }
    const QList<CKey> current = m_propertiesOfGroupItem.values(id);
    const bool any = reconcile(
        current, wanted,
        [&](const CKey &key) {
            auto byItem = m_propertiesOfGroupItem.find(id, key);
            if (byItem != m_propertiesOfGroupItem.end())
                m_propertiesOfGroupItem.erase(byItem);
            auto byKey = m_groupItemsOfProperty.find(key, id);
            if (byKey != m_groupItemsOfProperty.end())
                m_groupItemsOfProperty.erase(byKey);
            controller()->removeFromMonitoring(key.toString(), viewInUse ? RM_GiveBack : RM_Unpolled);
        },
        [&](const CKey &key) {
            m_propertiesOfGroupItem.insert(id, key);
            m_groupItemsOfProperty.insert(key, id);
            controller()->addToMonitoring(key.toString(), viewInUse ? RM_Polled : RM_Unpolled);
        });
    if (changed)
        *changed = any;
    return true;
}

int CRemoteManager::registrationCount(quint64 itemId) const
{
    int n = m_propertiesOfGroupItem.count(itemId);
    for (auto it = m_directItemsOfProperty.cbegin(); it != m_directItemsOfProperty.cend(); ++it)
        n += it.value() == itemId ? 1 : 0;
    return n;
}

void CRemoteManager::updateMonitoringOnAOMChange(bool on)
{
    if (m_monitoringOff)
        return;
    QList<quint64> ids;
    controller()->listValueRecordIdentifiers(DG_RemoteItem, ids);
    for (quint64 id : qAsConst(ids))
        monitorItem(id, on);
}

void CRemoteManager::updateMonitoringOnRemoteItemControlFlagChanged(quint64 itemId)
{
    CRemoteControlRecord item(DataModel::VM_Flags);
    item.setUniqueId(QVariant::fromValue(itemId));
    if (controller()->getRecord(&item))
        monitorItem(itemId, !item.isConflicted());
}

void CRemoteManager::updateMonitoringOnViewInUseChange(quint64 viewId)
{
    DataModel::CViewPropertiesRecord view(DataModel::VM_Status);
    view.setUniqueId(QVariant::fromValue(viewId));
    if (!controller()->getRecord(&view))
        return;
    CWaitCursor busy;
    const int mode = view.isInUse() ? RM_Polled : RM_GiveBack;
    for (quint64 id : listRemoteItemIds(viewId)) {
        CRemoteControlRecord item(DataModel::VM_Type);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || item.isDecorationItem())
            continue;
        for (auto it = m_directItemsOfProperty.cbegin(); it != m_directItemsOfProperty.cend(); ++it) {
            if (it.value() == id)
                controller()->setPollDeviceProperty(mode, CDevicePropertyKey(it.key()));
        }
        for (const CKey &key : m_propertiesOfGroupItem.values(id))
            controller()->setPollDeviceProperty(mode, CDevicePropertyKey(key));
    }
}

namespace {

// Whether the device of the key supports the property with the loudspeaker setup; false
// without a device object or channel record.
bool supportedWith(const CController *c, const CRemoteManager::CKey &key, quint16 speakerId, bool useRecordSetup)
{
    CDeviceManager *devices = c->deviceManager();
    const ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
    DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    channel.setDeviceId(key.deviceId());
    channel.setChannelNumber(key.channelNumber());
    if (device == nullptr || !c->getRecord(&channel))
        return false;
    return device->isDevicePropertySupported(useRecordSetup ? channel.speakerSetupId() : speakerId, key.propertyName());
}

DataModel::CDevicePropertyRecord referenceCounts(const CController *c, const CRemoteManager::CKey &key, bool &known)
{
    DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_ReferenceCount);
    record.setKey(CRemoteManager::CDevicePropertyKey(key));
    known = c->getRecord(&record);
    return record;
}

bool onChannel(const CRemoteManager::CKey &key, const CRemoteManager::CDeviceChannelKey &channel)
{
    return key.deviceId() == channel.deviceId() && key.channelNumber() == channel.channelNumber();
}

} // namespace

void CRemoteManager::onSpeakerAboutToChange(const CDeviceChannelKey &dcKey, quint16 newSpeakerId, quint16)
{
    if (!dcKey.isValid())
        return;
    QList<CKey> keys;
    for (const auto *index : { &m_directItemsOfProperty, &m_groupItemsOfProperty }) {
        for (auto it = index->cbegin(); it != index->cend(); ++it) {
            if (onChannel(it.key(), dcKey))
                keys << it.key();
        }
    }
    for (const CKey &key : qAsConst(keys)) {
        bool known = false;
        const DataModel::CDevicePropertyRecord counts = referenceCounts(controller(), key, known);
        const int count = known ? counts.monitorCount() : 0;
        if (count <= 0 || supportedWith(controller(), key, newSpeakerId, false))
            continue;
        // Every monitoring of the vanished property goes, whoever holds it.
        const int polling = std::min(counts.pollingActiveCount(), count);
        for (int i = 0; i < polling; ++i)
            controller()->removeFromMonitoring(CDevicePropertyKey(key), RM_GiveBack);
        for (int i = polling; i < count; ++i)
            controller()->removeFromMonitoring(CDevicePropertyKey(key), RM_Unpolled);
    }
}

void CRemoteManager::updateMonitoringOnSpeakerIdChanged(const CDeviceChannelKey &channelKey)
{
    if (m_monitoringOff)
        return;
    QList<CKey> order;
    QHash<CKey, QPair<int, int>> counted; // registrations, of them on views in use
    for (const auto *index : { &m_directItemsOfProperty, &m_groupItemsOfProperty }) {
        for (auto it = index->cbegin(); it != index->cend(); ++it) {
            if (!onChannel(it.key(), channelKey))
                continue;
            CRemoteControlRecord item(DataModel::VM_ParentId);
            item.setUniqueId(QVariant::fromValue(it.value()));
            if (!controller()->getRecord(&item))
                continue;
            bool known = false;
            const DataModel::CDevicePropertyRecord counts = referenceCounts(controller(), it.key(), known);
            if ((known && counts.monitorCount() > 0) || !supportedWith(controller(), it.key(), 0, true))
                continue;
            DataModel::CViewPropertiesRecord view(DataModel::VM_Status);
            view.setUniqueId(QVariant::fromValue(item.viewId()));
            const bool inUse = controller()->getRecord(&view) && view.isInUse();
            if (!counted.contains(it.key()))
                order << it.key();
            QPair<int, int> &n = counted[it.key()];
            ++n.first;
            n.second += inUse ? 1 : 0;
        }
    }
    for (const CKey &key : qAsConst(order)) {
        const QPair<int, int> n = counted.value(key);
        for (int i = 0; i < n.first; ++i)
            controller()->addToMonitoring(CDevicePropertyKey(key), i < n.second ? RM_Polled : RM_Unpolled);
    }
}

void CRemoteManager::onPropertyKeysOfRemoteItemChanged(quint64 itemId)
{
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_Status);
    item.setUniqueId(QVariant::fromValue(itemId));
    if (!controller()->getRecord(&item))
        return;
    monitorItem(itemId, false);
    CRemoteControlRecord keys;
    keys.setUniqueId(item.uniqueId());
    fillRemoteControlRecordPropertyKeys(keys);
    fillRemoteControlRecordPropertyUnitConverters(keys);
    controller()->setRecord(keys.uniqueId(), &keys, nullptr, nullptr, true);
    monitorItem(itemId, true);
    CRemoteControlRecord values;
    values.setUniqueId(item.uniqueId());
    initRemoteItemValue(values);
    if (values.checkValidMembers(DataModel::VM_Value))
        controller()->setRecord(values.uniqueId(), &values, nullptr, nullptr, true);
    controller()->emitDataChanged(DT_RemoteItem, item.uniqueId(), DataModel::VM_Status,
                                  QVariant::fromValue(quint32(item.state())));
    announceBoundItem(itemId, item.targetType(), true);
}

struct CRemoteManager::LoadedPass
{
    // Keys, not their texts: a rig's worth of texts made at once would hold the mode's change.
    QList<CDevicePropertyKey> properties;
    int next = 0;
    bool loaded = false;
    QHash<quint16, bool> fileDevice;
};

void CRemoteManager::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode newMode)
{
    auto pass = std::make_shared<LoadedPass>();
    controller()->listDevicePropertyIds(CDevicePropertyKey(0, -1, QString(), 0xFFFF), pass->properties, false);
    pass->loaded = newMode != AOOM_Online;
    m_loadedPass = pass;
    // Going offline, a rig's worth of properties leaves the event loop its turns (in order
    // with the device reports; a later mode change works it first). Going online the flags
    // are cleared at once, before the devices' initialisation reads them.
    runLoadedPass(pass, pass->loaded);
}

void CRemoteManager::runLoadedPass(const std::shared_ptr<LoadedPass> &pass, bool sliced)
{
    CSlicedWorkQueue &work = controller()->deviceWork();
    // At least one property a call, so that the pass ends also when a flush runs it in a
    // spent turn.
    for (bool first = true; pass->next < pass->properties.size(); first = false) {
        if (sliced && !first && work.turnSpent()) {
            // The keys done go with their slice: a rig's worth freed at once would hold the
            // last one.
            pass->properties.erase(pass->properties.begin(), pass->properties.begin() + pass->next);
            pass->next = 0;
            const QPointer<CRemoteManager> self(this);
            work.queue([self, pass] {
                if (self && self->m_loadedPass == pass)
                    self->runLoadedPass(pass, true);
            });
            return;
        }
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Flags);
        record.setKey(pass->properties.at(pass->next++));
        if (!controller()->getRecord(&record))
            continue;
        const quint16 deviceId = record.constKey().deviceId();
        if (!pass->fileDevice.contains(deviceId)) {
            DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
            device.setUniqueId(QVariant::fromValue(deviceId));
            pass->fileDevice.insert(deviceId, controller()->getRecord(&device) && device.isFileDevice());
        }
        if (pass->fileDevice.value(deviceId) || record.isLoaded() == pass->loaded)
            continue;
        // Whether a value was read is state of the session, not of the project: going online
        // or offline changes nothing that a save would store.
        DataModel::CDevicePropertyRecord change(DataModel::CDevicePropertyRecord::M_Flags);
        change.setFlags(record.flags());
        change.setIsLoaded(pass->loaded);
        change.setProcessModifyProject(false);
        controller()->setRecord(record.uniqueId(), &change, nullptr, nullptr, true);
    }
    m_loadedPass.reset();
    clearRemoteItemStates();
}

void CRemoteManager::clearRemoteItemStates()
{
    QList<quint64> items;
    controller()->listValueRecordIdentifiers(DG_RemoteItem, items);
    for (quint64 id : qAsConst(items)) {
        CRemoteControlRecord item(DataModel::VM_Type | CRemoteControlRecord::VM_TargetType);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || item.isDecorationItem())
            continue;
        CRemoteControlRecord cleared;
        cleared.setUniqueId(item.uniqueId());
        cleared.clearStateOfKeys();
        cleared.setProcessModifyProject(false);
        controller()->setRecord(cleared.uniqueId(), &cleared, nullptr, nullptr, true);
        if (item.targetType() == TT_Group) {
            emit updateGroupItemStateTimeout(id);
            emit updateGroupItemStateNotRead(id, true);
            emit updateGroupItemStateDifferent(id);
        } else if (item.targetType() == TT_DirectAccess) {
            emit updateDirectItemState(id, true);
        }
    }
}

} // namespace P7742::Controller
