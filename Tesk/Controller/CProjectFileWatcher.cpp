#include "Controller/CProjectFileWatcher.h"
#include "Controller/CRestartCountTimer.h"
#include "DataModel/projectInfo.h"

namespace P7742::Controller::ProjectFileWatcher {

namespace {
int g_projectFileWatcherInterval = CProjectFileWatcher::kDefaultInterval;
const char *const kProjectFileWatcherIndex = "investigation";
} // namespace

CProjectFileWatcher::CProjectFileWatcher(QObject *parent)
    : CFileSystemWatcher(parent)
{
    connectResults();
}

CProjectFileWatcher::CProjectFileWatcher(const QString &path, QObject *parent)
    : CFileSystemWatcher(path, parent)
{
    connectResults();
}

CProjectFileWatcher::CProjectFileWatcher(const QStringList &paths, QObject *parent)
    : CFileSystemWatcher(paths, parent)
{
    connectResults();
}

CProjectFileWatcher::~CProjectFileWatcher()
{
    disconnect(this, &CProjectFileWatcher::resultsReady, this, &CProjectFileWatcher::OnResultsReady);
    m_pending.clear();
}

void CProjectFileWatcher::connectResults()
{
    connect(this, &CProjectFileWatcher::resultsReady, this, &CProjectFileWatcher::OnResultsReady);
}

void CProjectFileWatcher::setInvestigationInterval(int milliseconds)
{
    g_projectFileWatcherInterval = milliseconds > 0 ? milliseconds : kDefaultInterval;
}

int CProjectFileWatcher::investigationInterval()
{
    return g_projectFileWatcherInterval;
}

void CProjectFileWatcher::OnFileChanged(const QString &path)
{
    for (const auto &entry : m_pending) {
        if (entry.second.path == path)
            return; // the running investigation covers this change
    }
    const int index = m_nextIndex++;
    auto timer = std::make_unique<CRestartCountTimer>();
    // Also a child: it shows among the watcher's objects. The entry deletes it first (it
    // leaves the children then), in the destructor at the latest.
    timer->setParent(this);
    timer->setInterval(g_projectFileWatcherInterval);
    timer->setProperty(kProjectFileWatcherIndex, index);
    connect(timer.get(), &QTimer::timeout, this, &CProjectFileWatcher::OnInvestigationRetry);
    timer->start();
    m_pending[index] = Investigation{ path, std::move(timer) };
}

void CProjectFileWatcher::OnInvestigationRetry()
{
    auto *timer = qobject_cast<CRestartCountTimer *>(sender());
    if (!timer)
        return;
    const int index = timer->property(kProjectFileWatcherIndex).toInt();
    const auto found = m_pending.find(index);
    if (found == m_pending.end() || found->second.timer.get() != timer)
        return;
    DataModel::CProjectInfo info(0, 0);
    const bool readable = info.serializeFromExternalFile(found->second.path, false);
    if (readable || timer->GetRestartCount() >= kMaxTries) {
        timer->stop();
        // The timer is in its own timeout: it goes once that has returned.
        found->second.timer.release()->deleteLater();
        emit resultsReady(index);
        return;
    }
    timer->start();
}

void CProjectFileWatcher::OnResultsReady(int index)
{
    const auto found = m_pending.find(index);
    if (found == m_pending.end())
        return;
    const QString path = found->second.path;
    m_pending.erase(found);
    // A path that stopped being watched meanwhile is not reported.
    if (!GetPaths().contains(path))
        return;
    const FileWatcherChanges changes = UpdateFileState(path);
    if (changes == FileRemoved)
        RemoveFileWatcher(path);
    else
        AddFileWatcher(path);
    emit FileChanged(path, changes);
}

} // namespace P7742::Controller::ProjectFileWatcher
