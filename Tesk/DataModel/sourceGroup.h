#pragma once

// Source-group record and stored source group.

#include "DataModel/record.h"
#include "DataModel/recordEntry.h"

namespace P7742::DataModel {

// Value record of one loudspeaker source group (RecordType 15); the unique id is the group id.
class CSourceGroupRecord : public ARecord
{
    Q_OBJECT

public:
    enum SourceGroupType : int { SGT_Undefined = 0, SGT_Array = 1, SGT_PointSource = 2, SGT_SubArray = 3 };

    explicit CSourceGroupRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CSourceGroupRecord(const CSourceGroupRecord &other);
    CSourceGroupRecord &operator=(const CSourceGroupRecord &other);

    QDateTime remarkableChangeDateUTC() const { return m_remarkableChange; }
    void setRemarkableChangeDateUTC(const QDateTime &time) { setMember(m_remarkableChange, time.toUTC(), VM_DateTime); }
    bool tarvexEnable() const { return m_tarvexEnable; }
    void setTarvexEnable(bool enable) { setMember(m_tarvexEnable, enable, VM_Flags); }
    QString name() const { return m_name; }
    void setName(const QString &name) { setMember(m_name, name, VM_Name); }
    quint64 nextSourceGroupId() const { return m_next; }
    void setNextSourceGroupId(quint64 id) { setMember(m_next, id, VM_NextId); }
    quint64 previousSourceGroupId() const { return m_previous; }
    void setPreviousSourceGroupId(quint64 id) { setMember(m_previous, id, VM_PreviousId); }
    SourceGroupType type() const { return m_type; }
    void setType(SourceGroupType type) { setMember(m_type, type, VM_Type); }

    // A next or a previous group.
    bool isMultiSourceGroup() const { return m_next != 0 || m_previous != 0; }
    // A next group and no previous one.
    bool isFirstOfMultiSourceGroup() const { return m_next != 0 && m_previous == 0; }

    // Column 1: the name.
    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;

    RecordMemberTable memberTable() const override;

private:
    QDateTime m_remarkableChange;
    bool m_tarvexEnable = false;
    QString m_name;
    quint64 m_next = 0;
    quint64 m_previous = 0;
    SourceGroupType m_type = SGT_Undefined;
};

// Stored source group: one row of table "SourceGroups". Columns without a member are never
// named in an update.
class CSourceGroup : public RecordEntry<CSourceGroupRecord, 0x87050>
{
    Q_OBJECT

public:
    CSourceGroup();

    quint64 nextSourceGroupId() const { return m_values.nextSourceGroupId(); }
    quint64 previousSourceGroupId() const { return m_values.previousSourceGroupId(); }
    QDateTime remarkableChangeDateUTC() const { return m_values.remarkableChangeDateUTC(); }
    void setDbConnectionName(const QString &name) { m_connectionName = name; }
    QString dbConnectionName() const { return m_connectionName; }

    // Also remembers the connection.
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    // Deletes the row in the group's connection; nothing for id 0.
    bool removeFromDatabase();

protected:
    const EntryTable &entryTable() const override;

private:
    QString m_connectionName;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CSourceGroupRecord)
