// Loudspeaker record and the "Cabinets" rows.
#include "DataModel/loudspeaker.h"

#include "DataModel/entryMembers.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace P7742::DataModel {

namespace {
const char kLoudspeakerUnit[] = "DataModel/loudspeaker";
constexpr quint64 VM_PositionIndex = 0x1000000;
constexpr quint64 VM_StackOrderIndex = 0x2000000;
constexpr quint64 VM_LinkedTo = 0x4000000;
constexpr quint64 VM_LinkedFrom = 0x8000000;
// Origin, source group, driving channel, position, stack order, linked-to.
constexpr unsigned long long kLoudspeakerStored = 0x7048080;

const char kCreateCabinets[] =
    "CREATE TABLE IF NOT EXISTS Cabinets(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, SourceGroupId INTEGER, "
    "PositionIndex INTEGER, PositionStackOrderIndex INTEGER, OriginX REAL, OriginY REAL, OriginZ REAL, "
    "DeviceId INTEGER, DeviceChannel INTEGER, LinkedToId INTEGER)";
const char kCreateFlyingFrames[] =
    "CREATE TABLE IF NOT EXISTS CabinetsAndFlyingFrames(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, CabinetId INTEGER)";
} // namespace

// ---- CLoudspeakerRecord

CLoudspeakerRecord::CLoudspeakerRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Loudspeaker, validMembers, parent)
{
    registerRecordMetaType<CLoudspeakerRecord>("P7742::DataModel::CLoudspeakerRecord", "CLoudspeakerRecord");
}

CLoudspeakerRecord::CLoudspeakerRecord(const CLoudspeakerRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
    setStack(other.m_stackedCount, other.m_previousInStack, other.m_nextInStack);
}

CLoudspeakerRecord &CLoudspeakerRecord::operator=(const CLoudspeakerRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    setStack(other.m_stackedCount, other.m_previousInStack, other.m_nextInStack);
    return *this;
}

void CLoudspeakerRecord::setStack(int stackedCount, const LoudspeakerKey &previous, const LoudspeakerKey &next)
{
    m_stackedCount = stackedCount;
    m_previousInStack = previous;
    m_nextInStack = next;
}

bool CLoudspeakerRecord::sameExtraMembers(const ARecord &other) const
{
    const auto &o = static_cast<const CLoudspeakerRecord &>(other);
    return m_stackedCount == o.m_stackedCount && m_previousInStack == o.m_previousInStack
        && m_nextInStack == o.m_nextInStack;
}

bool CLoudspeakerRecord::lessThanPositionIndex(const CLoudspeakerRecord &a, const CLoudspeakerRecord &b)
{
    if (a.m_positionIndex != b.m_positionIndex)
        return a.m_positionIndex < b.m_positionIndex;
    return a.m_stackOrderIndex > b.m_stackOrderIndex;
}

RecordMemberTable CLoudspeakerRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CLoudspeakerRecord::m_linkedCount>(VM_Count, "m_linkedCount"),
        recordMember<&CLoudspeakerRecord::m_origin>(VM_Geometry, "m_origin"),
        recordMember<&CLoudspeakerRecord::m_sourceGroup>(VM_ParentId, "m_sourceGroupKey"),
        recordMember<&CLoudspeakerRecord::m_deviceChannel>(VM_Key, "m_deviceChannelKey"),
        recordMember<&CLoudspeakerRecord::m_positionIndex>(VM_PositionIndex, "m_positionIndex"),
        recordMember<&CLoudspeakerRecord::m_stackOrderIndex>(VM_StackOrderIndex, "m_positionStackOrderIndex"),
        recordMember<&CLoudspeakerRecord::m_linkedTo>(VM_LinkedTo, "m_linkedToLoudspeaker"),
        recordMember<&CLoudspeakerRecord::m_linkedFrom>(VM_LinkedFrom, "m_linkedFromLoudspeakers"),
    };
    return {rows, int(std::size(rows))};
}

// ---- CLoudspeaker

CLoudspeaker::CLoudspeaker(QObject *parent)
    : RecordEntry(parent)
{ }

bool CLoudspeaker::ensureTables(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.tables().contains(QStringLiteral("Cabinets")))
        return true;
    QSqlQuery create(db);
    for (const char *statement : {kCreateCabinets, kCreateFlyingFrames}) {
        if (!create.exec(QString::fromLatin1(statement))) {
            reportDbError(create, kLoudspeakerUnit, __LINE__);
            return false;
        }
    }
    const QString flyingFrames = QStringLiteral("CabinetsAndFlyingFrames");
    writeTableVersions(3, 0, connectionName, nullptr);
    writeTableVersions(1, 0, connectionName, &flyingFrames);
    return true;
}

bool CLoudspeaker::serialize(bool write, unsigned long long members, const QString &connectionName,
                             unsigned long long *done)
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen()) {
        if (write && !ensureTables(connectionName))
            return false;
        // A database without loudspeakers holds none of them.
        if (!write && !db.tables().contains(QStringLiteral("Cabinets")))
            return false;
    }
    return RecordEntry::serialize(write, members, connectionName, done);
}

const EntryTable &CLoudspeaker::entryTable() const
{
    using E = ADataModelEntry;
    using L = CLoudspeaker;
    namespace M = EntryMembers;
    static auto speaker = [](const E &e) -> const CLoudspeakerRecord & { return static_cast<const L &>(e).m_values; };
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0,
         [](const E &e) { return QVariant::fromValue(static_cast<const L &>(e).m_uniqueId); }},
        {VM_ParentId, "'SourceGroupId' = :SourceGroupId", ":SourceGroupId", ":SourceGroupId", 0,
         [](const E &e) { return QVariant::fromValue(speaker(e).sourceGroupKey().sourceGroupId()); }},
        {VM_PositionIndex, "'PositionIndex' = :PositionIndex", ":PositionIndex", ":PositionIndex", 0,
         M::value<L, VM_PositionIndex>},
        {VM_StackOrderIndex, "'PositionStackOrderIndex' = :PositionStackOrderIndex", ":PositionStackOrderIndex",
         ":PositionStackOrderIndex", 0, M::value<L, VM_StackOrderIndex>},
        {VM_Geometry, "'OriginX' = :OriginX", ":OriginX", ":OriginX", 0,
         [](const E &e) { return QVariant(double(speaker(e).origin().x())); }},
        {VM_Geometry, "'OriginY' = :OriginY", ":OriginY", ":OriginY", 0,
         [](const E &e) { return QVariant(double(speaker(e).origin().y())); }},
        {VM_Geometry, "'OriginZ' = :OriginZ", ":OriginZ", ":OriginZ", 0,
         [](const E &e) { return QVariant(double(speaker(e).origin().z())); }},
        {VM_Key, "'DeviceId' = :DeviceId", ":DeviceId", ":DeviceId", 0,
         [](const E &e) { return QVariant(uint(speaker(e).deviceChannelKey().deviceId())); }},
        {VM_Key, "'DeviceChannel' = :DeviceChannel", ":DeviceChannel", ":DeviceChannel", 0,
         [](const E &e) { return QVariant(speaker(e).deviceChannelKey().channelNumber()); }},
        {VM_LinkedTo, "'LinkedToId' = :LinkedToId", ":LinkedToId", ":LinkedToId", 0,
         [](const E &e) { return QVariant::fromValue(speaker(e).linkedToLoudspeaker().loudspeakerId()); }},
    };
    static const EntryRead reads[] = {
        {VM_ParentId, 1, [](E &e, const QSqlQuery &q, int i) {
             auto &v = static_cast<L &>(e).m_values;
             v.memberTable().find(VM_ParentId)->put(v, QVariant::fromValue(quorvel::CoreLib::DataTypes::CKey(
                                                          CLoudspeakerRecord::SourceGroupKey(q.value(i).toULongLong()))));
             return true;
         }},
        {VM_PositionIndex, 2, M::take<L, VM_PositionIndex>},
        {VM_StackOrderIndex, 3, M::take<L, VM_StackOrderIndex>},
        {VM_Geometry, 4, [](E &e, const QSqlQuery &q, int i) {
             auto &v = static_cast<L &>(e).m_values;
             const QVector3D origin(float(q.value(i).toDouble()), float(q.value(i + 1).toDouble()),
                                    float(q.value(i + 2).toDouble()));
             v.memberTable().find(VM_Geometry)->put(v, origin);
             return true;
         }},
        {VM_Key, 7, [](E &e, const QSqlQuery &q, int i) {
             auto &v = static_cast<L &>(e).m_values;
             const CLoudspeakerRecord::DeviceChannelKey key(quint16(q.value(i).toUInt()), q.value(i + 1).toInt());
             v.memberTable().find(VM_Key)->put(v, QVariant::fromValue(quorvel::CoreLib::DataTypes::CKey(key)));
             return true;
         }},
        {VM_LinkedTo, 9, [](E &e, const QSqlQuery &q, int i) {
             auto &v = static_cast<L &>(e).m_values;
             v.memberTable().find(VM_LinkedTo)->put(v, QVariant::fromValue(quorvel::CoreLib::DataTypes::CKey(
                                                          CLoudspeakerRecord::LoudspeakerKey(q.value(i).toULongLong()))));
             return true;
         }},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,SourceGroupId,PositionIndex,PositionStackOrderIndex,OriginX,OriginY,OriginZ,DeviceId,"
        "DeviceChannel,LinkedToId FROM 'Cabinets' WHERE Id = ?",
        reads, int(std::size(reads)), false, kLoudspeakerStored};
    static const EntryTable cabinets{
        kLoudspeakerUnit,
        "Cabinets",
        3,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'Cabinets' WHERE Id = ?",
        "UPDATE 'Cabinets' SET ",
        " WHERE Id = %1",
        kLoudspeakerStored,
        "INSERT INTO 'Cabinets' (Id,SourceGroupId,PositionIndex,PositionStackOrderIndex,OriginX,OriginY,OriginZ,"
        "DeviceId,DeviceChannel,LinkedToId) VALUES (:Id,:SourceGroupId,:PositionIndex,:PositionStackOrderIndex,"
        ":OriginX,:OriginY,:OriginZ,:DeviceId,:DeviceChannel,:LinkedToId)",
        kLoudspeakerStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'Cabinets' WHERE Id = :Id",
    };
    return cabinets;
}

} // namespace P7742::DataModel
