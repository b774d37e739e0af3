#pragma once

// Watches files and reports each change with the attributes that changed. A file that
// vanishes is looked at once more one duty cycle later, so that a file an editor replaces
// (removes and writes anew) is still followed. One thread: the owner's event loop.

#include "strund_global.h"

#include <QDateTime>
#include <QFileDevice>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace quorvel::CoreLib {

class STRUND_EXPORT CFileSystemWatcher : public QObject
{
    Q_OBJECT

public:
    struct FileInfo
    {
        QFileDevice::Permissions permissions;
        quint32 ownerId = 0;
        quint32 groupId = 0;
        qint64 size = 0;
        // The birth time where the file system keeps one, else null.
        QDateTime created;
        QDateTime lastModified;
    };

    enum FileWatcherChange {
        FileRemoved = 0x0002,
        FileExists = 0x0004,
        PermissionsChanged = 0x0100,
        OwnerChanged = 0x0200,
        GroupChanged = 0x0400,
        SizeChanged = 0x0800,
        CreatedChanged = 0x1000,
        LastModifiedChanged = 0x2000,
    };
    Q_DECLARE_FLAGS(FileWatcherChanges, FileWatcherChange)
    Q_FLAG(FileWatcherChanges)

    explicit CFileSystemWatcher(QObject *parent = nullptr);
    CFileSystemWatcher(const QString &path, QObject *parent = nullptr);
    CFileSystemWatcher(const QStringList &paths, QObject *parent = nullptr);
    ~CFileSystemWatcher() override;

    // Watches an existing file and stores its attributes; false for an empty path, a
    // missing file or a path the toolkit watcher refuses.
    bool AddPath(const QString &path);
    int AddPaths(const QStringList &paths);
    // Stops watching (also a pending poll); false when the path is not watched.
    bool RemovePath(const QString &path);
    int RemovePaths(const QStringList &paths);
    void Clear();
    QStringList GetPaths() const;
    int Count() const;
    // Delay of the look after a file vanished, in ms; 0 or less reports the removal at once.
    void SetDutyCycle(int milliseconds);
    int GetDutyCycle() const;

    // The toolkit watcher alone; the stored attributes stay untouched.
    bool AddFileWatcher(const QString &path);
    bool RemoveFileWatcher(const QString &path);
    // The file's current attributes; false (out untouched) when it does not exist.
    bool FileInformation(const QString &path, FileInfo &out) const;
    // Compares the current attributes with the stored ones and stores the current ones.
    FileWatcherChanges UpdateFileState(const QString &path);

signals:
    void FileChanged(const QString &path, CFileSystemWatcher::FileWatcherChanges changes);

protected slots:
    virtual void OnFileChanged(const QString &path);
    void OnTimerTick();

private:
    // Device and inode of the file the toolkit watcher follows under a path.
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity &o) const
        {
            return device == o.device && inode == o.inode;
        }
    };
    static bool identityOf(const QString &path, FileIdentity &id);
    bool isWatchedByToolkit(const QString &path) const;
    void followReplacedFile(const QString &path);
    // A watched file the toolkit watcher lost: poll it later, or report it removed.
    void handleVanished(const QString &path);
    void deleteLaterOwned(QObject *object);
    // Deletes the toolkit watcher (deferred: it may be emitting) once it watches nothing.
    void dropIdleWatcher();

    int m_dutyCycle = 1000;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QHash<QString, FileInfo> m_files;
    std::map<QString, std::unique_ptr<QTimer>> m_pollTimers;
    QHash<QString, FileIdentity> m_watchedIds;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CFileSystemWatcher::FileWatcherChanges)

} // namespace quorvel::CoreLib

Q_DECLARE_METATYPE(quorvel::CoreLib::CFileSystemWatcher::FileWatcherChanges)
