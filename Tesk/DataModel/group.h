#pragma once

// Group record and group node: one node of the function-group tree.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/record.h"

#include <QFlags>

class QDomElement;
class QDomNode;

namespace P7742::DataModel {

enum GroupType : int {
    GT_Undefined = -1, // never added to the tree
    GT_Group = 0,
    GT_DeviceChannel = 1,
};

enum GroupFlag : int {
    GF_Locked = 0x1,
    GF_Collapsed = 0x2,
};
Q_DECLARE_FLAGS(GroupFlags, GroupFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(GroupFlags)

// Value record of one group-tree node (RecordType 9); the unique id is the node id.
class CGroupRecord : public ARecord
{
    Q_OBJECT

public:
    using DeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    explicit CGroupRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CGroupRecord(const CGroupRecord &other);
    CGroupRecord &operator=(const CGroupRecord &other);

    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { setMember(m_displayName, name, VM_Name); }
    DeviceChannelKey deviceChannel() const { return m_deviceChannel; }
    void setDeviceChannel(const DeviceChannelKey &key) { setMember(m_deviceChannel, key, VM_Key); }
    GroupFlags flags() const { return m_flags; }
    void setFlags(GroupFlags flags) { setMember(m_flags, flags, VM_Flags); }
    bool locked() const { return m_flags.testFlag(GF_Locked); }
    void setLock(bool lock) { setMember(m_flags, lock ? m_flags | GF_Locked : m_flags & ~GroupFlags(GF_Locked), VM_Flags); }
    bool collapsed() const { return m_flags.testFlag(GF_Collapsed); }
    void setCollapsed(bool collapse)
    {
        setMember(m_flags, collapse ? m_flags | GF_Collapsed : m_flags & ~GroupFlags(GF_Collapsed), VM_Flags);
    }
    quint64 parentId() const { return m_parentId; }
    void setParentId(quint64 id) { setMember(m_parentId, id, VM_ParentId); }
    GroupType groupType() const { return m_groupType; }
    void setGroupType(GroupType type) { setMember(m_groupType, type, VM_Type); }

    // A group with an id, or a channel node with a valid channel key.
    bool isValid() const;
    using ARecord::isValid;
    // Appends a "CGroupRecord" element with all members to parent and returns it.
    QDomElement toXML(QDomElement &parent) const;
    // Reads a "CGroupRecord" element; the "id" attribute is not read.
    bool fromXML(const QDomNode &node);

    RecordMemberTable memberTable() const override;

private:
    QString m_displayName;
    DeviceChannelKey m_deviceChannel;
    GroupFlags m_flags;
    quint64 m_parentId = 0;
    GroupType m_groupType = GT_Undefined;
};

// Stored node: one row of table "Groups", plus the in-memory sibling links.
class CGroupNode : public ADataModelEntry
{
    Q_OBJECT

public:
    using DeviceChannelKey = CGroupRecord::DeviceChannelKey;

    explicit CGroupNode(QObject *parent = nullptr);
    CGroupNode(const CGroupNode &other);
    CGroupNode &operator=(const CGroupNode &other);
    bool operator==(const CGroupNode &other) const;
    bool operator!=(const CGroupNode &other) const { return !(*this == other); }

    quint64 uniqueId() const { return m_uniqueId; }
    void setUniqueId(quint64 id) { m_uniqueId = id; }
    QString displayName() const { return m_values.displayName(); }
    void setDisplayName(const QString &name) { m_values.setDisplayName(name); }
    DeviceChannelKey deviceChannel() const { return m_values.deviceChannel(); }
    // Stores the key; warns when the node is no channel node.
    void setDeviceChannel(const DeviceChannelKey &key);
    GroupFlags flags() const { return m_values.flags(); }
    void setFlags(GroupFlags flags) { m_values.setFlags(flags); }
    bool locked() const { return m_values.locked(); }
    void setLock(bool lock) { m_values.setLock(lock); }
    bool collapsed() const { return m_values.collapsed(); }
    void setCollapsed(bool collapse) { m_values.setCollapsed(collapse); }
    GroupType groupType() const { return m_values.groupType(); }
    void setGroupType(GroupType type) { m_values.setGroupType(type); }
    quint64 parentGroup() const { return m_values.parentId(); }
    void setParentGroup(quint64 id) { m_values.setParentId(id); }
    quint64 next() const { return m_next; }
    void setNext(quint64 id) { m_next = id; }
    quint64 firstChild() const { return m_firstChild; }
    void setFirstChild(quint64 id) { m_firstChild = id; }

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;
    bool removeDatabaseEntry(const QString &connectionName);
    // Reader of databases 0.0 to 0.2 (channel as remote-id text, no flags).
    bool loadFromDatabaseV02(unsigned long long members, const QString &connectionName,
                             unsigned long long *done = nullptr);

protected:
    quint64 rowId() const override { return m_uniqueId; }

private:
    static const EntryTable &table();

    quint64 m_uniqueId = 0;
    CGroupRecord m_values; // name, channel, flags, parent and kind
    quint64 m_next = 0;
    quint64 m_firstChild = 0;
};

} // namespace P7742::DataModel
