#pragma once

#include <memory>
#include <vector>

// Snapshot and snapshot-value records and their stored rows.

#include "DataModel/record.h"
#include "DataModel/recordEntry.h"

#include "dataTypes/CKey.h"

#include <QFlags>

class QSqlDatabase;

namespace P7742::DataModel {

// Value record of one snapshot (RecordType 12); the unique id is the snapshot id.
class CSnapshotRecord : public ARecord
{
    Q_OBJECT

public:
    enum SnapshotType : int { ST_ControlSettings = 0, ST_SystemSettings = 1 };
    enum SnapshotFlag : int { SF_Conflicted = 0x1 };
    Q_DECLARE_FLAGS(SnapshotFlags, SnapshotFlag)

    explicit CSnapshotRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CSnapshotRecord(const CSnapshotRecord &other);
    CSnapshotRecord &operator=(const CSnapshotRecord &other);

    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { setMember(m_comment, comment, VM_Comment); }
    int snapshotEntryCount() const { return m_entryCount; }
    void setSnapshotEntryCount(int count) { setMember(m_entryCount, count, VM_Count); }
    QDateTime createdOnUTC() const { return m_createdOn; }
    void setCreatedOnUTC(const QDateTime &time) { setMember(m_createdOn, time.toUTC(), VM_DateTime); }
    void setCreatedOnToNow() { setCreatedOnUTC(QDateTime::currentDateTimeUtc()); }
    SnapshotFlags flags() const { return m_flags; }
    void setFlags(SnapshotFlags flags) { setMember(m_flags, flags, VM_Flags); }
    QString name() const { return m_name; }
    void setName(const QString &name) { setMember(m_name, name, VM_Name); }
    SnapshotType snapshotType() const { return m_type; }
    void setSnapshotType(SnapshotType type) { setMember(m_type, type, VM_Type); }

    // Column 1: the name.
    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;

    RecordMemberTable memberTable() const override;

private:
    QString m_comment;
    int m_entryCount = 0;
    QDateTime m_createdOn;
    SnapshotFlags m_flags;
    QString m_name;
    SnapshotType m_type = ST_ControlSettings;
};

// Value record of one snapshot value (RecordType 13).
class CSnapshotEntryRecord : public ARecord
{
    Q_OBJECT

public:
    using Key = quorvel::CoreLib::DataTypes::CKey;
    enum SnapshotTargetType : int { STT_DeviceProperty = 0, STT_RemoteItem = 1 };

    explicit CSnapshotEntryRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CSnapshotEntryRecord(const CSnapshotEntryRecord &other);
    CSnapshotEntryRecord &operator=(const CSnapshotEntryRecord &other);

    quint64 snapshotUniqueId() const { return m_snapshotId; }
    void setSnapshotUniqueId(quint64 id) { setMember(m_snapshotId, id, VM_ParentId); }
    Key targetKey() const { return m_targetKey; }
    // Takes device-property and remote-item keys; other kinds are ignored.
    void setTargetKey(const Key &key);
    // Stores a key read from a row as the member table's row stores a key variant (any kind,
    // the member not marked), without the variant.
    void putTargetKey(const Key &key);
    SnapshotTargetType snapshotTargetType() const { return m_targetType; }
    void setSnapshotTargetType(SnapshotTargetType type) { setMember(m_targetType, type, VM_Type); }
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { setMember(m_value, value, VM_Value); }

    RecordMemberTable memberTable() const override;

private:
    quint64 m_snapshotId = 0;
    Key m_targetKey;
    SnapshotTargetType m_targetType = STT_DeviceProperty;
    QVariant m_value;
};

// Stored snapshot: one row of table "Snapshots". Entry count and flags are held in memory.
class CSnapshot : public RecordEntry<CSnapshotRecord, 0x81056>
{
    Q_OBJECT

public:
    explicit CSnapshot(QObject *parent = nullptr);

    // Class-wide counters of snapshot and snapshot-value ids: the next id is counter + 1.
    // Setting the id of a stored snapshot or value raises its counter to at least that id.
    static void initNextSnapshotUniqueId(unsigned long long counter);
    static void initNextSnapshotEntryUniqueId(unsigned long long counter);
    static quint64 nextSnapshotUniqueId();
    static quint64 nextSnapshotEntryUniqueId();
    static void noteSnapshotUniqueId(quint64 id);
    static void noteSnapshotEntryUniqueId(quint64 id);

protected:
    const EntryTable &entryTable() const override;
    void uniqueIdSet(quint64 id) override { noteSnapshotUniqueId(id); }
};

// Stored snapshot value: one row of table "SnapshotValues".
class CSnapshotEntry : public RecordEntry<CSnapshotEntryRecord, 0x1C8000>
{
    Q_OBJECT

public:
    using Key = CSnapshotEntryRecord::Key;

    explicit CSnapshotEntry(QObject *parent = nullptr);
    CSnapshotEntry(const CSnapshotEntry &other);
    CSnapshotEntry &operator=(const CSnapshotEntry &other);

    quint64 snapshotUniqueId() const { return m_values.snapshotUniqueId(); }
    void setSnapshotUniqueId(quint64 id) { m_values.setSnapshotUniqueId(id); }
    Key targetKey() const { return m_values.targetKey(); }
    void setTargetKey(const Key &key) { m_values.setTargetKey(key); }
    CSnapshotEntryRecord::SnapshotTargetType snapshotTargetType() const { return m_values.snapshotTargetType(); }
    void setSnapshotTargetType(CSnapshotEntryRecord::SnapshotTargetType type) { m_values.setSnapshotTargetType(type); }
    QVariant value() const { return m_values.value(); }
    void setValue(const QVariant &value) { m_values.setValue(value); }

    // Numbers, texts and byte arrays are stored as they are; nothing else.
    static bool isStorableValue(const QVariant &value);

    // A value of another type is refused on writing.
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;

    // Writes the rows of new entries, many per statement, as serialize(true, members, ...)
    // of each would; a value that cannot be stored refuses them all before anything is written.
    static bool serializeNewEntries(const std::vector<std::unique_ptr<CSnapshotEntry>> &entries,
                                    unsigned long long members, const QString &connectionName);
    // Removes the rows of these entries, a few hundred per statement; false when one fails
    // (reported). On a connection that is not open, each entry's removal warns as its own.
    static bool removeDatabaseEntries(const std::vector<std::unique_ptr<CSnapshotEntry>> &entries,
                                      const QString &connectionName);

protected:
    const EntryTable &entryTable() const override;
    void uniqueIdSet(quint64 id) override { CSnapshot::noteSnapshotEntryUniqueId(id); }

private:
    // The rows of these ids (sorted, each once) removed from the open db.
    static bool removeIdsFromDatabase(const std::vector<quint64> &ids, const QSqlDatabase &db,
                                      const QString &connectionName);
};

} // namespace P7742::DataModel

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::DataModel::CSnapshotRecord::SnapshotFlags)
Q_DECLARE_METATYPE(P7742::DataModel::CSnapshotRecord)
Q_DECLARE_METATYPE(P7742::DataModel::CSnapshotEntryRecord)
