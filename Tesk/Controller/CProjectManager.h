#pragma once

// CProjectManager: keeps the one working project of the run and the lock on the current
// project file; opens project files through the project-file reader and saves the project
// atomically through a file-system seam.

#include "Controller/AControllerManager.h"

#include "Controller/CProjectFileWatcher.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <memory>

namespace P7742::DataModel {
class CProject;
class CProjectInfo;
class CProjectInfoRecord;
class CSourceGroupRecord;
class CTarvexSlotRecord;
}

namespace P7742::Controller {

class CProjectFileSystem;
namespace FileManager {
class CFileManagerTeskP;
class CFileManagerVaro;
}

class CProjectManager : public AControllerManager
{
    Q_OBJECT

public:
    // Result codes.
    enum Result : int {
        R_Ok = 0,
        R_NotDone = -1,
        R_ProjectExists = -3,
        R_Unsupported = -4,
        R_FileSystem = -5,
    };

    // Creates the working project; the single instance until it is destroyed.
    explicit CProjectManager(CController *controller);
    // Releases the project-file lock.
    ~CProjectManager() override;

    // The single instance; null when there is none.
    static CProjectManager *getInstance();

    // Never null after construction.
    DataModel::CProject *currentProject() const { return m_project; }
    // The path of the current project file; empty when there is none.
    QString currentFileName() const { return m_lockFile.fileName(); }

    // R_ProjectExists: the constructor made the working project already.
    int newProject();
    // Starts an empty project: the controller's reset, the default views, not modified.
    int newFile();
    // The program's first project when the start opened none: the empty project of newFile,
    // without its progress dialog. Nothing happens (false) when the project shows its views
    // already (an open from the command line, also a failed one, made them).
    bool newStartProject();
    // Opens a "teskp" or "plx2" file (suffix case ignored) through the reader. The file is
    // checked and its password asked before the open project is closed; an open refused then
    // leaves that project as it was, and one that fails after the close brings it back from a
    // copy, as it was (file, lock, password, modified flag). Only a successful open enters the
    // recent list.
    int openProject(const QString &path);
    // Saves to path (empty: the current file): the working database is copied into a new
    // file beside the target, synced and renamed over it, so the name always holds a whole
    // file. R_FileSystem when a file-system step fails. The syncs run on a thread of their own
    // while this thread serves its event loop without user input; the call returns when the
    // save is over. While it runs, another save, an open or a new project is refused with a
    // message (R_NotDone).
    int saveProject(const QString &path);

    // Deletes the left-over working databases of earlier runs in the working-database folder,
    // each with its "-journal", "-wal", "-shm" and ".lock" companions: only a group whose lock
    // this instance can take (a lock whose owner is gone is free), or an old one without a
    // lock. The current project's database always stays.
    void cleanUpAutoSaveProjects();
    int onInitController() override;
    // Goes to the device-settings file manager and then to the reader.
    void onMainWindowShow() override;

    // Forwarded to the reader; R_NotDone when there is none.
    int importTarvexFromFile(const QString &path);
    int listTarvexSlotsOfFile(const QString &path, QList<DataModel::CTarvexSlotRecord> &list);
    int listSourceGroupsOfFile(const QString &path, QList<DataModel::CSourceGroupRecord> &list);

    // Opens a device-settings file (suffix "varo", letter case counts) as a file interface
    // with file devices; the path becomes the recent device-settings file. R_Unsupported for
    // another suffix, R_NotDone when the file is refused.
    int openDeviceProperties(const QString &path);
    // Starts saving the connected amplifiers' settings to path and returns R_Ok at once,
    // whatever the save finds later; the path becomes the recent device-settings file.
    int saveDeviceProperties(const QString &path);
    FileManager::CFileManagerVaro *deviceSettings() const { return m_deviceSettings.get(); }

    // The data hooks go to the device-settings file manager and then to the reader.
    void onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataAdded(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    void onDataRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;

    // Replaces the file-system seam (tests); null restores the plain one.
    void setFileSystem(std::unique_ptr<CProjectFileSystem> fileSystem);
    CProjectFileSystem *fileSystem() const { return m_fileSystem.get(); }
    FileManager::CFileManagerTeskP *reader() const { return m_reader.get(); }

    // With lock: releases any lock, then holds the file at path open when it exists. Without:
    // closes the held file.
    void lockProjectFile(bool lock, const QString &path);
    void releaseProjectFile() { lockProjectFile(false, QString()); }
    bool isProjectFileLocked() const { return m_lockFile.isOpen(); }

    // Recent project files, most recent first, at most 5; each is watched and its project
    // information read. Kept in the settings store ("ProjectFile"/"Path").
    static constexpr int kMaxRecentProjects = 5;
    void addToMRUProjects(const QString &path);
    void removeFromMRUProjects(const QString &path);
    // Returns at once: the settings writer takes the list to disk.
    int saveMRUProjects();
    int loadMRUProjects();
    // The recent device-settings file ("ServiceFile"/"ServiceFileMru").
    void saveMRUDeviceProperties();
    bool loadMRUDeviceProperties();
    void setMRUDeviceProperties(const QString &path) { m_recentDeviceProperties = path; }
    QString mruDeviceProperties() const { return m_recentDeviceProperties; }
    // The stored paths (in the letter case first given), most recent first.
    QStringList mruProjects() const;
    // The entry of exactly that clean path, or null.
    DataModel::CProjectInfo *mruProjectInfo(const QString &cleanPath) const;
    // Fills the record from the entry of its path; a path not listed leaves it unchanged.
    void mruProjectInfoRecord(DataModel::CProjectInfoRecord *record) const;
    static QString determineCleanPath(const QString &path);
    // The watcher of the recent files; null while none is watched.
    ProjectFileWatcher::CProjectFileWatcher *mruWatcher() const { return m_recentWatcher; }

signals:
    void mruProjectAdded(QString path);
    void mruProjectRemoved(QString path);

public slots:
    void onMRUFileChanged(const QString &path, quorvel::CoreLib::CFileSystemWatcher::FileWatcherChanges changes);

private:
    // The recent list as stored: the paths as the user gave them, at most kMaxRecentProjects.
    QStringList mruPathsToStore() const;
    // Replaces the stored recent list.
    static void storeMRUProjects(const QStringList &paths);

    QStringList m_recentProjects; // clean paths
    QHash<QString, DataModel::CProjectInfo *> m_recentInfo; // owned
    ProjectFileWatcher::CProjectFileWatcher *m_recentWatcher = nullptr; // no parent; deleteLater
    QString m_recentDeviceProperties;

    DataModel::CProject *m_project = nullptr; // child
    QFile m_lockFile;
    std::unique_ptr<FileManager::CFileManagerVaro> m_deviceSettings;
    std::unique_ptr<FileManager::CFileManagerTeskP> m_reader;
    std::unique_ptr<CProjectFileSystem> m_fileSystem;
    bool m_saving = false;

    // How the project being opened is let in: the reader's or the password's error text,
    // whether the password prompt was cancelled without a try, the password entered before
    // the close, whether its start mode is entered.
    struct OpenedProject
    {
        QString error;
        bool noPassword = false;
        QString password;
        bool modeApplied = false;
    };
    // The file's checks and its password, before anything is closed: R_Ok, or the reader's
    // code (R_NotDone for a password not given) with the text in opened.
    int checkBeforeClosing(CController *c, const QString &path, OpenedProject &opened);
    // The message of an open that did not succeed.
    void showOpenFailure(CController *c, const QString &path, const OpenedProject &opened);
    // A protected project still locked once loaded (its start mode of Show declined, or its
    // protection not seen in its file) is let in only unlocked or in a Show mode: a start mode
    // of Show is entered now; otherwise, or when it is declined, the password is asked for.
    // R_Ok or R_NotDone.
    int admitProtectedProject(CController *c, OpenedProject &opened);

    // The project that was open when an open began, to bring back should the file fail after
    // the close: a copy of its working database (empty: none was kept, the empty project
    // follows), its file, path, modified flag and entered password.
    struct EarlierProject
    {
        QString copy;
        QString file;
        QString path;
        bool modified = false;
        bool unlocked = false;
        QString password;
    };
    EarlierProject keepEarlierProject(CController *c);
    // Reads the copy back (no question, no recent-list entry) and gives back file, path, lock
    // and password: true. The empty project when that fails (or none was kept): false.
    bool bringBackEarlierProject(CController *c, const EarlierProject &earlier);

    // True, with a message, while a save runs.
    bool refusedWhileSaving();
    void showSaveWarning(const QString &text);
    // The copy of the working database into the open temporary file; false on any failure.
    bool copyWorkingDatabase(int fd);
};

} // namespace P7742::Controller
