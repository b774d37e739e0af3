// CCommonData: the function-group tree (node ids, links, the channel index).
#include "DataModel/commonData.h"

#include <QSet>

#include <vector>

namespace P7742::DataModel {

namespace {
const char kCommonDataGroupsUnit[] = "DataModel/commonData";
}

quint64 CCommonData::nextGroupNodeUniqueId() const
{
    quint64 sequence = 0;
    bool hasRow = false;
    if (!sequenceValue("Groups", &sequence, &hasRow))
        return 0;
    return hasRow ? sequence + 1 : 2; // id 1 is the root's
}

quint64 CCommonData::addGroupTreeNode(const CGroupRecord *record)
{
    if (!record || record->groupType() == GT_Undefined)
        return 0;
    quint64 id = 0;
    if (record->checkValidMembers(VM_UniqueId))
        id = record->uniqueId().toULongLong();
    if (id == 0)
        id = nextGroupNodeUniqueId();
    if (id == 0 || m_groupNodes.contains(id))
        return 0;
    if (!m_groupNodes.contains(1)) {
        qWarning("No root node available for CGroupNode in %s %d", kCommonDataGroupsUnit, __LINE__);
        return 0;
    }
    auto node = std::make_unique<CGroupNode>();
    node->setUniqueId(id);
    node->setGroupType(record->groupType());
    const unsigned long long taken = node->fillEntry(record);
    unsigned long long required = 0;
    if (node->groupType() == GT_Group)
        required = VM_ParentId;
    else if (node->groupType() == GT_DeviceChannel)
        required = VM_ParentId | VM_Key;
    if ((taken & required) != required)
        return 0;
    CGroupNode *parent = m_groupNodes.find(node->parentGroup());
    if (!parent) {
        qWarning("No parent node for CGroupNode given in %s %d", kCommonDataGroupsUnit, __LINE__);
        return 0;
    }
    // Last child of the parent.
    CGroupNode *last = m_groupNodes.find(parent->firstChild());
    if (!last) {
        parent->setFirstChild(id);
    } else {
        QSet<quint64> seen;
        while (last->next() != 0 && !seen.contains(last->next())) {
            seen.insert(last->uniqueId());
            CGroupNode *next = m_groupNodes.find(last->next());
            if (!next)
                break; // a dangling link: append after the last node that exists
            last = next;
        }
        last->setNext(id);
    }
    CGroupNode *added = m_groupNodes.insert(id, std::move(node));
    if (added->groupType() == GT_DeviceChannel)
        m_channelNodes.insert(added->deviceChannel(), id);
    if (added->serialize(true, GroupMembers, getDbConnectionName()))
        return id;
    // The write failed: the tree goes back to what it was.
    unlinkGroupNode(added);
    if (added->groupType() == GT_DeviceChannel)
        m_channelNodes.remove(added->deviceChannel(), id);
    m_groupNodes.take(id);
    return 0;
}

void CCommonData::unlinkGroupNode(const CGroupNode *node)
{
    const quint64 id = node->uniqueId();
    m_groupNodes.forEach([&](quint64, CGroupNode *other) {
        if (other->next() == id)
            other->setNext(node->next());
        if (other->firstChild() == id)
            other->setFirstChild(node->next());
    });
}

template<typename F> void CCommonData::walkGroupTree(quint64 id, bool recursive, F &&visit) const
{
    const CGroupNode *start = m_groupNodes.find(id);
    if (!start)
        return;
    // Pre-order: a node, its children, then its next sibling. The seen set ends a
    // broken chain that loops.
    std::vector<quint64> pending{start->firstChild()};
    QSet<quint64> seen{id};
    while (!pending.empty()) {
        const quint64 current = pending.back();
        pending.pop_back();
        const CGroupNode *node = current ? m_groupNodes.find(current) : nullptr;
        if (!node || seen.contains(current))
            continue;
        seen.insert(current);
        visit(node);
        pending.push_back(node->next());
        if (recursive)
            pending.push_back(node->firstChild());
    }
}

QList<quint64> CCommonData::listGroupTreeChildNodes(quint64 id, bool recursive) const
{
    QList<quint64> ids;
    walkGroupTree(id, recursive, [&](const CGroupNode *node) { ids.append(node->uniqueId()); });
    return ids;
}

QList<quint64> CCommonData::listGroupTreeGroups(quint64 id, bool recursive) const
{
    QList<quint64> ids;
    walkGroupTree(id, recursive, [&](const CGroupNode *node) {
        if (node->groupType() == GT_Group)
            ids.append(node->uniqueId());
    });
    return ids;
}

QList<CCommonData::Key> CCommonData::listGroupTreeDeviceChannels(quint64 id, bool recursive) const
{
    QList<Key> keys;
    walkGroupTree(id, recursive, [&](const CGroupNode *node) {
        if (node->groupType() == GT_DeviceChannel && !keys.contains(node->deviceChannel()))
            keys.append(node->deviceChannel());
    });
    return keys;
}

QList<quint64> CCommonData::listGroupTreeGroupIds(const QString &deviceChannel) const
{
    return m_channelNodes.values(DeviceChannelKey(deviceChannel));
}

QList<quint64> CCommonData::listGroupTreeParentNodes(quint64 id) const
{
    QList<quint64> ids;
    const CGroupNode *node = m_groupNodes.find(id);
    QSet<quint64> seen{id};
    while (node) {
        const quint64 parent = node->parentGroup();
        node = seen.contains(parent) ? nullptr : m_groupNodes.find(parent);
        if (node) {
            ids.append(parent);
            seen.insert(parent);
        }
    }
    return ids;
}

bool CCommonData::groupRecord(ARecord *record) const
{
    return m_groupNodes.fillRecord(record);
}

unsigned long long CCommonData::setGroupRecord(const QVariant &id, const ARecord *record, bool *changed, void *,
                                               bool force)
{
    bool ok = false;
    const quint64 key = id.toULongLong(&ok);
    if (!ok)
        return 0;
    if (changed)
        *changed = false;
    CGroupNode *node = m_groupNodes.find(key);
    if (!node)
        return 0;
    const quint64 previousParent = node->parentGroup();
    const DeviceChannelKey previousChannel = node->deviceChannel();
    unsigned long long mask = node->fillEntry(record);
    if ((mask & VM_ParentId) && !onParentNodeChanged(key)) {
        node->setParentGroup(previousParent);
        mask &= ~quint64(VM_ParentId);
    }
    if ((mask & VM_Key) && !onDeviceChannelChanged(key, previousChannel)) {
        node->setDeviceChannel(previousChannel);
        mask &= ~quint64(VM_Key);
    }
    if ((mask & GroupMembers) || force) {
        if (changed)
            *changed = true;
        node->serialize(true, force ? GroupMembers : mask, getDbConnectionName());
    } else if (key == 1) {
        node->serialize(true, GroupMembers, getDbConnectionName()); // how the root gets its row
    }
    return mask;
}

bool CCommonData::onParentNodeChanged(quint64 id)
{
    CGroupNode *node = m_groupNodes.find(id);
    if (!node) {
        qWarning("CGroupTree::changeParentNode: trying to reparent a group which is not available.");
        return false;
    }
    const quint64 parentId = node->parentGroup();
    CGroupNode *parent = m_groupNodes.find(parentId);
    if (!parent) {
        qWarning("CGroupTree::changeParentNode: trying to reparent a group to a node which is not available.");
        return false;
    }
    if (parentId == id) {
        qWarning("CGroupTree::changeParentNode: trying to reparent a group to its own.");
        return false;
    }
    if (listGroupTreeChildNodes(id, true).contains(parentId)) {
        qWarning("CGroupTree::changeParentNode: trying to reparent a group to its own child.");
        return false;
    }
    unlinkGroupNode(node);
    node->setNext(parent->firstChild());
    parent->setFirstChild(id);
    return true;
}

bool CCommonData::onDeviceChannelChanged(quint64 id, const DeviceChannelKey &previous)
{
    const CGroupNode *node = m_groupNodes.find(id);
    if (!node) {
        qWarning("CGroupTree::changeDeviceChannel: trying to change groupType of non existing node.");
        return false;
    }
    const DeviceChannelKey current = node->deviceChannel();
    if (current.deviceId() == 0 || current.channelNumber() < 0) {
        qWarning("CGroupTree::changeDeviceChannel: trying to erase an existing deviceChannel!");
        return false;
    }
    m_channelNodes.remove(previous, id);
    m_channelNodes.insert(current, id);
    return true;
}

bool CCommonData::removeGroupTreeNode(quint64 id)
{
    const CGroupNode *node = m_groupNodes.find(id);
    if (!node) {
        qWarning("Trying to remove a non existing group.");
        return false;
    }
    if (id == 1) {
        qWarning("Removing root node is not permitted.");
        return false;
    }
    if (node->firstChild() != 0) {
        qWarning("Trying to remove a node which still has child nodes.");
        return false;
    }
    std::unique_ptr<CGroupNode> taken = m_groupNodes.take(id);
    taken->removeDatabaseEntry(getDbConnectionName()); // its result does not stop the removal
    unlinkGroupNode(taken.get());
    if (taken->groupType() == GT_DeviceChannel)
        m_channelNodes.remove(taken->deviceChannel(), id);
    return true;
}

} // namespace P7742::DataModel
