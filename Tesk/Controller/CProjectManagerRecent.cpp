// CProjectManager: the recent project files and the recent device-settings file, kept in the
// settings store; the listed project files are watched on disk.
#include "Controller/CApplication.h"
#include "CAppSettings.h"
#include "Controller/CProjectManager.h"
#include "DataModel/projectInfo.h"

#include <QFileInfo>

namespace P7742::Controller {

using quorvel::CoreLib::CFileSystemWatcher;

QString CProjectManager::determineCleanPath(const QString &path)
{
    return CApplication::useCaseSensitiveFileNames() ? path : path.toLower();
}

void CProjectManager::addToMRUProjects(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QString clean = determineCleanPath(path);
    DataModel::CProjectInfo *info = m_recentInfo.value(clean);
    if (m_recentProjects.contains(clean)) {
        m_recentProjects.removeOne(clean);
        m_recentProjects.prepend(clean);
    } else {
        info = new DataModel::CProjectInfo(0, 0);
        m_recentProjects.prepend(clean);
        m_recentInfo.insert(clean, info);
        info->setPath(path);
        if (!m_recentWatcher) {
            m_recentWatcher = new ProjectFileWatcher::CProjectFileWatcher();
            connect(m_recentWatcher, &CFileSystemWatcher::FileChanged, this, &CProjectManager::onMRUFileChanged);
        }
        m_recentWatcher->AddPath(clean);
    }
    if (info) {
        // The entry keeps the letter case under which it was first listed.
        const QString stored = info->path();
        const bool read = info->serializeFromExternalFile(path, true);
        info->setPath(stored);
        if (read) {
            emit mruProjectAdded(stored);
        } else {
            removeFromMRUProjects(clean);
        }
    } else {
        removeFromMRUProjects(clean);
    }
    while (m_recentProjects.size() > kMaxRecentProjects)
        removeFromMRUProjects(m_recentProjects.last());
}

void CProjectManager::removeFromMRUProjects(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString clean = determineCleanPath(path);
    if (DataModel::CProjectInfo *info = m_recentInfo.take(clean)) {
        emit mruProjectRemoved(info->path());
        delete info;
    }
    m_recentProjects.removeOne(clean);
    if (m_recentWatcher) {
        m_recentWatcher->RemovePath(clean);
        if (m_recentWatcher->Count() == 0) {
            m_recentWatcher->deleteLater();
            m_recentWatcher = nullptr;
        }
    }
}

void CProjectManager::onMRUFileChanged(const QString &path, CFileSystemWatcher::FileWatcherChanges changes)
{
    if (changes.testFlag(CFileSystemWatcher::FileRemoved))
        removeFromMRUProjects(path);
    else
        addToMRUProjects(path);
}

QStringList CProjectManager::mruPathsToStore() const
{
    QStringList paths;
    for (const QString &clean : qAsConst(m_recentProjects)) {
        if (paths.size() == kMaxRecentProjects)
            break;
        const DataModel::CProjectInfo *info = m_recentInfo.value(clean);
        paths << (info ? info->path() : clean);
    }
    return paths;
}

void CProjectManager::storeMRUProjects(const QStringList &paths)
{
    CAppSettings settings;
    settings.remove(QStringLiteral("ProjectFile"));
    settings.beginWriteArray(QStringLiteral("ProjectFile"));
    for (int i = 0; i < paths.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Path"), paths.at(i));
    }
    settings.endArray();
}

int CProjectManager::saveMRUProjects()
{
    const QStringList paths = mruPathsToStore();
    storeMRUProjects(paths);
    return paths.size();
}

int CProjectManager::loadMRUProjects()
{
    CAppSettings settings;
    const int size = settings.beginReadArray(QStringLiteral("ProjectFile"));
    QStringList paths;
    for (int i = qMin(size, kMaxRecentProjects) - 1; i >= 0; --i) {
        settings.setArrayIndex(i);
        paths << settings.value(QStringLiteral("Path"), QString()).toString();
    }
    settings.endArray();
    // Added oldest first, so the stored order comes back.
    for (const QString &path : qAsConst(paths))
        addToMRUProjects(path);
    return size;
}

void CProjectManager::saveMRUDeviceProperties()
{
    CAppSettings settings;
    settings.beginGroup(QStringLiteral("ServiceFile"));
    settings.setValue(QStringLiteral("ServiceFileMru"),
                      m_recentDeviceProperties.isEmpty() ? QString()
                                                         : QFileInfo(m_recentDeviceProperties).absoluteFilePath());
    settings.endGroup();
}

bool CProjectManager::loadMRUDeviceProperties()
{
    CAppSettings settings;
    settings.beginGroup(QStringLiteral("ServiceFile"));
    m_recentDeviceProperties = settings.value(QStringLiteral("ServiceFileMru"), QString()).toString();
    settings.endGroup();
    return !m_recentDeviceProperties.isEmpty();
}

QStringList CProjectManager::mruProjects() const
{
    QStringList paths;
    for (const QString &clean : m_recentProjects) {
        const DataModel::CProjectInfo *info = m_recentInfo.value(clean);
        paths << (info ? info->path() : clean);
    }
    return paths;
}

DataModel::CProjectInfo *CProjectManager::mruProjectInfo(const QString &cleanPath) const
{
    return m_recentInfo.value(cleanPath);
}

void CProjectManager::mruProjectInfoRecord(DataModel::CProjectInfoRecord *record) const
{
    if (!record || record->path().isEmpty())
        return;
    if (const DataModel::CProjectInfo *info = m_recentInfo.value(determineCleanPath(record->path())))
        info->fillRecord(record);
}

} // namespace P7742::Controller
