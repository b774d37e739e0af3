#include "Controller/CProjectStateWatcher.h"

#include "Controller/AController.h"

namespace P7742::Controller {

CProjectStateWatcher::CProjectStateWatcher(AController *controller,
                                           DataModel::CProjectInfoRecord::ProjectState state)
    : m_controller(controller)
{
    if (!m_controller)
        return;
    DataModel::CProjectInfoRecord record(DataModel::CProjectInfoRecord::M_ProjectState);
    if (m_controller->getRecord(&record))
        m_previous = record.GetProjectState();
    DataModel::CProjectInfoRecord next;
    next.SetProjectState(state);
    m_controller->setRecord(QVariant(0), &next, nullptr, nullptr, true);
}

CProjectStateWatcher::~CProjectStateWatcher()
{
    if (!m_controller)
        return;
    DataModel::CProjectInfoRecord record;
    record.SetProjectState(m_previous);
    m_controller->setRecord(QVariant(0), &record, nullptr, nullptr, true);
}

} // namespace P7742::Controller
