#include "Controller/AControllerManager.h"

#include "Controller/CController.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

namespace P7742::Controller {

AControllerManager::AControllerManager(CController *controller)
    : QObject(nullptr)
    , m_controller(controller)
{
}

AControllerManager::~AControllerManager() = default;

int AControllerManager::onInitController()
{
    return 0;
}

void AControllerManager::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void AControllerManager::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode) {}

void AControllerManager::onDataAboutToBeRemoved(DataType, const QVariant &, const QVariant &) {}

void AControllerManager::onDataAdded(DataType, const QVariant &, const QVariant &) {}

void AControllerManager::onDataChanged(DataType, const QVariant &, quint64, const QVariant &) {}

void AControllerManager::onDataAddedList(DataType dataType, const QVariantList &ids)
{
    if (!hearsEach(dataType, true, 0))
        return;
    const QVariant none;
    for (const QVariant &id : ids)
        onDataAdded(dataType, id, none);
}

void AControllerManager::onDataChangedList(DataType dataType, const QVariantList &ids, quint64 changes)
{
    if (!hearsEach(dataType, false, changes))
        return;
    const QVariant none;
    for (const QVariant &id : ids)
        onDataChanged(dataType, id, changes, none);
}

bool AControllerManager::hearsEach(DataType, bool, quint64) const
{
    return true;
}

void AControllerManager::onDataRemoved(DataType, const QVariant &, const QVariant &) {}

void AControllerManager::onMainWindowShow() {}

DataModel::CProjectDataSet *AControllerManager::projectDataSet() const
{
    DataModel::CProject *project = m_controller ? m_controller->currentProject() : nullptr;
    return project ? &project->dataSet() : nullptr;
}

quint16 AControllerManager::deviceIdOf(const QVariant &id)
{
    bool ok = false;
    const qulonglong value = id.toULongLong(&ok);
    return ok && value <= 0xffffu ? quint16(value) : quint16(0);
}

void AControllerManager::announceAdded(DataType dataType, quint64 id)
{
    if (id == 0 || signalsBlocked() || !m_controller)
        return;
    m_controller->emitDataAdded(dataType, QVariant::fromValue(id), QVariant());
    m_controller->setProjectModified(true);
}

bool AControllerManager::removeAnnounced(DataType dataType, DataGroup group, quint64 id, bool markModified)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return false;
    const QVariant key = QVariant::fromValue(id);
    m_controller->emitDataAboutToBeRemoved(dataType, key, QVariant());
    const bool removed = set->removeRecord(group, key);
    m_controller->emitDataRemoved(dataType, key, QVariant());
    if (markModified)
        m_controller->setProjectModified(true);
    return removed;
}

} // namespace P7742::Controller
