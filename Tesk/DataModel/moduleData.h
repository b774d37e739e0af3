#pragma once

// AModuleData: base of the containers of a project's data set, the owning index they keep
// their entries in, and their common write step.

#include "DataModel/record.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

namespace P7742::DataModel {

// A container of one area of the project. It reads the working database's connection name
// from its parent (the data set's property "dbConnectionName") whenever it writes.
class AModuleData : public QObject
{
    Q_OBJECT

public:
    explicit AModuleData(QObject *parent = nullptr);
    ~AModuleData() override;

    // The parent's property "dbConnectionName" as text; empty without a parent or property.
    QString getDbConnectionName() const;

protected:
    // The autoincrement sequence value of table in the working database. False when the
    // connection is unnamed or closed or the query fails (the error is dropped); hasRow
    // tells whether the table has a sequence row.
    bool sequenceValue(const char *table, quint64 *value, bool *hasRow) const;
    // The larger of the table's sequence value and largestHeld, plus 1.
    quint64 nextFreeId(const char *table, quint64 largestHeld) const;
    // The id a new slot, data set or loudspeaker takes: the record's own (bit 0x1, not 0);
    // with the bit and id 0 none (0) when zeroRefused, else the next free id of table.
    quint64 idForRecord(const ARecord &record, const char *table, quint64 largestHeld, bool zeroRefused) const;
    // Logs the refusal of a new object of kind ("remote control", "snapshot", ...).
    static void logRefusedAdd(const char *kind, const char *unit, int line);
    // Logs the refusal of id 0 on removal; always false.
    static bool refuseRemovalOfIdZero();
};

// Never created; the data set keeps a place for it.
class CMeasuringData : public AModuleData
{
    Q_OBJECT

public:
    using AModuleData::AModuleData;
};

// Entries owned by id, iterated in ascending id order.
template<typename Entry> class EntryIndex
{
public:
    Entry *find(quint64 id) const
    {
        const auto it = m_entries.find(id);
        return it == m_entries.end() ? nullptr : it->second.get();
    }
    bool contains(quint64 id) const { return m_entries.count(id) != 0; }
    int size() const { return int(m_entries.size()); }
    Entry *insert(quint64 id, std::unique_ptr<Entry> entry)
    {
        Entry *raw = entry.get();
        m_entries[id] = std::move(entry);
        return raw;
    }
    std::unique_ptr<Entry> take(quint64 id)
    {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            return nullptr;
        std::unique_ptr<Entry> entry = std::move(it->second);
        m_entries.erase(it);
        return entry;
    }
    // Fills record from the entry of its unique id; false for a null record, an id that is
    // not a number or no such entry.
    bool fillRecord(ARecord *record) const
    {
        bool ok = false;
        const quint64 id = record ? record->uniqueId().toULongLong(&ok) : 0;
        const Entry *entry = ok ? find(id) : nullptr;
        return entry && entry->fillRecord(record);
    }
    // Takes the entry out and deletes its row; false when there is none.
    bool removeWithRow(quint64 id, const QString &connectionName)
    {
        std::unique_ptr<Entry> entry = take(id);
        if (!entry)
            return false;
        entry->removeDatabaseEntry(connectionName);
        return true;
    }
    void clear() { m_entries.clear(); }
    quint64 largestId() const { return m_entries.empty() ? 0 : m_entries.rbegin()->first; }
    QList<quint64> ids() const
    {
        QList<quint64> list;
        for (const auto &e : m_entries)
            list.append(e.first);
        return list;
    }
    // Calls f(id, entry) for every entry in id order.
    template<typename F> void forEach(F &&f) const
    {
        for (const auto &e : m_entries)
            f(e.first, e.second.get());
    }

private:
    std::map<quint64, std::unique_ptr<Entry>> m_entries;
};

// A new entry of record under id, written with members; null when the write fails.
template<typename Entry>
std::unique_ptr<Entry> makeWrittenEntry(quint64 id, const ARecord &record, unsigned long long members,
                                        const QString &connectionName)
{
    auto entry = std::make_unique<Entry>();
    entry->setUniqueId(id);
    entry->fillEntry(&record);
    entry->setUniqueId(id); // the record's own id bit may name another
    if (!entry->serialize(true, members, connectionName))
        return nullptr;
    return entry;
}

// The common write step of a set operation: applies record to entry (the entry keeps its
// id), reports a change through changed, and writes the changed members of storedMembers
// (all of them with force). Returns the changed members; 0 without an entry.
template<typename Entry>
unsigned long long applyAndWrite(Entry *entry, const ARecord *record, bool *changed,
                                 unsigned long long storedMembers, const QString &connectionName, bool force = false)
{
    if (changed)
        *changed = false;
    if (!entry)
        return 0;
    const quint64 id = entry->uniqueId();
    unsigned long long mask = entry->fillEntry(record);
    if (entry->uniqueId() != id) {
        entry->setUniqueId(id);
        mask &= ~0x1ull;
    }
    if (mask && changed)
        *changed = true;
    const unsigned long long write = force ? storedMembers : (mask & storedMembers);
    if (write)
        entry->serialize(true, write, connectionName);
    return mask;
}

} // namespace P7742::DataModel
