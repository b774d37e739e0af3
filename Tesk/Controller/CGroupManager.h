#pragma once

// CGroupManager: the project's group tree as the remote manager and the group actions see
// it: a node's ancestors, children, channels and groups, and the nodes of one channel; and
// its upkeep (CGroupManagerTree.cpp): adding and removing nodes, dropping the channel nodes
// of a device that leaves the project or of a channel that may no longer be in groups, and
// mirroring channel names into the nodes, telling the remote manager whenever the channel
// membership of groups changes. The tree lives in the open project's data set; the manager
// keeps nothing of its own and answers empty lists (root 0) while no project is open. Main
// thread only.

#include "Controller/AControllerManager.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CKey.h"

#include <QList>
#include <QVariant>
#include <QString>

#include <functional>

namespace P7742::DataModel {
class CGroupRecord;
class CProjectDataSet;
} // namespace P7742::DataModel

namespace P7742::Controller {

class CGroupManager : public AControllerManager
{
    Q_OBJECT

public:
    explicit CGroupManager(CController *controller);
    ~CGroupManager() override;

    // The node's ancestors, parent first, root last; empty for the root and unknown ids.
    QList<quint64> listGroupTreeParentNodes(quint64 id) const;
    // The node's children, or (recursive) all its descendants.
    QList<quint64> listGroupTreeChildNodes(quint64 id, bool recursive) const;
    // The device-channel keys of the channel nodes among the children, or in the subtree.
    QList<quorvel::CoreLib::DataTypes::CKey> listGroupTreeDeviceChannels(quint64 id, bool recursive) const;
    // The ids of every channel node that holds the channel (its key's text form).
    QList<quint64> listGroupTreeGroupIds(const QString &deviceChannel) const;
    // The group nodes among the children, or in the subtree.
    QList<quint64> listGroupTreeGroups(quint64 id, bool recursive) const;
    // 1, or 0 while no project is open.
    quint64 rootGroupTreeId() const;

    // --- upkeep ---
    // The new node's id, 0 when the data set refuses it (nothing announced then). A channel
    // node tells the remote manager about its ancestors.
    quint64 addGroupTreeNode(const DataModel::CGroupRecord &record);
    // Removes the node with its subtree, children first. False without a project, for the
    // root, and when the data set refuses to remove an existing node; an id not in the tree
    // removes nothing and answers true. The remote manager checks locks and group items
    // again in every case but the first two.
    bool removeGroupTreeNode(quint64 id);
    // The recursive step: appends the ids of the removed group nodes, children first.
    bool removeGroupTreeNodeInternal(quint64 id, QList<quint64> *removedGroups);
    // Removes every channel node of the device; the number removed.
    int removeDeviceFromGroupTree(quint16 deviceId);
    // Gives the channel's nodes the channel's user name.
    void updateDeviceChannelName(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &channel);
    // Removes the channel's nodes when it is a multi-way channel other than the first; the
    // number removed, -1 when that does not apply (or the channel is unknown).
    int removeNotExistingChannel(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &channel);

    // A device leaving the project, a channel's new name or loudspeaker setup.
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;

private:
    // The open project's data set; null without a project.
    const DataModel::CProjectDataSet *dataSet() const;
    // The channel nodes below the root whose channel matches.
    QList<quint64> channelNodes(const std::function<bool(const quorvel::CoreLib::DataTypes::CKey &)> &matches) const;
};

} // namespace P7742::Controller
