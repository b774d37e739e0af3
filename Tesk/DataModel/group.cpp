// Group record and group node: members, XML form, record exchange and the "Groups" rows.
#include "DataModel/group.h"

#include "dataTypes/CDeviceChannelRemIdKey.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlQuery>

namespace P7742::DataModel {

namespace {
const char kGroupUnit[] = "DataModel/group";
constexpr unsigned long long kGroupStoredMembers = 0xC9040;
} // namespace

// ---- CGroupRecord

CGroupRecord::CGroupRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Group, validMembers, parent)
{ }

CGroupRecord::CGroupRecord(const CGroupRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CGroupRecord &CGroupRecord::operator=(const CGroupRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

RecordMemberTable CGroupRecord::memberTable() const
{
    // In the order of the XML children.
    static const RecordMember rows[] = {
        recordMember<&CGroupRecord::m_displayName>(VM_Name, "m_displayName"),
        recordMember<&CGroupRecord::m_deviceChannel>(VM_Key, "m_deviceChannel"),
        recordMember<&CGroupRecord::m_parentId>(VM_ParentId, "m_parentId"),
        recordMember<&CGroupRecord::m_flags>(VM_Flags, "m_flags"),
        recordMember<&CGroupRecord::m_groupType>(VM_Type, "m_groupType"),
    };
    return {rows, int(std::size(rows))};
}

bool CGroupRecord::isValid() const
{
    if (uniqueId().toString().isEmpty())
        return false;
    return m_groupType == GT_Group || (m_groupType == GT_DeviceChannel && m_deviceChannel.isValid());
}

QDomElement CGroupRecord::toXML(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("CGroupRecord"));
    element.setAttribute(QStringLiteral("id"), uniqueId().toString());
    parent.appendChild(element);
    membersToXml(element);
    return element;
}

bool CGroupRecord::fromXML(const QDomNode &node)
{
    if (!node.isElement() || node.nodeName() != QLatin1String("CGroupRecord"))
        return false;
    return membersFromXml(node);
}

// ---- CGroupNode

CGroupNode::CGroupNode(QObject *parent)
    : ADataModelEntry(parent)
{ }

CGroupNode::CGroupNode(const CGroupNode &other)
    : ADataModelEntry(other)
    , m_uniqueId(other.m_uniqueId)
    , m_values(other.m_values)
    , m_next(other.m_next)
    , m_firstChild(other.m_firstChild)
{ }

CGroupNode &CGroupNode::operator=(const CGroupNode &other)
{
    m_uniqueId = other.m_uniqueId;
    m_values = other.m_values;
    m_next = other.m_next;
    m_firstChild = other.m_firstChild;
    return *this;
}

bool CGroupNode::operator==(const CGroupNode &other) const
{
    return m_uniqueId == other.m_uniqueId && displayName() == other.displayName() && flags() == other.flags()
        && m_next == other.m_next && parentGroup() == other.parentGroup() && m_firstChild == other.m_firstChild
        && groupType() == other.groupType() && deviceChannel() == other.deviceChannel();
}

void CGroupNode::setDeviceChannel(const DeviceChannelKey &key)
{
    if (groupType() != GT_DeviceChannel)
        qWarning("Trying to set deviceChannel to an non DeviceChannel Node in %s %d", kGroupUnit, __LINE__);
    m_values.setDeviceChannel(key);
}

QString CGroupNode::tableName() const
{
    return QStringLiteral("Groups");
}

VersionPair CGroupNode::tableVersion() const
{
    return VersionPair(1, 1);
}

unsigned long long CGroupNode::fillEntry(const ARecord *record)
{
    const auto *group = qobject_cast<const CGroupRecord *>(record);
    if (!group)
        return 0;
    const unsigned long long given = group->validMembers();
    if ((given & VM_UniqueId) && group->uniqueId().toULongLong() != m_uniqueId)
        qWarning("%s changing uniqueId is not allowed.", "fillEntry");
    unsigned long long changed = m_values.takeMembersFrom(*group, given & VM_ParentId);
    if ((given & VM_Key) && groupType() == GT_DeviceChannel && group->deviceChannel() != deviceChannel()) {
        setDeviceChannel(group->deviceChannel());
        changed |= VM_Key;
    }
    if ((given & VM_Type) && group->groupType() != groupType())
        qWarning("%s changing groupType of a record is not allowed.", "fillEntry");
    return changed | m_values.takeMembersFrom(*group, given & (VM_Name | VM_Flags));
}

bool CGroupNode::fillRecord(ARecord *record) const
{
    auto *group = qobject_cast<CGroupRecord *>(record);
    if (!group)
        return false;
    const unsigned long long asked = group->validMembers();
    if (asked & VM_UniqueId)
        group->setUniqueId(QVariant::fromValue(m_uniqueId));
    group->copyMembersFrom(m_values, asked & (VM_ParentId | VM_Type | VM_Name | VM_Key | VM_Flags));
    if ((asked & VM_ParentId) && m_uniqueId == 1)
        group->setParentId(0);
    return true;
}

bool CGroupNode::serialize(bool write, unsigned long long members, const QString &connectionName,
                           unsigned long long *done)
{
    if (members == 0)
        return false;
    return serializeRow(table(), write, members, connectionName, done);
}

bool CGroupNode::loadFromDatabaseV02(unsigned long long members, const QString &connectionName,
                                     unsigned long long *done)
{
    return readRow(table(), *table().older, members, connectionName, done);
}

bool CGroupNode::removeDatabaseEntry(const QString &connectionName)
{
    return removeRow(table(), connectionName);
}

const EntryTable &CGroupNode::table()
{
    using E = ADataModelEntry;
    static auto node = [](const E &e) -> const CGroupNode & { return static_cast<const CGroupNode &>(e); };
    static auto write = [](E &e) -> CGroupNode & { return static_cast<CGroupNode &>(e); };

    static const EntryColumn columns[] = {
        {VM_UniqueId, nullptr, nullptr, ":Id", 0, [](const E &e) { return QVariant::fromValue(node(e).m_uniqueId); }},
        {VM_Name, "'Name' = :DisplayName", ":DisplayName", ":Name", 0,
         [](const E &e) { return QVariant(node(e).displayName()); }},
        {VM_ParentId, "'ParentId' = %1", nullptr, ":ParentId", 0,
         [](const E &e) { return QVariant::fromValue(node(e).parentGroup()); }},
        {VM_Type, "'Type' = '%1'", nullptr, ":Type", VM_Key, [](const E &e) { return QVariant(int(node(e).groupType())); }},
        {VM_Key, "'TargetId' = %1", nullptr, ":TargetId", 0,
         [](const E &e) { return QVariant(uint(node(e).deviceChannel().deviceId())); }},
        {VM_Key, "'TargetChannel' = %1", nullptr, ":TargetChannel", 0,
         [](const E &e) { return QVariant(node(e).deviceChannel().channelNumber()); }},
        {VM_Flags, "'Flags' = %1", nullptr, ":Flags", 0, [](const E &e) { return QVariant(int(node(e).flags())); }},
    };

    auto takeName = [](E &e, const QSqlQuery &q, int i) {
        write(e).m_values.setDisplayName(q.value(i).toString());
        return true;
    };
    auto takeParent = [](E &e, const QSqlQuery &q, int i) {
        write(e).m_values.setParentId(q.value(i).toULongLong());
        return true;
    };
    auto takeType = [](E &e, const QSqlQuery &q, int i) {
        write(e).m_values.setGroupType(GroupType(q.value(i).toInt()));
        return true;
    };
    auto takeFlags = [](E &e, const QSqlQuery &q, int i) {
        write(e).m_values.setFlags(GroupFlags(QFlag(q.value(i).toInt())));
        return true;
    };
    // Current layout: device id and channel number in two columns; an invalid key refuses.
    auto takeChannel = [](E &e, const QSqlQuery &q, int i) {
        CGroupNode &n = write(e);
        if (n.groupType() != GT_DeviceChannel)
            return true;
        const DeviceChannelKey key(quint16(q.value(i).toUInt()), q.value(i + 1).toInt());
        if (!key.isValid())
            return false;
        n.m_values.setDeviceChannel(key);
        return true;
    };
    // Older layout: the channel as remote-id text "s.dd/ch"; the device id is the remote id.
    auto takeRemIdChannel = [](E &e, const QSqlQuery &q, int i) {
        CGroupNode &n = write(e);
        if (n.groupType() != GT_DeviceChannel)
            return true;
        const quorvel::CoreLib::DataTypes::CDeviceChannelRemIdKey remIdKey(q.value(i).toString());
        n.m_values.setDeviceChannel(DeviceChannelKey(remIdKey.remId().id(), remIdKey.channelNumber()));
        return true;
    };

    static const EntryRead currentReads[] = {
        {VM_Name, 1, takeName}, {VM_ParentId, 2, takeParent}, {VM_Type, 5, takeType},
        {VM_Key, 3, takeChannel}, {VM_Flags, 6, takeFlags},
    };
    static const EntryRead olderReads[] = {
        {VM_Name, 1, takeName}, {VM_ParentId, 2, takeParent}, {VM_Type, 4, takeType}, {VM_Key, 3, takeRemIdChannel},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,Name,ParentId,TargetId,TargetChannel,Type,Flags FROM 'Groups' WHERE Id = ?",
        currentReads, int(std::size(currentReads)), true, kGroupStoredMembers};
    static const EntryLayout older{
        kUnknownConnectionTo, "SELECT Id,Name,ParentId,TargetId,Type FROM 'Groups' WHERE Id = ?",
        olderReads, int(std::size(olderReads)), false, 0xC9000};
    static const EntryTable groups{
        kGroupUnit,
        "Groups",
        1,
        1,
        kUnknownConnectionSerialze,
        true,
        "SELECT count(*) FROM 'Groups' WHERE Id = ?",
        "UPDATE 'Groups' SET ",
        " WHERE Id = %1",
        kGroupStoredMembers,
        "INSERT into 'Groups' (Id,Name,ParentId,TargetId,TargetChannel,Type,Flags) "
        "VALUES(:Id,:Name,:ParentId,:TargetId,:TargetChannel,:Type,:Flags)",
        0xC9041,
        columns,
        int(std::size(columns)),
        &current,
        &older,
        -1,
        true,
        "DELETE FROM 'Groups' WHERE Id = :id",
    };
    return groups;
}

} // namespace P7742::DataModel
