// Source-group record and the "SourceGroups" rows.
#include "DataModel/sourceGroup.h"

#include "DataModel/entryMembers.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace P7742::DataModel {

namespace {
const char kSourceGroupUnit[] = "DataModel/sourceGroup";
// Date, switch, name, next, previous, type.
constexpr unsigned long long kSourceGroupStored = 0x87050;
} // namespace

// ---- CSourceGroupRecord

CSourceGroupRecord::CSourceGroupRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_SourceGroup, validMembers, parent)
{
    registerRecordMetaType<CSourceGroupRecord>("P7742::DataModel::CSourceGroupRecord", "CSourceGroupRecord");
}

CSourceGroupRecord::CSourceGroupRecord(const CSourceGroupRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CSourceGroupRecord &CSourceGroupRecord::operator=(const CSourceGroupRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CSourceGroupRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CSourceGroupRecord::m_remarkableChange>(VM_DateTime, "m_remarkableChangeDate"),
        recordMember<&CSourceGroupRecord::m_tarvexEnable>(VM_Flags, "m_tarvexEnable"),
        recordMember<&CSourceGroupRecord::m_name>(VM_Name, "m_name"),
        recordMember<&CSourceGroupRecord::m_next>(VM_NextId, "m_nextSourceGroupId"),
        recordMember<&CSourceGroupRecord::m_previous>(VM_PreviousId, "m_previousSourceGroupId"),
        recordMember<&CSourceGroupRecord::m_type>(VM_Type, "m_type"),
    };
    return {rows, int(std::size(rows))};
}

namespace {
// Record column 1: the name.
constexpr quint64 kSourceGroupNameColumns[] = {0, VM_Name};
} // namespace

unsigned long long CSourceGroupRecord::columnValidMember(int column) const
{
    return columnBit(column, kSourceGroupNameColumns, int(std::size(kSourceGroupNameColumns)), kSourceGroupUnit);
}

QVariant CSourceGroupRecord::columnValue(int column) const
{
    return columnBitValue(column, kSourceGroupNameColumns, int(std::size(kSourceGroupNameColumns)), kSourceGroupUnit);
}

// ---- CSourceGroup

CSourceGroup::CSourceGroup()
    : RecordEntry(nullptr)
{ }

bool CSourceGroup::serialize(bool write, unsigned long long members, const QString &connectionName,
                             unsigned long long *done)
{
    if (!connectionName.isEmpty())
        m_connectionName = connectionName;
    return RecordEntry::serialize(write, members, connectionName, done);
}

bool CSourceGroup::removeFromDatabase()
{
    if (m_uniqueId == 0)
        return false;
    return removeDatabaseEntry(m_connectionName);
}

const EntryTable &CSourceGroup::entryTable() const
{
    using E = ADataModelEntry;
    namespace M = EntryMembers;
    static auto group = [](const E &e) -> const CSourceGroup & { return static_cast<const CSourceGroup &>(e); };
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0, [](const E &e) { return QVariant::fromValue(group(e).m_uniqueId); }},
        {VM_Type, "'Type' = :Type", ":Type", ":Type", 0, M::value<CSourceGroup, VM_Type>},
        {VM_Name, "'Name' = :Name", ":Name", ":Name", 0, M::value<CSourceGroup, VM_Name>},
        {VM_NextId, "'Next' = :Next", ":Next", ":Next", 0, M::value<CSourceGroup, VM_NextId>},
        {VM_PreviousId, "'HasPrevious' = :HasPrevious", ":HasPrevious", ":HasPrevious", 0,
         [](const E &e) { return QVariant(group(e).previousSourceGroupId() != 0); }},
        {VM_Flags, "'TarvexEnable' = :TarvexEnable", ":TarvexEnable", ":TarvexEnable", 0,
         M::value<CSourceGroup, VM_Flags>},
        {VM_DateTime, "'RemarkableChangeDate' = :RemarkableChangeDate", ":RemarkableChangeDate",
         ":RemarkableChangeDate", 0, [](const E &e) {
             const QDateTime date = group(e).remarkableChangeDateUTC();
             return date.isValid() ? QVariant(date.toMSecsSinceEpoch()) : QVariant();
         }},
    };
    // The previous group is the row whose Next is this group, when the row says it has one.
    auto takePrevious = [](E &e, const QSqlQuery &q, int i) {
        auto &g = static_cast<CSourceGroup &>(e);
        quint64 previous = 0;
        if (q.value(i).toBool()) {
            QSqlQuery find(QSqlDatabase::database(g.m_connectionName, false));
            find.prepare(QStringLiteral("SELECT Id FROM 'SourceGroups' WHERE Next = ?"));
            find.addBindValue(QVariant::fromValue(g.m_uniqueId));
            if (!find.exec()) {
                reportDbError(find, kSourceGroupUnit, __LINE__);
                return false;
            }
            if (find.next())
                previous = find.value(0).toULongLong();
        }
        g.m_values.memberTable().find(VM_PreviousId)->put(g.m_values, QVariant::fromValue(previous));
        return true;
    };
    auto takeDate = [](E &e, const QSqlQuery &q, int i) {
        auto &g = static_cast<CSourceGroup &>(e);
        const QVariant ms = q.value(i);
        const QDateTime date = ms.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::UTC);
        g.m_values.memberTable().find(VM_DateTime)->put(g.m_values, date);
        return true;
    };
    static const EntryRead reads[] = {
        {VM_Type, 1, M::take<CSourceGroup, VM_Type>},
        {VM_Name, 2, M::take<CSourceGroup, VM_Name>},
        {VM_NextId, 3, M::take<CSourceGroup, VM_NextId>},
        {VM_PreviousId, 4, takePrevious},
        {VM_Flags, 5, M::take<CSourceGroup, VM_Flags>},
        {VM_DateTime, 6, takeDate},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,Type,Name,Next,HasPrevious,TarvexEnable,RemarkableChangeDate FROM 'SourceGroups' WHERE Id = ?",
        reads, int(std::size(reads)), false, kSourceGroupStored};
    static const EntryTable groups{
        kSourceGroupUnit,
        "SourceGroups",
        2,
        3,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'SourceGroups' WHERE Id = ?",
        "UPDATE 'SourceGroups' SET ",
        " WHERE Id = %1",
        kSourceGroupStored,
        "INSERT INTO 'SourceGroups' (Id,Type,Name,Next,HasPrevious,TarvexEnable,RemarkableChangeDate) "
        "VALUES (:Id,:Type,:Name,:Next,:HasPrevious,:TarvexEnable,:RemarkableChangeDate)",
        kSourceGroupStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE from 'SourceGroups' WHERE Id = :Id",
    };
    return groups;
}

} // namespace P7742::DataModel
