#pragma once

// CGroupManager: the project's group tree as the remote manager and the group actions see
// it: a node's ancestors, children, channels and groups, and the nodes of one channel. The
// tree lives in the open project's data set; the manager keeps nothing of its own and
// answers empty lists (root 0) while no project is open. Main thread only.

#include "Controller/AControllerManager.h"

#include "dataTypes/CKey.h"

#include <QList>
#include <QString>

namespace P7742::DataModel {
class CProjectDataSet;
}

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

private:
    // The open project's data set; null without a project.
    const DataModel::CProjectDataSet *dataSet() const;
};

} // namespace P7742::Controller
