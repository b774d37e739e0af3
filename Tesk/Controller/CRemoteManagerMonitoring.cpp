// Monitoring registrations of remote items: one registration per property an item asked the
// controller to monitor, given back one by one; polling references follow the view's in-use
// state.
#include "Controller/CRemoteManager.h"

#include "Controller/CController.h"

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

} // namespace P7742::Controller
