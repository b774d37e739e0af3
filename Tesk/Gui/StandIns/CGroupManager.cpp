#include "Gui/StandIns/CGroupManager.h"

#include "Controller/CController.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

namespace P7742::Controller {

CGroupManager::CGroupManager(AController *controller)
    : m_controller(controller)
{
}

QList<quint64> CGroupManager::listGroupTreeChildNodes(quint64 id, bool recursive) const
{
    DataModel::CProject *project = m_controller ? m_controller->currentProject() : nullptr;
    return project ? project->dataSet().listGroupTreeChildNodes(id, recursive) : QList<quint64>();
}

} // namespace P7742::Controller
