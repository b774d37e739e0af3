#include "Controller/CProjectManager.h"

#include "Controller/CController.h"
#include "DataModel/project.h"

namespace P7742::Controller {

namespace {
CProjectManager *s_instance = nullptr;
}

CProjectManager::CProjectManager(CController *controller)
    : AControllerManager(controller)
{
    if (s_instance)
        qWarning("CProjectManager: a second instance replaces the first");
    s_instance = this;
    m_project = new DataModel::CProject(this);
    if (!m_project->isValid())
        qCritical("CProjectManager: the working project could not be created (%d)", m_project->lastError());
}

CProjectManager::~CProjectManager()
{
    releaseProjectFile();
    if (s_instance == this)
        s_instance = nullptr;
}

CProjectManager *CProjectManager::getInstance()
{
    return s_instance;
}

int CProjectManager::newProject()
{
    if (m_project)
        return R_ProjectExists;
    m_project = new DataModel::CProject(this);
    return R_Ok;
}

int CProjectManager::newFile()
{
    CController *c = controller();
    if (c) {
        c->reset(0, 100);
        c->createUserViews();
        c->setProjectModified(false);
    }
    return R_Ok;
}

int CProjectManager::saveProject(const QString &path)
{
    qWarning("CProjectManager::saveProject: saving project files is not available (%s)", qPrintable(path));
    return R_NotDone;
}

void CProjectManager::lockProjectFile(bool lock, const QString &path)
{
    if (m_lockFile.isOpen())
        m_lockFile.close();
    m_lockFile.setFileName(QString());
    if (!lock || !QFile::exists(path))
        return;
    m_lockFile.setFileName(path);
    // The open handle is the lock; a file that cannot be opened is not held.
    m_lockFile.open(QIODevice::ReadWrite);
}

} // namespace P7742::Controller
