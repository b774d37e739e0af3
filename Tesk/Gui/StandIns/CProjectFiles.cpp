#include "Gui/StandIns/CProjectFiles.h"

#include "Controller/CController.h"
#include "Controller/CProjectManager.h"

namespace P7742::GUI {

namespace {
constexpr int kNotAvailable = -1;
}

CProjectFiles::CProjectFiles(Controller::AController *controller)
    : m_controller(controller)
{
}

int CProjectFiles::newFile()
{
    Controller::CProjectManager *manager = m_controller ? m_controller->projectManager() : nullptr;
    return manager ? manager->newFile() : kNotAvailable;
}

int CProjectFiles::openProject(const QString &path)
{
    Controller::CProjectManager *manager = m_controller ? m_controller->projectManager() : nullptr;
    return manager ? manager->openProject(path) : kNotAvailable;
}

int CProjectFiles::saveProject(const QString &path)
{
    Controller::CProjectManager *manager = m_controller ? m_controller->projectManager() : nullptr;
    return manager ? manager->saveProject(path) : kNotAvailable;
}

int CProjectFiles::openDeviceProperties(const QString &path)
{
    Controller::CProjectManager *manager = m_controller ? m_controller->projectManager() : nullptr;
    return manager ? manager->openDeviceProperties(path) : kNotAvailable;
}

int CProjectFiles::saveDeviceProperties(const QString &path)
{
    Controller::CProjectManager *manager = m_controller ? m_controller->projectManager() : nullptr;
    return manager ? manager->saveDeviceProperties(path) : kNotAvailable;
}

} // namespace P7742::GUI
