// CRemoteData: the remote-control items and their indexes.
#include "DataModel/remoteData.h"

#include <QSet>

namespace P7742::DataModel {

namespace {
const char kRemoteDataUnit[] = "DataModel/remoteData";
using Key = CRemoteData::Key;
using quorvel::CoreLib::DataTypes::KeyType;
using namespace quorvel::Gui;

bool isDeviceKind(KeyType t)
{
    return t == KeyType::Device || t == KeyType::DeviceChannel || t == KeyType::DeviceProperty;
}

// True when the function key (or property key) k of an item with target type tt and GUI
// target channel matches the search key s; checkTarget also asks for the target type
// that binds the key's kind.
bool keyMatches(const Key &s, const Key &k, TargetType tt, int guiChannel, bool prefix, bool checkTarget)
{
    switch (s.type()) {
    case KeyType::Device:
        return (!checkTarget || tt == TT_DirectAccess) && isDeviceKind(k.type()) && k.deviceId() == s.deviceId();
    case KeyType::DeviceChannel:
        return (!checkTarget || tt == TT_DirectAccess)
               && (k.type() == KeyType::DeviceChannel || k.type() == KeyType::DeviceProperty)
               && k.deviceId() == s.deviceId() && k.channelNumber() == s.channelNumber();
    case KeyType::DeviceProperty:
        return (!checkTarget || tt == TT_DirectAccess) && k.type() == KeyType::DeviceProperty
               && (s.deviceId() == 0 || k.deviceId() == s.deviceId())
               && (k.channelNumber() == s.channelNumber() || s.channelNumber() == guiChannel
                   || s.channelNumber() == -1)
               && (k.recordNumber() == s.recordNumber() || s.recordNumber() == 0xFFFF)
               && (prefix ? k.propertyName().startsWith(s.propertyName()) : k.propertyName() == s.propertyName());
    case KeyType::Group:
        return (!checkTarget || tt == TT_Group)
               && (k.type() == KeyType::Group || k.type() == KeyType::GroupProperty) && k.groupId() == s.groupId();
    case KeyType::GroupProperty:
        return (!checkTarget || tt == TT_Group) && k == s;
    case KeyType::Snapshot:
        return (!checkTarget || tt == TT_Snapshot || tt == TT_SystemSettings) && k.type() == KeyType::Snapshot
               && k.snapshotId() == s.snapshotId();
    case KeyType::View:
        return (!checkTarget || tt == TT_View) && k.type() == KeyType::View && k.viewId() == s.viewId();
    case KeyType::RemoteItem:
        return k.type() == KeyType::RemoteItem && k.remoteItemId() == s.remoteItemId();
    default:
        return false;
    }
}

// Derived bits of a function-key change.
unsigned long long keyChangeBits(const Key &before, const Key &after)
{
    if (before.type() != after.type())
        return CRemoteData::CHANGED_Function | CRemoteData::CHANGED_Target;
    unsigned long long bits = 0;
    if (before.propertyName() != after.propertyName())
        bits |= CRemoteData::CHANGED_Function;
    if (before.deviceId() != after.deviceId() || before.channelNumber() != after.channelNumber()
        || before.recordNumber() != after.recordNumber() || before.groupId() != after.groupId()
        || before.snapshotId() != after.snapshotId() || before.viewId() != after.viewId()
        || before.remoteItemId() != after.remoteItemId())
        bits |= CRemoteData::CHANGED_Target;
    return bits;
}
} // namespace

CRemoteData::CRemoteData(QObject *parent)
    : AModuleData(parent)
{ }

CRemoteData::~CRemoteData()
{
    m_data.clear();
    m_slots.clear();
    m_entries.clear();
    m_snapshots.clear();
    m_items.clear();
}

void CRemoteData::indexItem(quint64 id, const CRemoteControlRecord &values)
{
    m_itemsByView[values.viewId()].insert(id);
    if (!values.uniqueUserName().isEmpty())
        m_itemsByName.insert(values.uniqueUserName(), id);
}

void CRemoteData::unindexItem(quint64 id, const CRemoteControlRecord &values)
{
    unindexItem(id, values.viewId(), values.uniqueUserName());
}

void CRemoteData::unindexItem(quint64 id, quint64 viewId, const QString &uniqueUserName)
{
    // A view's items are a set: an item leaves it without a walk of the view's other items.
    const auto view = m_itemsByView.find(viewId);
    if (view != m_itemsByView.end()) {
        view->remove(id);
        if (view->isEmpty())
            m_itemsByView.erase(view);
    }
    const auto it = m_itemsByName.constFind(uniqueUserName);
    if (it != m_itemsByName.cend() && it.value() == id)
        m_itemsByName.erase(it);
}

bool CRemoteData::addItem(const CRemoteControlRecord &record)
{
    const quint64 id = record.checkValidMembers(VM_UniqueId) ? record.uniqueId().toULongLong() : 0;
    if (id == 0 || m_items.contains(id) || uniqueUserNameUsed(record.uniqueUserName())) {
        logRefusedAdd("remote control", kRemoteDataUnit, __LINE__);
        return false;
    }
    auto item = makeWrittenEntry<CRemoteControlData>(id, record, CRemoteControlRecord::StoredMembers,
                                                     getDbConnectionName());
    if (!item) {
        logRefusedAdd("remote control", kRemoteDataUnit, __LINE__);
        return false;
    }
    indexItem(id, item->values());
    m_items.insert(id, std::move(item));
    return true;
}

bool CRemoteData::addItems(const QList<CRemoteControlRecord> &records, const std::function<void(quint64)> &added)
{
    std::vector<std::unique_ptr<CRemoteControlData>> made;
    made.reserve(std::size_t(records.size()));
    QSet<quint64> ids;
    QSet<QString> names;
    for (const CRemoteControlRecord &record : records) {
        const quint64 id = record.checkValidMembers(VM_UniqueId) ? record.uniqueId().toULongLong() : 0;
        const QString name = record.uniqueUserName();
        if (id == 0 || m_items.contains(id) || ids.contains(id) || uniqueUserNameUsed(name)
            || (!name.isEmpty() && names.contains(name))) {
            logRefusedAdd("remote control", kRemoteDataUnit, __LINE__);
            return false;
        }
        ids.insert(id);
        if (!name.isEmpty())
            names.insert(name);
        auto item = std::make_unique<CRemoteControlData>();
        item->setUniqueId(id);
        item->fillEntry(&record);
        item->setUniqueId(id); // the record's own id bit may name another
        made.push_back(std::move(item));
    }
    if (!CRemoteControlData::serializeNewRows(made, CRemoteControlRecord::StoredMembers, getDbConnectionName())) {
        logRefusedAdd("remote control", kRemoteDataUnit, __LINE__);
        return false;
    }
    for (auto &item : made) {
        const quint64 id = item->uniqueId();
        indexItem(id, item->values());
        m_items.insert(id, std::move(item));
        if (added)
            added(id);
    }
    return true;
}

bool CRemoteData::itemRecord(ARecord *record) const
{
    return m_items.fillRecord(record);
}

unsigned long long CRemoteData::setItemRecord(const QVariant &id, const ARecord *record, bool *changed, bool force)
{
    if (changed)
        *changed = false;
    const auto *r = qobject_cast<const CRemoteControlRecord *>(record);
    CRemoteControlData *item = m_items.find(id.toULongLong());
    if (!r || !item)
        return 0;
    CRemoteControlRecord &values = item->values();
    const Key oldKey = values.functionKey();
    // The view and name indexes change only with the item's view or name (a view's list is
    // searched to take one item out of it).
    const quint64 oldView = values.viewId();
    const QString oldName = values.uniqueUserName();
    unsigned long long mask = values.takeMembersFrom(*r, r->validMembers() & ~(VM_UniqueId | VM_Value));
    // The item holds a value (none yet) for each of its property keys, so that value writes
    // reach the keys it shows; the slots of keys it no longer has go, the others keep their values.
    if (r->checkValidMembers(CRemoteControlRecord::VM_PropertyKeys)) {
        const QList<Key> keys = values.propertyKeys();
        const QHash<Key, QVariant> held = values.values();
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (!keys.contains(it.key()))
                values.removeValue(it.key());
        }
        for (const Key &key : keys) {
            if (!values.values().contains(key))
                values.setValue(key, QVariant());
        }
    }
    QList<Key> changedKeys;
    if (r->checkValidMembers(VM_Value)) {
        const QHash<Key, QVariant> held = values.values();
        const QHash<Key, QVariant> given = r->values();
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            const auto h = held.constFind(it.key());
            if (h != held.cend() && h.value() != it.value()) {
                values.setValue(it.key(), it.value());
                changedKeys.append(it.key());
                mask |= VM_Value;
            }
        }
    }
    item->setChangedValueKeys(changedKeys);
    if (values.viewId() != oldView || values.uniqueUserName() != oldName) {
        unindexItem(item->uniqueId(), oldView, oldName);
        indexItem(item->uniqueId(), values);
    }
    if (mask & VM_Key)
        mask |= keyChangeBits(oldKey, values.functionKey());
    const unsigned long long stored = CRemoteControlRecord::StoredMembers & ~VM_UniqueId;
    const unsigned long long write = force ? stored : (mask & stored);
    if (write)
        item->serialize(true, write, getDbConnectionName());
    if (changed)
        *changed = mask != 0;
    return mask;
}

QList<CRemoteData::Key> CRemoteData::changedValueKeys(quint64 id) const
{
    const CRemoteControlData *item = m_items.find(id);
    return item ? item->changedValueKeys() : QList<Key>();
}

bool CRemoteData::removeItem(quint64 id, bool removeFromDatabase)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    std::unique_ptr<CRemoteControlData> item = m_items.take(id);
    if (!item)
        return false;
    unindexItem(id, item->values());
    if (removeFromDatabase)
        item->removeDatabaseEntry(getDbConnectionName());
    return true;
}

bool CRemoteData::listItemIds(QList<quint64> &ids) const
{
    ids.append(m_items.ids());
    return true;
}

QList<quint64> CRemoteData::listItemIds(quint64 viewId) const
{
    QList<quint64> ids = m_itemsByView.value(viewId).values();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<quint64> CRemoteData::listItemIds(TargetType targetType) const
{
    QList<quint64> ids;
    m_items.forEach([&](quint64 id, const CRemoteControlData *item) {
        if (targetType == TT_None || item->values().targetType() == targetType)
            ids.append(id);
    });
    return ids;
}

bool CRemoteData::itemMatches(const CRemoteControlRecord &item, const Key &key, bool alsoPropertyKeys,
                              bool prefix) const
{
    const int gui = item.targetChannelGui();
    if (keyMatches(key, item.functionKey(), item.targetType(), gui, prefix, true))
        return true;
    if (alsoPropertyKeys)
        for (const Key &k : item.propertyKeys())
            if (keyMatches(key, k, item.targetType(), gui, prefix, false))
                return true;
    return false;
}

QList<quint64> CRemoteData::listItemIds(const Key &key, bool alsoPropertyKeys, RemoteControlType type,
                                        bool prefix) const
{
    QList<quint64> ids;
    m_items.forEach([&](quint64 id, const CRemoteControlData *item) {
        const CRemoteControlRecord &values = item->values();
        if ((type == RCT_Unknown || values.controlType() == type) && itemMatches(values, key, alsoPropertyKeys, prefix))
            ids.append(id);
    });
    return ids;
}

bool CRemoteData::uniqueUserNameUsed(const QString &name) const
{
    return !name.isEmpty() && m_itemsByName.contains(name);
}

} // namespace P7742::DataModel
