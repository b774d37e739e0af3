#pragma once

// CRemoteData: the remote-control items, snapshots with their entries, Tarvex slots and
// Tarvex data of a project.

#include "DataModel/moduleData.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/tarvex.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace P7742::DataModel {

class CRemoteData : public AModuleData
{
    Q_OBJECT

public:
    using Key = quorvel::CoreLib::DataTypes::CKey;
    using TargetType = quorvel::Gui::TargetType;
    using RemoteControlType = quorvel::Gui::RemoteControlType;

    // Derived change bits of an item's function key.
    static constexpr unsigned long long CHANGED_Function = 0x1000000000000;
    static constexpr unsigned long long CHANGED_Target = 0x2000000000000;

    explicit CRemoteData(QObject *parent = nullptr);
    ~CRemoteData() override;

    // ---- items (ids come from the GUI library's counter; id 0 is refused)
    bool addItem(const CRemoteControlRecord &record);
    // Adds the items as addItem would each, all or none, their rows written many per
    // statement; added(id) runs after each item joined the set, before the next one joins.
    bool addItems(const QList<CRemoteControlRecord> &records, const std::function<void(quint64)> &added);
    bool itemRecord(ARecord *record) const;
    // Flags and state replace, the state-of-keys map replaces, values merge for the keys
    // the item holds. Writes the changed stored members, or all of them with force.
    // Returns the changed members plus the derived function and target bits.
    // The changed value keys are remembered until the item's next write (changedValueKeys).
    unsigned long long setItemRecord(const QVariant &id, const ARecord *record, bool *changed, bool force);
    // The value keys the item's last write changed; empty for an unknown item.
    QList<Key> changedValueKeys(quint64 id) const;
    bool removeItem(quint64 id, bool removeFromDatabase);
    bool listItemIds(QList<quint64> &ids) const;
    QList<quint64> listItemIds(quint64 viewId) const;
    // -1: every item.
    QList<quint64> listItemIds(TargetType targetType) const;
    // Items of type (0: any) whose function key (with alsoPropertyKeys: or a property key)
    // matches key; prefix matches property names by their beginning.
    QList<quint64> listItemIds(const Key &key, bool alsoPropertyKeys, RemoteControlType type, bool prefix) const;
    int itemCount() const { return m_items.size(); }
    int itemCount(quint64 viewId) const { return m_itemsByView.value(viewId).size(); }
    bool containsItem(quint64 id) const { return m_items.contains(id); }
    // False for an empty name.
    bool uniqueUserNameUsed(const QString &name) const;

    // ---- snapshots and their entries (ids from the class-wide counters)
    quint64 addSnapshot(const CSnapshotRecord &record);
    quint64 addSnapshotEntry(const CSnapshotEntryRecord &record);
    // Adds the entries in list order as addSnapshotEntry would, their rows written many per
    // statement: the ids, or none (nothing added) when one is refused or a row not written.
    QList<quint64> addSnapshotEntries(const QList<CSnapshotEntryRecord> &records);
    // The same for entries already made (a file's read): each is taken as it is, an entry
    // of id 0 given the next id, and kept as the set's own; none is kept when one is refused.
    QList<quint64> addSnapshotEntries(std::vector<std::unique_ptr<CSnapshotEntry>> entries);
    bool snapshotRecord(ARecord *record) const;
    bool snapshotEntryRecord(ARecord *record) const;
    unsigned long long setSnapshotRecord(const QVariant &id, const ARecord *record, bool *changed);
    unsigned long long setSnapshotEntryRecord(const QVariant &id, const ARecord *record, bool *changed, bool force);
    bool listSnapshotIds(QList<quint64> &ids) const;
    bool snapshotUniqueIds(QList<quint64> &ids) const { return listSnapshotIds(ids); }
    bool snapshotEntryUniqueIds(QList<quint64> &ids) const;
    // Key types 0 (all), 1, 2, 4 (device-property entries), 8 (item entries), 11 (snapshot).
    QList<quint64> listSnapshotEntryIds(const Key &key) const;
    int snapshotCount() const { return m_snapshots.size(); }
    // Removes the entries first.
    bool removeSnapshot(quint64 id);
    bool removeSnapshotEntry(quint64 id);

    // ---- Tarvex slots and data
    quint64 addTarvexSlot(const CTarvexSlotRecord &record);
    quint64 addTarvexData(const CTarvexDataRecord &record);
    bool tarvexSlotRecord(ARecord *record) const;
    bool tarvexDataRecord(ARecord *record) const;
    unsigned long long setTarvexSlotRecord(const QVariant &id, const ARecord *record, bool *changed);
    unsigned long long setTarvexDataRecord(const QVariant &id, const ARecord *record, bool *changed);
    // The slots of a source group, all slots for 0.
    bool listTarvexSlotIds(QList<quint64> &ids, quint64 sourceGroupId) const;
    quint64 tarvexSlot(quint64 sourceGroupId, int slotNumber) const;
    // By the key's slot and loudspeaker ids (each 0: any); slotNumber -1: any.
    bool listTarvexDataIds(QList<quint64> &ids, const quorvel::CoreLib::DataTypes::CTarvexDataKey &key,
                           int slotNumber) const;
    bool removeTarvexSlot(quint64 id);
    bool removeTarvexData(quint64 id);

private:
    // One entry of a batch checked as addSnapshotEntry checks a record of id givenId (0: the
    // next id) and given its id, which joins ids; false (logged) refuses the batch. taken
    // holds ids once they come out of rising order.
    bool admitSnapshotEntry(CSnapshotEntry &entry, quint64 givenId, QList<quint64> &ids, QSet<quint64> &taken) const;
    // Writes the admitted entries' rows and keeps them: their ids, or none when a row is refused.
    QList<quint64> storeSnapshotEntries(std::vector<std::unique_ptr<CSnapshotEntry>> &entries, const QList<quint64> &ids);

    void indexItem(quint64 id, const CRemoteControlRecord &values);
    void unindexItem(quint64 id, const CRemoteControlRecord &values);
    void unindexItem(quint64 id, quint64 viewId, const QString &uniqueUserName);
    bool itemMatches(const CRemoteControlRecord &item, const Key &key, bool alsoPropertyKeys, bool prefix) const;

    EntryIndex<CRemoteControlData> m_items;
    QHash<quint64, QSet<quint64>> m_itemsByView;
    QHash<QString, quint64> m_itemsByName;
    EntryIndex<CSnapshot> m_snapshots;
    EntryIndex<CSnapshotEntry> m_entries;
    QMultiHash<quint64, quint64> m_entriesBySnapshot;
    EntryIndex<CTarvexSlot> m_slots;
    EntryIndex<CTarvexDataEntry> m_data;
};

} // namespace P7742::DataModel
