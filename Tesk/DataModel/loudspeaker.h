#pragma once

// Loudspeaker (cabinet) record and stored loudspeaker.

#include "DataModel/guiMembers.h"
#include "DataModel/record.h"
#include "DataModel/recordEntry.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QList>

namespace P7742::DataModel {

// Value record of one loudspeaker (RecordType 5); the unique id is the loudspeaker id.
// Linked count, linked-from list and the stack neighbours are kept by the data model's
// upkeep, never stored.
class CLoudspeakerRecord : public ARecord
{
    Q_OBJECT

public:
    using DeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using LoudspeakerKey = quorvel::CoreLib::DataTypes::CLoudspeakerKey;
    using SourceGroupKey = quorvel::CoreLib::DataTypes::CSourceGroupKey;

    explicit CLoudspeakerRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CLoudspeakerRecord(const CLoudspeakerRecord &other);
    CLoudspeakerRecord &operator=(const CLoudspeakerRecord &other);

    int linkedCount() const { return m_linkedCount; }
    void setLinkedCount(int count) { setMember(m_linkedCount, count, VM_Count); }
    QVector3D origin() const { return m_origin; }
    void setOrigin(const QVector3D &origin) { setMember(m_origin, origin, VM_Geometry); }
    SourceGroupKey sourceGroupKey() const { return m_sourceGroup; }
    void setSourceGroupKey(const SourceGroupKey &key) { setMember(m_sourceGroup, key, VM_ParentId); }
    // May be invalid.
    DeviceChannelKey deviceChannelKey() const { return m_deviceChannel; }
    void setDeviceChannelKey(const DeviceChannelKey &key) { setMember(m_deviceChannel, key, VM_Key); }
    // 1-based position in the source group.
    int positionIndex() const { return m_positionIndex; }
    void setPositionIndex(int index) { setMember(m_positionIndex, index, 0x1000000ull); }
    int positionStackOrderIndex() const { return m_stackOrderIndex; }
    void setPositionStackOrderIndex(int index) { setMember(m_stackOrderIndex, index, 0x2000000ull); }
    LoudspeakerKey linkedToLoudspeaker() const { return m_linkedTo; }
    void setLinkedToLoudspeaker(const LoudspeakerKey &key) { setMember(m_linkedTo, key, 0x4000000ull); }
    // The keys of the loudspeakers linked to this one, in stored order.
    QList<LoudspeakerKey> linkedFromLoudspeakers() const { return m_linkedFrom; }
    void setLinkedFromLoudspeakers(const QList<LoudspeakerKey> &keys) { setMember(m_linkedFrom, keys, 0x8000000ull); }

    // Filled together with the stack order index.
    int stackedCount() const { return m_stackedCount; }
    LoudspeakerKey previousInStack() const { return m_previousInStack; }
    LoudspeakerKey nextInStack() const { return m_nextInStack; }
    void setStack(int stackedCount, const LoudspeakerKey &previous, const LoudspeakerKey &next);

    bool isLinked() const { return m_linkedCount > 1; }
    // Head of its linked set: linked, and linked to no loudspeaker.
    bool isLinkFirst() const { return isLinked() && m_linkedTo.loudspeakerId() == 0; }

    // Smaller position index first; at equal ones the larger stack order index first.
    static bool lessThanPositionIndex(const CLoudspeakerRecord &a, const CLoudspeakerRecord &b);

    RecordMemberTable memberTable() const override;

protected:
    bool sameExtraMembers(const ARecord &other) const override;

private:
    int m_linkedCount = 0;
    QVector3D m_origin;
    SourceGroupKey m_sourceGroup;
    DeviceChannelKey m_deviceChannel;
    int m_positionIndex = 0;
    int m_stackOrderIndex = 0;
    LoudspeakerKey m_linkedTo;
    QList<LoudspeakerKey> m_linkedFrom;
    int m_stackedCount = 0;
    LoudspeakerKey m_previousInStack;
    LoudspeakerKey m_nextInStack;
};

// Stored loudspeaker: one row of table "Cabinets". The entry creates the loudspeaker tables
// before its first write into a database that lacks them.
class CLoudspeaker : public RecordEntry<CLoudspeakerRecord, 0x7048080>
{
    Q_OBJECT

public:
    explicit CLoudspeaker(QObject *parent = nullptr);

    // A database without loudspeaker tables reads as "not found".
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;

protected:
    const EntryTable &entryTable() const override;

private:
    bool ensureTables(const QString &connectionName);
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CLoudspeakerRecord)
