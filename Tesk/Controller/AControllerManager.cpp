#include "Controller/AControllerManager.h"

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

void AControllerManager::onDataAboutToBeRemoved(DataType, QVariant, QVariant) {}

void AControllerManager::onDataAdded(DataType, QVariant, QVariant) {}

void AControllerManager::onDataChanged(DataType, QVariant, quint64, QVariant) {}

void AControllerManager::onDataRemoved(DataType, QVariant, QVariant) {}

void AControllerManager::onMainWindowShow() {}

} // namespace P7742::Controller
