#pragma once

// RecordEntry: an entry whose row holds the members of one record class under a 64-bit
// unique id, described by one EntryTable.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/record.h"

#include <memory>
#include <vector>

namespace P7742::DataModel {

// Record is the record class; Members are the record's members the entry takes and gives
// (stored ones and the ones held in memory only). A concrete entry gives its table.
template<typename Record, unsigned long long Members> class RecordEntry : public ADataModelEntry
{
public:
    explicit RecordEntry(QObject *parent = nullptr)
        : ADataModelEntry(parent)
    { }

    quint64 uniqueId() const { return m_uniqueId; }
    void setUniqueId(quint64 id)
    {
        m_uniqueId = id;
        uniqueIdSet(id);
    }

    // Takes the unique id when given and different, and the members of Members that differ.
    unsigned long long fillEntry(const ARecord *record) override
    {
        const auto *r = qobject_cast<const Record *>(record);
        if (!r)
            return 0;
        const unsigned long long given = r->validMembers();
        unsigned long long changed = 0;
        if ((given & VM_UniqueId) && r->uniqueId().toULongLong() != m_uniqueId) {
            setUniqueId(r->uniqueId().toULongLong());
            changed |= VM_UniqueId;
        }
        return changed | m_values.takeMembersFrom(*r, given & Members);
    }
    bool fillRecord(ARecord *record) const override
    {
        auto *r = qobject_cast<Record *>(record);
        if (!r)
            return false;
        const unsigned long long asked = r->validMembers();
        if (asked & VM_UniqueId)
            r->setUniqueId(QVariant::fromValue(m_uniqueId));
        r->copyMembersFrom(m_values, asked & Members);
        return true;
    }
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override
    {
        return serializeRow(entryTable(), write, members, connectionName, done);
    }
    QString tableName() const override { return QString::fromLatin1(entryTable().table); }
    VersionPair tableVersion() const override { return VersionPair(entryTable().major, entryTable().minor); }
    bool removeDatabaseEntry(const QString &connectionName) { return removeRow(entryTable(), connectionName); }
    // Every entry of this kind stored in the connection, in id order, read as serialize
    // (false, members, ...) of its id would read it (readAllRows), each a fresh Entry handed
    // to each (false ends the read, failed). False when the read is refused or fails.
    template<typename Entry>
    static bool readAll(unsigned long long members, const QString &connectionName,
                        const std::function<bool(Entry &)> &each)
    {
        return readAllEntries<Entry>(members, connectionName,
                                     [&each](std::unique_ptr<Entry> &row) { return each(*row); });
    }
    // As readAll, but each may keep the entry it is handed by moving it out of the pointer.
    template<typename Entry>
    static bool readAllEntries(unsigned long long members, const QString &connectionName,
                               const std::function<bool(std::unique_ptr<Entry> &)> &each)
    {
        Entry reader;
        RecordEntry &base = reader;
        // A fresh entry per row: a reused one would keep the previous row's key kind.
        std::unique_ptr<Entry> row;
        return base.readAllRows(
            base.entryTable(), members, connectionName,
            [&row](quint64 id) {
                row = std::make_unique<Entry>();
                row->setUniqueId(id);
                return row.get();
            },
            [&row, &each](ADataModelEntry *) { return each(row); });
    }
    // Writes the rows of new entries of this kind as serialize(true, members, ...) of each
    // would, many rows per statement (insertRows).
    template<typename Entry>
    static bool serializeNewRows(const std::vector<std::unique_ptr<Entry>> &entries, unsigned long long members,
                                 const QString &connectionName)
    {
        if (entries.empty())
            return true;
        std::vector<ADataModelEntry *> rows;
        rows.reserve(entries.size());
        for (const auto &entry : entries)
            rows.push_back(entry.get());
        const RecordEntry &first = *entries.front();
        return insertRows(first.entryTable(), rows, members, connectionName);
    }

    // The entry's members, whatever was stored of them.
    Record &values() { return m_values; }
    const Record &values() const { return m_values; }

protected:
    virtual const EntryTable &entryTable() const = 0;
    // After the unique id changed.
    virtual void uniqueIdSet(quint64) { }
    quint64 rowId() const override { return m_uniqueId; }

    quint64 m_uniqueId = 0;
    Record m_values;
};

} // namespace P7742::DataModel
