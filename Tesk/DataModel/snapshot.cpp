// Snapshot and snapshot-value records and the "Snapshots" and "SnapshotValues" rows.
#include "DataModel/snapshot.h"

#include "DataModel/entryMembers.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/storedKey.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace P7742::DataModel {

namespace {
const char kSnapshotUnit[] = "DataModel/snapshot";
const char kEntryUnit[] = "DataModel/snapshotEntry";
constexpr unsigned long long kSnapshotStored = VM_Name | VM_Comment | VM_Type | VM_DateTime; // 0x81012
constexpr unsigned long long kEntryStored = VM_ParentId | VM_Type | VM_Value | VM_Key;       // 0x1C8000

quint64 s_snapshotCounter = 0;
quint64 s_entryCounter = 0;
} // namespace

// ---- CSnapshotRecord

CSnapshotRecord::CSnapshotRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Snapshot, validMembers, parent)
{
    registerRecordMetaType<CSnapshotRecord>("P7742::DataModel::CSnapshotRecord", "CSnapshotRecord");
}

CSnapshotRecord::CSnapshotRecord(const CSnapshotRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CSnapshotRecord &CSnapshotRecord::operator=(const CSnapshotRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CSnapshotRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CSnapshotRecord::m_comment>(VM_Comment, "m_comment"),
        recordMember<&CSnapshotRecord::m_entryCount>(VM_Count, "m_entryCount"),
        recordMember<&CSnapshotRecord::m_createdOn>(VM_DateTime, "m_createdOn"),
        recordMember<&CSnapshotRecord::m_flags>(VM_Flags, "m_flags"),
        recordMember<&CSnapshotRecord::m_name>(VM_Name, "m_name"),
        recordMember<&CSnapshotRecord::m_type>(VM_Type, "m_type"),
    };
    return {rows, int(std::size(rows))};
}

namespace {
// Record column 1: the name.
constexpr quint64 kNameColumns[] = {0, VM_Name};
} // namespace

unsigned long long CSnapshotRecord::columnValidMember(int column) const
{
    return columnBit(column, kNameColumns, int(std::size(kNameColumns)), kSnapshotUnit);
}

QVariant CSnapshotRecord::columnValue(int column) const
{
    return columnBitValue(column, kNameColumns, int(std::size(kNameColumns)), kSnapshotUnit);
}

// ---- CSnapshotEntryRecord

CSnapshotEntryRecord::CSnapshotEntryRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_SnapshotEntry, validMembers, parent)
{
    registerRecordMetaType<CSnapshotEntryRecord>("P7742::DataModel::CSnapshotEntryRecord", "CSnapshotEntryRecord");
}

CSnapshotEntryRecord::CSnapshotEntryRecord(const CSnapshotEntryRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CSnapshotEntryRecord &CSnapshotEntryRecord::operator=(const CSnapshotEntryRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

void CSnapshotEntryRecord::setTargetKey(const Key &key)
{
    using quorvel::CoreLib::DataTypes::KeyType;
    if (key.type() == KeyType::DeviceProperty || key.type() == KeyType::RemoteItem)
        setMember(m_targetKey, key, VM_Key);
}

void CSnapshotEntryRecord::putTargetKey(const Key &key)
{
    // The codec's conversion of the variant: a fresh key assigned the value.
    Key taken;
    taken = key;
    detail::storeValue(m_targetKey, taken);
}

RecordMemberTable CSnapshotEntryRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CSnapshotEntryRecord::m_snapshotId>(VM_ParentId, "m_snapshotId"),
        recordMember<&CSnapshotEntryRecord::m_targetKey>(VM_Key, "m_targetKey"),
        recordMember<&CSnapshotEntryRecord::m_targetType>(VM_Type, "m_targetType"),
        recordMember<&CSnapshotEntryRecord::m_value>(VM_Value, "m_value"),
    };
    return {rows, int(std::size(rows))};
}

// ---- CSnapshot

CSnapshot::CSnapshot(QObject *parent)
    : RecordEntry(parent)
{ }

void CSnapshot::initNextSnapshotUniqueId(unsigned long long counter)
{
    s_snapshotCounter = counter;
}

void CSnapshot::initNextSnapshotEntryUniqueId(unsigned long long counter)
{
    s_entryCounter = counter;
}

quint64 CSnapshot::nextSnapshotUniqueId()
{
    return ++s_snapshotCounter;
}

quint64 CSnapshot::nextSnapshotEntryUniqueId()
{
    return ++s_entryCounter;
}

void CSnapshot::noteSnapshotUniqueId(quint64 id)
{
    s_snapshotCounter = std::max(s_snapshotCounter, id);
}

void CSnapshot::noteSnapshotEntryUniqueId(quint64 id)
{
    s_entryCounter = std::max(s_entryCounter, id);
}

const EntryTable &CSnapshot::entryTable() const
{
    using E = ADataModelEntry;
    namespace M = EntryMembers;
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0,
         [](const E &e) { return QVariant::fromValue(static_cast<const CSnapshot &>(e).m_uniqueId); }},
        {VM_Name, "'Name' = :Name", ":Name", ":Name", 0, M::value<CSnapshot, VM_Name>},
        {VM_Comment, "'Comment' = :Comment", ":Comment", ":Comment", 0, M::value<CSnapshot, VM_Comment>},
        {VM_Type, "'Type' = :Type", ":Type", ":Type", 0, M::value<CSnapshot, VM_Type>},
        {VM_DateTime, "'CreatedOn' = :CreatedOn", ":CreatedOn", ":CreatedOn", 0, M::text<CSnapshot, VM_DateTime>},
    };
    static const EntryRead reads[] = {
        {VM_Name, 1, M::take<CSnapshot, VM_Name>},
        {VM_Comment, 2, M::take<CSnapshot, VM_Comment>},
        {VM_Type, 3, M::take<CSnapshot, VM_Type>},
        {VM_DateTime, 4, M::takeText<CSnapshot, VM_DateTime>},
    };
    static const EntryLayout current{kUnknownConnectionSerialze,
                                     "SELECT Id,Name,Comment,Type,CreatedOn FROM 'Snapshots' WHERE Id = ?", reads,
                                     int(std::size(reads)), false, kSnapshotStored};
    static const EntryTable snapshots{
        kSnapshotUnit,
        "Snapshots",
        1,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'Snapshots' WHERE Id = ?",
        "UPDATE 'Snapshots' SET ",
        " WHERE Id = %1",
        kSnapshotStored,
        "INSERT INTO 'Snapshots' (Id,Name,Comment,Type,CreatedOn) VALUES (:Id,:Name,:Comment,:Type,:CreatedOn)",
        kSnapshotStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'Snapshots' WHERE Id = :Id",
    };
    return snapshots;
}

// ---- CSnapshotEntry

CSnapshotEntry::CSnapshotEntry(QObject *parent)
    : RecordEntry(parent)
{ }

CSnapshotEntry::CSnapshotEntry(const CSnapshotEntry &other)
    : RecordEntry(other)
{ }

CSnapshotEntry &CSnapshotEntry::operator=(const CSnapshotEntry &other)
{
    m_uniqueId = other.m_uniqueId;
    m_values = other.m_values;
    return *this;
}

bool CSnapshotEntry::isStorableValue(const QVariant &value)
{
    switch (int(value.type())) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

bool CSnapshotEntry::serialize(bool write, unsigned long long members, const QString &connectionName,
                               unsigned long long *done)
{
    if (write && !isStorableValue(value())) {
        qCritical("Value of type %s cannot be stored in %s line %d", value().typeName(), kEntryUnit, __LINE__);
        return false;
    }
    return RecordEntry::serialize(write, members, connectionName, done);
}

const EntryTable &CSnapshotEntry::entryTable() const
{
    using E = ADataModelEntry;
    namespace M = EntryMembers;
    static auto entry = [](const E &e) -> const CSnapshotEntry & { return static_cast<const CSnapshotEntry &>(e); };
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0, [](const E &e) { return QVariant::fromValue(entry(e).m_uniqueId); }},
        {VM_ParentId, "'Snapshot' = :Snapshot", ":Snapshot", ":Snapshot", 0, M::value<CSnapshotEntry, VM_ParentId>},
        {VM_Type, "'SnapshotTargetType' = :SnapshotTargetType", ":SnapshotTargetType", ":SnapshotTargetType", VM_Key,
         M::value<CSnapshotEntry, VM_Type>},
        {VM_Value, "'Value' = :Value", ":Value", ":Value", 0, M::value<CSnapshotEntry, VM_Value>},
        {VM_Key, "'TargetId' = :TargetId", ":TargetId", ":TargetId", VM_Type,
         [](const E &e) { return StoredKey::column(entry(e).targetKey(), StoredKey::TargetId); }},
        {VM_Key, "'TargetChannel' = :TargetChannel", ":TargetChannel", ":TargetChannel", VM_Type,
         [](const E &e) { return StoredKey::column(entry(e).targetKey(), StoredKey::TargetChannel); }},
        {VM_Key, "'TargetProperty' = :TargetProperty", ":TargetProperty", ":TargetProperty", VM_Type,
         [](const E &e) { return StoredKey::column(entry(e).targetKey(), StoredKey::TargetProperty); }},
        {VM_Key, "'TargetRecord' = :TargetRecord", ":TargetRecord", ":TargetRecord", VM_Type,
         [](const E &e) { return StoredKey::column(entry(e).targetKey(), StoredKey::TargetRecord); }},
    };
    // The key's kind follows the row's target type (column 2).
    auto takeKey = [](E &e, const QSqlQuery &q, int i) {
        auto &values = static_cast<CSnapshotEntry &>(e).m_values;
        const auto kind = StoredKey::snapshotKeyKind(q.value(2).toInt());
        values.putTargetKey(StoredKey::fromColumns(kind, q, i));
        return true;
    };
    static const EntryRead reads[] = {
        {VM_ParentId, 1, M::take<CSnapshotEntry, VM_ParentId>},
        {VM_Type, 2, M::take<CSnapshotEntry, VM_Type>},
        {VM_Value, 3, M::take<CSnapshotEntry, VM_Value>},
        {VM_Key, 4, takeKey},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,Snapshot,SnapshotTargetType,Value,TargetId,TargetChannel,TargetProperty,TargetRecord "
        "FROM 'SnapshotValues' WHERE Id = ?",
        reads, int(std::size(reads)), false, kEntryStored};
    static const EntryTable values{
        kEntryUnit,
        "SnapshotValues",
        1,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'SnapshotValues' WHERE Id = ?",
        "UPDATE 'SnapshotValues' SET ",
        " WHERE Id = %1",
        kEntryStored,
        "INSERT INTO 'SnapshotValues' (Id,Snapshot,SnapshotTargetType,Value,TargetId,TargetChannel,TargetProperty,"
        "TargetRecord) VALUES (:Id,:Snapshot,:SnapshotTargetType,:Value,:TargetId,:TargetChannel,:TargetProperty,"
        ":TargetRecord)",
        kEntryStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'SnapshotValues' WHERE Id = :Id",
    };
    return values;
}

bool CSnapshotEntry::serializeNewEntries(const std::vector<std::unique_ptr<CSnapshotEntry>> &entries,
                                         unsigned long long members, const QString &connectionName)
{
    for (const auto &entry : entries) {
        if (!isStorableValue(entry->value())) {
            qCritical("Value of type %s cannot be stored in %s line %d", entry->value().typeName(), kEntryUnit, __LINE__);
            return false;
        }
    }
    return serializeNewRows(entries, members, connectionName);
}

bool CSnapshotEntry::removeDatabaseEntries(const std::vector<std::unique_ptr<CSnapshotEntry>> &entries,
                                           const QString &connectionName)
{
    if (entries.empty())
        return true;
    const QSqlDatabase db = connectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(connectionName, false);
    if (!db.isOpen()) {
        bool removed = true;
        for (const auto &entry : entries)
            removed = entry->removeDatabaseEntry(connectionName) && removed;
        return removed;
    }
    std::vector<quint64> ids;
    ids.reserve(entries.size());
    for (const auto &entry : entries)
        ids.push_back(entry->uniqueId());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // A database about to be thrown away keeps the removal for the case it stays after all.
    if (CRowRemovalDeferral::defer(connectionName, [ids, connectionName] {
            const QSqlDatabase open = QSqlDatabase::database(connectionName, false);
            return open.isOpen() && removeIdsFromDatabase(ids, open, connectionName);
        }))
        return true;
    return removeIdsFromDatabase(ids, db, connectionName);
}

bool CSnapshotEntry::removeIdsFromDatabase(const std::vector<quint64> &ids, const QSqlDatabase &db,
                                           const QString &connectionName)
{
    bool removed = true;
    // A run of consecutive ids (a snapshot's entries mostly are one) goes by one prepared
    // range statement; the ids outside long runs go into the text of a few IN lists.
    constexpr std::size_t kLongRun = 8;
    QStringList scattered;
    auto removeScattered = [&] {
        if (scattered.isEmpty())
            return;
        QSqlQuery remove(db);
        if (!remove.exec(QStringLiteral("DELETE FROM 'SnapshotValues' WHERE Id IN (%1)").arg(scattered.join(QLatin1Char(','))))) {
            reportDbError(remove, kEntryUnit, __LINE__);
            removed = false;
        }
        scattered.clear();
    };
    constexpr int kPerStatement = 500;
    for (std::size_t first = 0; first < ids.size();) {
        std::size_t last = first;
        while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1)
            ++last;
        if (last - first + 1 >= kLongRun) {
            QSqlQuery fresh(db);
            QSqlQuery *range = nullptr;
            bool done = EntryQueries::prepared(db, connectionName,
                                               QStringLiteral("DELETE FROM 'SnapshotValues' WHERE Id BETWEEN ? AND ?"),
                                               fresh, &range);
            if (done) {
                range->addBindValue(qint64(ids[first]));
                range->addBindValue(qint64(ids[last]));
                done = range->exec();
            }
            if (!done) {
                reportDbError(*range, kEntryUnit, __LINE__);
                removed = false;
            }
            EntryQueries::release(range);
        } else {
            for (std::size_t i = first; i <= last; ++i) {
                scattered << QString::number(ids[i]);
                if (scattered.size() == kPerStatement)
                    removeScattered();
            }
        }
        first = last + 1;
    }
    removeScattered();
    return removed;
}

} // namespace P7742::DataModel
