// The file watcher: attribute snapshots, change reports and the poll after a removal.
#include "CFileSystemWatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <sys/stat.h>

namespace quorvel::CoreLib {

CFileSystemWatcher::CFileSystemWatcher(QObject *parent)
    : QObject(parent)
{
    // Under the name the signal's signature uses, for queued connections and spies.
    static const int registered =
        qRegisterMetaType<FileWatcherChanges>("CFileSystemWatcher::FileWatcherChanges");
    Q_UNUSED(registered);
}

CFileSystemWatcher::CFileSystemWatcher(const QString &path, QObject *parent)
    : CFileSystemWatcher(parent)
{
    AddPath(path);
}

CFileSystemWatcher::CFileSystemWatcher(const QStringList &paths, QObject *parent)
    : CFileSystemWatcher(parent)
{
    AddPaths(paths);
}

CFileSystemWatcher::~CFileSystemWatcher() = default;

bool CFileSystemWatcher::AddPath(const QString &path)
{
    FileInfo info;
    if (path.isEmpty() || !FileInformation(path, info) || !AddFileWatcher(path))
        return false;
    m_files.insert(path, info);
    return true;
}

int CFileSystemWatcher::AddPaths(const QStringList &paths)
{
    int added = 0;
    for (const QString &path : paths)
        added += AddPath(path) ? 1 : 0;
    return added;
}

bool CFileSystemWatcher::RemovePath(const QString &path)
{
    if (!m_files.contains(path))
        return false;
    if (m_watcher) {
        m_watcher->removePath(path);
        m_watchedIds.remove(path);
        dropIdleWatcher();
    }
    m_pollTimers.erase(path);
    m_files.remove(path);
    return true;
}

int CFileSystemWatcher::RemovePaths(const QStringList &paths)
{
    int removed = 0;
    for (const QString &path : paths)
        removed += RemovePath(path) ? 1 : 0;
    return removed;
}

void CFileSystemWatcher::Clear()
{
    const QStringList paths = m_files.keys();
    for (const QString &path : paths)
        RemovePath(path);
}

QStringList CFileSystemWatcher::GetPaths() const
{
    return m_files.keys();
}

int CFileSystemWatcher::Count() const
{
    return m_files.size();
}

void CFileSystemWatcher::SetDutyCycle(int milliseconds)
{
    m_dutyCycle = milliseconds;
}

int CFileSystemWatcher::GetDutyCycle() const
{
    return m_dutyCycle;
}

bool CFileSystemWatcher::AddFileWatcher(const QString &path)
{
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this,
                &CFileSystemWatcher::OnFileChanged);
    }
    const bool added = m_watcher->addPath(path);
    FileIdentity id;
    if (added && identityOf(path, id))
        m_watchedIds.insert(path, id);
    dropIdleWatcher();
    return added;
}

bool CFileSystemWatcher::RemoveFileWatcher(const QString &path)
{
    if (!m_watcher)
        return true;
    const bool removed = m_watcher->removePath(path);
    m_watchedIds.remove(path);
    dropIdleWatcher();
    return removed;
}

bool CFileSystemWatcher::FileInformation(const QString &path, FileInfo &out) const
{
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    out.permissions = file.permissions();
    out.ownerId = file.ownerId();
    out.groupId = file.groupId();
    out.size = file.size();
    // Never the status-change time: every attribute change moves that one.
    out.created = file.birthTime();
    out.lastModified = file.lastModified();
    return true;
}

CFileSystemWatcher::FileWatcherChanges CFileSystemWatcher::UpdateFileState(const QString &path)
{
    FileInfo now;
    if (!FileInformation(path, now))
        return FileRemoved;
    const FileInfo before = m_files.value(path);
    FileWatcherChanges changes = FileExists;
    if (now.permissions != before.permissions)
        changes |= PermissionsChanged;
    if (now.ownerId != before.ownerId)
        changes |= OwnerChanged;
    if (now.groupId != before.groupId)
        changes |= GroupChanged;
    if (now.size != before.size)
        changes |= SizeChanged;
    if (now.created != before.created)
        changes |= CreatedChanged;
    if (now.lastModified != before.lastModified)
        changes |= LastModifiedChanged;
    m_files.insert(path, now);
    return changes;
}

void CFileSystemWatcher::OnFileChanged(const QString &path)
{
    if (isWatchedByToolkit(path)) {
        emit FileChanged(path, UpdateFileState(path));
        followReplacedFile(path);
        return;
    }
    handleVanished(path);
}

void CFileSystemWatcher::handleVanished(const QString &path)
{
    if (m_dutyCycle > 0) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::CoarseTimer);
        timer->setInterval(m_dutyCycle);
        connect(timer.get(), &QTimer::timeout, this, &CFileSystemWatcher::OnTimerTick);
        timer->start();
        m_pollTimers[path] = std::move(timer);
        RemoveFileWatcher(path);
        return;
    }
    RemovePath(path);
    emit FileChanged(path, FileRemoved);
}

void CFileSystemWatcher::OnTimerTick()
{
    auto *timer = qobject_cast<QTimer *>(sender());
    if (!timer)
        return;
    timer->stop();
    QString path;
    for (auto it = m_pollTimers.begin(); it != m_pollTimers.end(); ++it) {
        if (it->second.get() == timer) {
            path = it->first;
            deleteLaterOwned(it->second.release());
            m_pollTimers.erase(it);
            break;
        }
    }
    if (path.isEmpty())
        return; // not a poll of this watcher
    const FileWatcherChanges changes = UpdateFileState(path);
    emit FileChanged(path, changes);
    if (!changes.testFlag(FileRemoved))
        AddFileWatcher(path);
    else
        RemovePath(path);
}

bool CFileSystemWatcher::identityOf(const QString &path, FileIdentity &id)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    return true;
}

bool CFileSystemWatcher::isWatchedByToolkit(const QString &path) const
{
    return m_watcher && m_watcher->files().contains(path);
}

void CFileSystemWatcher::followReplacedFile(const QString &path)
{
    // After a save by rename the toolkit watcher still follows the old, unlinked file:
    // watch the file that now has the name.
    FileIdentity now;
    if (!isWatchedByToolkit(path) || !identityOf(path, now))
        return;
    const auto it = m_watchedIds.constFind(path);
    if (it != m_watchedIds.constEnd() && *it == now)
        return;
    m_watcher->removePath(path);
    if (m_watcher->addPath(path)) {
        m_watchedIds.insert(path, now);
        return;
    }
    // Gone again in between: as for any vanished file.
    m_watchedIds.remove(path);
    handleVanished(path);
}

void CFileSystemWatcher::dropIdleWatcher()
{
    if (!m_watcher || !m_watcher->files().isEmpty() || !m_watcher->directories().isEmpty())
        return;
    m_watcher->disconnect(this);
    deleteLaterOwned(m_watcher.release());
}

void CFileSystemWatcher::deleteLaterOwned(QObject *object)
{
    // Deferred, since it may be the sender of the running slot; a child meanwhile, so that
    // it goes with this object when no event loop runs any more.
    object->setParent(this);
    object->deleteLater();
}

} // namespace quorvel::CoreLib
