#pragma once

// ARecord: the value record that carries a subset of one model object's members.

#include "DataModel/recordMember.h"
#include "dataTypes/CDumpObject.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <QMetaType>

#include <memory>
#include <mutex>

class QDomElement;
class QDomNode;

namespace P7742::DataModel {

// Member bits shared by every record class.
enum ValidMember : quint64 {
    VM_UniqueId = 0x1,
    VM_Comment = 0x2,
    VM_Count = 0x4,
    VM_DateTime = 0x10,
    VM_Data = 0x20,
    VM_Flags = 0x40,
    VM_Geometry = 0x80,
    VM_Icon = 0x100,
    VM_JoinedId = 0x200,
    VM_Max = 0x400,
    VM_Min = 0x800,
    VM_Name = 0x1000,
    VM_NextId = 0x2000,
    VM_PreviousId = 0x4000,
    VM_ParentId = 0x8000,
    VM_Serializable = 0x10000,
    VM_Status = 0x20000,
    VM_Key = 0x40000,
    VM_Type = 0x80000,
    VM_Value = 0x100000,
    VM_ValueList = 0x200000,
    VM_AdditionalData = 0x800000,
};

// Base of every value record: kind, unique id, a 64-bit mask of valid members, two flags
// of the write path and an optional value list.
//
// A record class passes its RecordType to the base, declares its members as fields and
// lists them in memberTable() (see recordMember.h). Its copy constructor and assignment
// call ARecord's and then copyMembersFrom(other, ~0). Rules of its own (derived ids,
// members outside the table) override the virtual operations and the protected hooks.
class ARecord : public QObject, public quorvel::CoreLib::CDumpObject
{
    Q_OBJECT

public:
    enum RecordType : int {
        RT_Undefined = -1,
        RT_Device = 0,
        RT_DeviceChannel = 1,
        RT_Interface = 2,
        RT_Firmware = 3,
        RT_DeviceProperty = 4,
        RT_Loudspeaker = 5,
        RT_ServicePorts = 6,
        RT_ViewProperties = 7,
        RT_RemoteControl = 8,
        RT_Group = 9,
        RT_ProjectInfo = 10,
        RT_Picture = 11,
        RT_Snapshot = 12,
        RT_SnapshotEntry = 13,
        RT_TarvexSlot = 14,
        RT_SourceGroup = 15,
        RT_TemplateItem = 16,
        RT_TarvexData = 17,
        RT_ProjectSettings = 18,
    };

    explicit ARecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    ARecord(RecordType type, unsigned long long validMembers, QObject *parent = nullptr);
    // A copy has no parent.
    ARecord(const ARecord &other);
    ~ARecord() override;
    ARecord &operator=(const ARecord &other);

    // Type, unique id and value list; the mask and the flags are not compared.
    bool operator==(const ARecord &other) const;
    bool operator!=(const ARecord &other) const { return !(*this == other); }

    RecordType type() const { return m_type; }

    unsigned long long validMembers() const { return m_validMembers; }
    void setValidMembers(unsigned long long members) { m_validMembers = members; }
    void addValidMembers(unsigned long long members) { m_validMembers |= members; }
    void removeValidMembers(unsigned long long members) { m_validMembers &= ~members; }
    void clearValidMembers() { m_validMembers = 0; }
    // True when every bit of members is valid; 0 gives true.
    bool checkValidMembers(unsigned long long members) const { return (m_validMembers & members) == members; }
    bool isValid(unsigned long long members) const { return checkValidMembers(members); }

    bool isSerializable() const { return m_serializable; }
    bool processModifyProject() const { return m_processModifyProject; }
    void setProcessModifyProject(bool process) { m_processModifyProject = process; }

    virtual unsigned long long columnValidMember(int column) const;
    virtual QVariant columnValue(int column) const;
    // The base members at warning level; derived members are never dumped.
    void dump(int depth) const override;
    // One member by its bit; invalid unless the bit is valid and names exactly one member.
    virtual QVariant memberValue(unsigned long long member) const;
    virtual bool setColumnValue(int column, const QVariant &value);
    // Writes one member by its bit and marks it; false for a bit the record does not hold.
    virtual bool setMemberValue(unsigned long long member, const QVariant &value);
    virtual void setSerializable(bool serializable);
    virtual void setUniqueId(const QVariant &id);
    virtual QVariant uniqueId() const;
    virtual bool addToValueList(QVariant value);
    virtual void clearValueList();
    virtual bool hasValueList() const;
    virtual bool removeFromValueList(QVariant value);
    virtual bool valueList(QList<QVariant> &list) const;

    // The member table of the record class; the base has none.
    virtual RecordMemberTable memberTable() const;

    // Data-model side of the table, used by the entries that keep their values in a
    // record of their kind. Both need a record of the same class.
    // Copies the members of bits from other, marking nothing. These work on the rows both
    // records share (see sharedTable).
    void copyMembersFrom(const ARecord &other, unsigned long long bits);
    // Takes the members of bits that differ from other's; returns the bits taken.
    unsigned long long takeMembersFrom(const ARecord &other, unsigned long long bits);
    // The base operator== plus the mask and every member, own rules included.
    bool sameMembers(const ARecord &other) const;
    // True when the table's members of bits are equal, whatever the masks say.
    bool sameMembersIn(const ARecord &other, unsigned long long bits) const;

protected:
    // The table's members as XML children of element, in table order, whatever the mask.
    void membersToXml(QDomElement &element) const;
    // Reads the children of element by name, marking each member read. A child of another
    // name ends the walk with false; members read before it stay set.
    bool membersFromXml(const QDomNode &element);
    // Comparison of the members that the table does not hold; true in the base.
    virtual bool sameExtraMembers(const ARecord &other) const;

    // Record columns by a table of member bits (index = column): the column's bit, or the
    // critical "Invalid param column" and 0 (an invalid value) outside the table.
    unsigned long long columnBit(int column, const quint64 *bits, int count, const char *unit) const;
    QVariant columnBitValue(int column, const quint64 *bits, int count, const char *unit) const;

    template<typename T> void setMember(T &field, const T &value, unsigned long long bit)
    {
        detail::storeValue(field, value);
        m_validMembers |= bit;
    }

private:
    bool sameTable(const ARecord &other) const;
    // The rows this record and other share: a class whose table starts with its base
    // class's rows (same array, more rows) shares the base's rows with base records.
    RecordMemberTable sharedTable(const ARecord &other) const;

    bool m_processModifyProject = true;
    bool m_serializable = true;
    unsigned long long m_validMembers = 0;
    RecordType m_type = RT_Undefined;
    QVariant m_uniqueId;
    std::unique_ptr<QList<QVariant>> m_valueList;
};

// Registers a record class as a meta-type under its full name and its alias, once per
// process, so records travel in variants and queued signals.
template<typename T> void registerRecordMetaType(const char *fullName, const char *alias)
{
    static std::once_flag once;
    std::call_once(once, [&] {
        qRegisterMetaType<T>(fullName);
        qRegisterMetaType<T>(alias);
    });
}

} // namespace P7742::DataModel
