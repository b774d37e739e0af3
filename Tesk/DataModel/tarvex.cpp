// Tarvex slot and data records and the "TarvexSlots" and "TarvexData" rows.
#include "DataModel/tarvex.h"

#include "DataModel/entryMembers.h"

#include "dataTypes/CTarvexData.h"

#include <QSqlQuery>

#include <cstring>

namespace P7742::DataModel {

namespace {
const char kSlotUnit[] = "DataModel/tarvexSlot";
const char kDataUnit[] = "DataModel/tarvexData";
constexpr quint64 VM_SessionId = 0x1000000;
constexpr quint64 VM_SlotNumber = 0x2000000;
constexpr quint64 VM_LoudspeakerId = 0x1000000;
// Comment, date, flags, name, source group, session id, slot number.
constexpr unsigned long long kSlotStored = 0x3009052;
// Data, slot, loudspeaker.
constexpr unsigned long long kDataStored = 0x1008020;

using quorvel::CoreLib::DataTypes::CTarvexData;
} // namespace

// ---- CTarvexSlotRecord

CTarvexSlotRecord::CTarvexSlotRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_TarvexSlot, validMembers, parent)
{
    registerRecordMetaType<CTarvexSlotRecord>("P7742::DataModel::CTarvexSlotRecord", "CTarvexSlotRecord");
}

CTarvexSlotRecord::CTarvexSlotRecord(const CTarvexSlotRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CTarvexSlotRecord &CTarvexSlotRecord::operator=(const CTarvexSlotRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CTarvexSlotRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CTarvexSlotRecord::m_comment>(VM_Comment, "m_comment"),
        recordMember<&CTarvexSlotRecord::m_createdOn>(VM_DateTime, "m_createdOn"),
        recordMember<&CTarvexSlotRecord::m_flags>(VM_Flags, "m_flags"),
        recordMember<&CTarvexSlotRecord::m_name>(VM_Name, "m_name"),
        recordMember<&CTarvexSlotRecord::m_sourceGroupId>(VM_ParentId, "m_sourceGroupId"),
        recordMember<&CTarvexSlotRecord::m_sessionId>(VM_SessionId, "m_sessionId"),
        recordMember<&CTarvexSlotRecord::m_slotNumber>(VM_SlotNumber, "m_slotNumber"),
    };
    return {rows, int(std::size(rows))};
}

namespace {
// Record columns of the slot table: 1 comment, 2 creation time, 3 slot number, 4 name.
constexpr quint64 kSlotColumns[] = {0, VM_Comment, VM_DateTime, VM_SlotNumber, VM_Name};
} // namespace

unsigned long long CTarvexSlotRecord::columnValidMember(int column) const
{
    return columnBit(column, kSlotColumns, int(std::size(kSlotColumns)), kSlotUnit);
}

QVariant CTarvexSlotRecord::columnValue(int column) const
{
    return columnBitValue(column, kSlotColumns, int(std::size(kSlotColumns)), kSlotUnit);
}

// ---- CTarvexDataRecord

CTarvexDataRecord::CTarvexDataRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_TarvexData, validMembers, parent)
{
    registerRecordMetaType<CTarvexDataRecord>("P7742::DataModel::CTarvexDataRecord", "CTarvexDataRecord");
}

CTarvexDataRecord::CTarvexDataRecord(const CTarvexDataRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CTarvexDataRecord &CTarvexDataRecord::operator=(const CTarvexDataRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CTarvexDataRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CTarvexDataRecord::m_data>(VM_Data, "m_data"),
        recordMember<&CTarvexDataRecord::m_slotId>(VM_ParentId, "m_slotId"),
        recordMember<&CTarvexDataRecord::m_deviceChannel>(VM_Key, "m_deviceChannelKey"),
        recordMember<&CTarvexDataRecord::m_loudspeakerId>(VM_LoudspeakerId, "m_loudspeakerId"),
        recordMember<&CTarvexDataRecord::m_slotNumber>(VM_SlotNumber, "m_slotNumber"),
    };
    return {rows, int(std::size(rows))};
}

quorvel::CoreLib::DataTypes::CTarvexDataKey CTarvexDataRecord::tarvexDataKey() const
{
    return quorvel::CoreLib::DataTypes::CTarvexDataKey(m_slotId, m_loudspeakerId);
}

namespace {
// The blob's header through the length-aware reader; false for no data or a refused blob.
bool readHeader(const CTarvexDataRecord &record, const QByteArray &blob, CTarvexData &data)
{
    if (!record.checkValidMembers(VM_Data) || blob.isEmpty())
        return false;
    return data.fromBlob(blob);
}

// A zero-terminated UTF-8 text of at most length bytes.
QString headerText(const char *bytes, std::size_t length)
{
    return QString::fromUtf8(bytes, int(qstrnlen(bytes, uint(length))));
}
} // namespace

QString CTarvexDataRecord::tarvexDataSessionIdHex() const
{
    CTarvexData data;
    if (!readHeader(*this, m_data, data))
        return QString();
    unsigned char id[CTarvexData::sessionIdSize()] = {};
    if (!data.sessionID(id))
        return QString();
    const QByteArray bytes(reinterpret_cast<const char *>(id), int(sizeof id));
    if (bytes.count('\0') == bytes.size())
        return QLatin1String("");
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString CTarvexDataRecord::tarvexDataName() const
{
    CTarvexData data;
    if (!readHeader(*this, m_data, data))
        return QString();
    char name[CTarvexData::nameLength() + 1] = {};
    if (!data.name(name))
        return QString();
    return headerText(name, CTarvexData::nameLength());
}

QString CTarvexDataRecord::tarvexDataComment() const
{
    CTarvexData data;
    if (!readHeader(*this, m_data, data))
        return QString();
    char comment[CTarvexData::commentLength() + 1] = {};
    if (!data.comment(comment))
        return QString();
    return headerText(comment, CTarvexData::commentLength());
}

// ---- CTarvexSlot

CTarvexSlot::CTarvexSlot(QObject *parent)
    : RecordEntry(parent)
{ }

bool CTarvexSlot::validateTVDataTable(const QString &connectionName)
{
    static const struct
    {
        const char *table;
        int major;
    } supported[] = {
        {"TarvexData", 1}, {"Cabinets", 3}, {"CabinetsAndFlyingFrames", 1}, {"DeviceChannels", 1}, {"Devices", 1},
    };
    for (const auto &t : supported) {
        const QString name = QString::fromLatin1(t.table);
        if (readTableVersions(connectionName, &name).first > t.major)
            return false;
    }
    return true;
}

const EntryTable &CTarvexSlot::entryTable() const
{
    using E = ADataModelEntry;
    using S = CTarvexSlot;
    namespace M = EntryMembers;
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0,
         [](const E &e) { return QVariant::fromValue(static_cast<const S &>(e).m_uniqueId); }},
        {VM_ParentId, "'SourceGroupId' = :SourceGroupId", ":SourceGroupId", ":SourceGroupId", 0, M::value<S, VM_ParentId>},
        {VM_SlotNumber, "'Slot' = :Slot", ":Slot", ":Slot", 0, M::value<S, VM_SlotNumber>},
        {VM_Name, "'Name' = :Name", ":Name", ":Name", 0, M::value<S, VM_Name>},
        {VM_Comment, "'Comment' = :Comment", ":Comment", ":Comment", 0, M::value<S, VM_Comment>},
        {VM_SessionId, "'SessionId' = :SessionId", ":SessionId", ":SessionId", 0, M::value<S, VM_SessionId>},
        {VM_DateTime, "'CreatedOn' = :CreatedOn", ":CreatedOn", ":CreatedOn", 0, M::text<S, VM_DateTime>},
        {VM_Flags, "'Flags' = :Flags", ":Flags", ":Flags", 0, M::value<S, VM_Flags>},
    };
    static const EntryRead reads[] = {
        {VM_ParentId, 1, M::take<S, VM_ParentId>}, {VM_SlotNumber, 2, M::take<S, VM_SlotNumber>},
        {VM_Name, 3, M::take<S, VM_Name>},         {VM_Comment, 4, M::take<S, VM_Comment>},
        {VM_SessionId, 5, M::take<S, VM_SessionId>}, {VM_DateTime, 6, M::takeText<S, VM_DateTime>},
        {VM_Flags, 7, M::take<S, VM_Flags>},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,SourceGroupId,Slot,Name,Comment,SessionId,CreatedOn,Flags FROM 'TarvexSlots' WHERE Id = ?", reads,
        int(std::size(reads)), false, kSlotStored};
    static const EntryTable slotTable{
        kSlotUnit,
        "TarvexSlots",
        4,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'TarvexSlots' WHERE Id = ?",
        "UPDATE 'TarvexSlots' SET ",
        " WHERE Id = %1",
        kSlotStored,
        "INSERT INTO 'TarvexSlots' (Id,SourceGroupId,Slot,Name,Comment,SessionId,CreatedOn,Flags) "
        "VALUES (:Id,:SourceGroupId,:Slot,:Name,:Comment,:SessionId,:CreatedOn,:Flags)",
        kSlotStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'TarvexSlots' WHERE Id = :Id",
    };
    return slotTable;
}

// ---- CTarvexDataEntry

CTarvexDataEntry::CTarvexDataEntry(QObject *parent)
    : RecordEntry(parent)
{ }

const EntryTable &CTarvexDataEntry::entryTable() const
{
    using E = ADataModelEntry;
    using D = CTarvexDataEntry;
    namespace M = EntryMembers;
    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0,
         [](const E &e) { return QVariant::fromValue(static_cast<const D &>(e).m_uniqueId); }},
        {VM_ParentId, "'TarvexSlotId' = :TarvexSlotId", ":TarvexSlotId", ":TarvexSlotId", 0, M::value<D, VM_ParentId>},
        {VM_Data, "'Data' = :Data", ":Data", ":Data", 0, M::value<D, VM_Data>},
        {VM_LoudspeakerId, "'CabinetId' = :CabinetId", ":CabinetId", ":CabinetId", 0, M::value<D, VM_LoudspeakerId>},
    };
    static const EntryRead reads[] = {
        {VM_ParentId, 1, M::take<D, VM_ParentId>},
        {VM_Data, 2, M::take<D, VM_Data>},
        {VM_LoudspeakerId, 3, M::take<D, VM_LoudspeakerId>},
    };
    static const EntryLayout current{kUnknownConnectionSerialze,
                                     "SELECT Id,TarvexSlotId,Data,CabinetId FROM 'TarvexData' WHERE Id = ?", reads,
                                     int(std::size(reads)), false, kDataStored};
    static const EntryTable data{
        kDataUnit,
        "TarvexData",
        1,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'TarvexData' WHERE Id = ?",
        "UPDATE 'TarvexData' SET ",
        " WHERE Id = %1",
        kDataStored,
        "INSERT INTO 'TarvexData' (Id,TarvexSlotId,Data,CabinetId) VALUES (:Id,:TarvexSlotId,:Data,:CabinetId)",
        kDataStored | VM_UniqueId,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'TarvexData' WHERE Id = :Id",
    };
    return data;
}

} // namespace P7742::DataModel
