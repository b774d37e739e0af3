// The group manager's queries of the group tree.
#include "Controller/CGroupManager.h"

#include "Controller/CController.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

namespace P7742::Controller {

using quorvel::CoreLib::DataTypes::CKey;

CGroupManager::CGroupManager(CController *controller)
    : AControllerManager(controller)
{ }

CGroupManager::~CGroupManager() = default;

const DataModel::CProjectDataSet *CGroupManager::dataSet() const
{
    const DataModel::CProject *project = controller() ? controller()->currentProject() : nullptr;
    return project ? &project->dataSet() : nullptr;
}

QList<quint64> CGroupManager::listGroupTreeParentNodes(quint64 id) const
{
    const DataModel::CProjectDataSet *set = dataSet();
    return set ? set->listGroupTreeParentNodes(id) : QList<quint64>();
}

QList<quint64> CGroupManager::listGroupTreeChildNodes(quint64 id, bool recursive) const
{
    const DataModel::CProjectDataSet *set = dataSet();
    return set ? set->listGroupTreeChildNodes(id, recursive) : QList<quint64>();
}

QList<CKey> CGroupManager::listGroupTreeDeviceChannels(quint64 id, bool recursive) const
{
    const DataModel::CProjectDataSet *set = dataSet();
    return set ? set->listGroupTreeDeviceChannels(id, recursive) : QList<CKey>();
}

QList<quint64> CGroupManager::listGroupTreeGroupIds(const QString &deviceChannel) const
{
    const DataModel::CProjectDataSet *set = dataSet();
    return set ? set->listGroupTreeGroupIds(deviceChannel) : QList<quint64>();
}

QList<quint64> CGroupManager::listGroupTreeGroups(quint64 id, bool recursive) const
{
    const DataModel::CProjectDataSet *set = dataSet();
    return set ? set->listGroupTreeGroups(id, recursive) : QList<quint64>();
}

quint64 CGroupManager::rootGroupTreeId() const
{
    const DataModel::CProjectDataSet *set = dataSet();
    return set ? set->rootGroupTreeId() : 0;
}

} // namespace P7742::Controller
