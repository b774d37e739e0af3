// The group tree model's node: live reads of its record and channel, renaming, adding channels.
#include "CGroupTreeModelItem.h"

#include "CGroupTreeModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "dataTypes/CDeviceChannelKey.h"

namespace P7742::GUI::Views::GroupManagerView {

using DataModel::CDeviceChannelRecord;
using DataModel::CGroupRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace GroupTreeItemReads {

// The node's record with the members asked for; false when it cannot be read.
bool readNode(quint64 id, unsigned long long members, CGroupRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(members);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    return controller && controller->getRecord(&record, nullptr);
}

} // namespace GroupTreeItemReads


CGroupTreeModelItem::CGroupTreeModelItem(quint64 id, QObject *parent)
    : QObject(parent)
    , m_id(id)
{
}

CGroupTreeModelItem::~CGroupTreeModelItem() = default;

quint64 CGroupTreeModelItem::parentId() const
{
    CGroupRecord record;
    return GroupTreeItemReads::readNode(m_id, DataModel::VM_ParentId, record) ? record.parentId() : 0;
}

int CGroupTreeModelItem::groupType() const
{
    CGroupRecord record;
    return GroupTreeItemReads::readNode(m_id, DataModel::VM_Type, record) ? int(record.groupType()) : -1;
}

QString CGroupTreeModelItem::displayName() const
{
    CGroupRecord node;
    if (!GroupTreeItemReads::readNode(m_id, DataModel::VM_Name | DataModel::VM_Key | DataModel::VM_Type, node))
        return QString();
    if (node.groupType() != DataModel::GT_DeviceChannel)
        return node.displayName();
    Controller::AController *controller = CApplication::controller();
    CDeviceChannelRecord channel(~0ULL);
    channel.setUniqueId(QVariant(node.deviceChannel().toString()));
    if (!controller || !controller->getRecord(&channel, nullptr))
        return node.displayName();
    return channel.displayText(QStringLiteral("%1/%2").arg(channel.remId().toString(), channel.chNumDisplay()));
}

QString CGroupTreeModelItem::deviceChannel() const
{
    CGroupRecord node;
    if (!GroupTreeItemReads::readNode(m_id, DataModel::VM_Key | DataModel::VM_Type, node) || node.groupType() != DataModel::GT_DeviceChannel)
        return QString();
    return node.deviceChannel().toString();
}

void CGroupTreeModelItem::setDisplayName(const QString &name)
{
    CGroupRecord record;
    if (!GroupTreeItemReads::readNode(m_id, DataModel::VM_Name, record))
        return;
    record.setDisplayName(name);
    if (Controller::AController *controller = CApplication::controller())
        controller->setRecord(QVariant::fromValue<qulonglong>(m_id), &record, nullptr, nullptr, true);
}

QList<quint64> CGroupTreeModelItem::childIds() const
{
    Controller::CGroupManager *groups = CGroupTreeModel::groupManager();
    return groups ? groups->listGroupTreeChildNodes(m_id, false) : QList<quint64>();
}

QStringList CGroupTreeModelItem::deviceChannelIds() const
{
    QStringList ids;
    if (Controller::CGroupManager *groups = CGroupTreeModel::groupManager())
        for (const CKey &key : groups->listGroupTreeDeviceChannels(m_id, false))
            ids << key.toString(KeyType::DeviceChannel);
    return ids;
}

QList<quint64> CGroupTreeModelItem::addChannels(const QStringList &ids)
{
    QList<quint64> added;
    Controller::CGroupManager *groups = CGroupTreeModel::groupManager();
    if (!groups || groupType() != DataModel::GT_Group)
        return added;
    const QStringList members = deviceChannelIds();
    Controller::AController *controller = CApplication::controller();
    for (const QString &id : ids) {
        if (members.contains(id))
            continue;
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_ChannelName);
        channel.setUniqueId(QVariant(id));
        const bool found = controller && controller->getRecord(&channel, nullptr);
        CDeviceChannelKey key;
        key.fromString(id);
        CGroupRecord node;
        node.setParentId(m_id);
        node.setGroupType(DataModel::GT_DeviceChannel);
        node.setDeviceChannel(key);
        node.setDisplayName(found ? channel.channelName() : QString());
        added << groups->addGroupTreeNode(node);
    }
    return added;
}

} // namespace P7742::GUI::Views::GroupManagerView
