#pragma once

// Tarvex slot and Tarvex data records and their stored rows.

#include "DataModel/record.h"
#include "DataModel/recordEntry.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CTarvexDataKey.h"

#include <QFlags>

namespace P7742::DataModel {

enum TarvexSlotFlag : int {
    TSF_Hidden = 0x1,          // never sent; its properties start only for slot number 1
    TSF_ProfileMismatch = 0x2, // the target profile does not match the venue
};
Q_DECLARE_FLAGS(TarvexSlotFlags, TarvexSlotFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TarvexSlotFlags)

// Value record of one Tarvex slot (RecordType 14); the unique id is the slot id.
class CTarvexSlotRecord : public ARecord
{
    Q_OBJECT

public:
    explicit CTarvexSlotRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CTarvexSlotRecord(const CTarvexSlotRecord &other);
    CTarvexSlotRecord &operator=(const CTarvexSlotRecord &other);

    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { setMember(m_comment, comment, VM_Comment); }
    QDateTime createdOnUTC() const { return m_createdOn; }
    void setCreatedOnUTC(const QDateTime &time) { setMember(m_createdOn, time.toUTC(), VM_DateTime); }
    TarvexSlotFlags flags() const { return m_flags; }
    void setFlags(TarvexSlotFlags flags) { setMember(m_flags, flags, VM_Flags); }
    QString name() const { return m_name; }
    void setName(const QString &name) { setMember(m_name, name, VM_Name); }
    quint64 sourceGroupId() const { return m_sourceGroupId; }
    void setSourceGroupId(quint64 id) { setMember(m_sourceGroupId, id, VM_ParentId); }
    // 16 raw bytes.
    QByteArray sessionId() const { return m_sessionId; }
    void setSessionId(const QByteArray &id) { setMember(m_sessionId, id, 0x1000000ull); }
    int slotNumber() const { return m_slotNumber; }
    void setSlotNumber(int number) { setMember(m_slotNumber, number, 0x2000000ull); }

    // Columns 1 comment, 2 creation time, 3 slot number, 4 name.
    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;

    RecordMemberTable memberTable() const override;

private:
    QString m_comment;
    QDateTime m_createdOn;
    TarvexSlotFlags m_flags;
    QString m_name;
    quint64 m_sourceGroupId = 0;
    QByteArray m_sessionId;
    int m_slotNumber = 0;
};

// Value record of one Tarvex data set (RecordType 17); the unique id is the data id.
class CTarvexDataRecord : public ARecord
{
    Q_OBJECT

public:
    using DeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    explicit CTarvexDataRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CTarvexDataRecord(const CTarvexDataRecord &other);
    CTarvexDataRecord &operator=(const CTarvexDataRecord &other);

    // The blob in a variant.
    QVariant tarvexData() const { return m_data; }
    void setTarvexData(const QByteArray &data) { setMember(m_data, data, VM_Data); }
    quint64 slotId() const { return m_slotId; }
    void setSlotId(quint64 id) { setMember(m_slotId, id, VM_ParentId); }
    DeviceChannelKey deviceChannelKey() const { return m_deviceChannel; }
    void setDeviceChannelKey(const DeviceChannelKey &key) { setMember(m_deviceChannel, key, VM_Key); }
    quint64 loudspeakerId() const { return m_loudspeakerId; }
    void setLoudspeakerId(quint64 id) { setMember(m_loudspeakerId, id, 0x1000000ull); }
    int slotNumber() const { return m_slotNumber; }
    void setSlotNumber(int number) { setMember(m_slotNumber, number, 0x2000000ull); }

    quorvel::CoreLib::DataTypes::CTarvexDataKey tarvexDataKey() const;

    // From the blob's header when the data member is valid and not empty, else null texts;
    // a blob the reader refuses gives null texts too.
    // 32 upper-case hex digits; empty when all 16 bytes are 0.
    QString tarvexDataSessionIdHex() const;
    QString tarvexDataName() const;
    QString tarvexDataComment() const;

    RecordMemberTable memberTable() const override;

private:
    QByteArray m_data;
    quint64 m_slotId = 0;
    DeviceChannelKey m_deviceChannel;
    quint64 m_loudspeakerId = 0;
    int m_slotNumber = 0;
};

// Stored Tarvex slot: one row of table "TarvexSlots".
class CTarvexSlot : public RecordEntry<CTarvexSlotRecord, 0x3009052>
{
    Q_OBJECT

public:
    explicit CTarvexSlot(QObject *parent = nullptr);

    // True when TarvexData, Cabinets, CabinetsAndFlyingFrames, DeviceChannels and Devices
    // have majors this model reads (a table without a version row passes).
    bool validateTVDataTable(const QString &connectionName);

protected:
    const EntryTable &entryTable() const override;
};

// Stored Tarvex data set: one row of table "TarvexData".
class CTarvexDataEntry : public RecordEntry<CTarvexDataRecord, 0x1008020>
{
    Q_OBJECT

public:
    explicit CTarvexDataEntry(QObject *parent = nullptr);

protected:
    const EntryTable &entryTable() const override;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CTarvexSlotRecord)
Q_DECLARE_METATYPE(P7742::DataModel::CTarvexDataRecord)
