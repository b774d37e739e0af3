#pragma once

// CProject: the open project, its data set and its working database, a file in the folder
// of temporary projects.

#include "DataModel/projectDataSet.h"

#include <QDir>
#include <QObject>
#include <QString>

#include <future>
#include <memory>

class QLockFile;

namespace P7742::DataModel {

class CProject : public QObject
{
    Q_OBJECT

public:
    // Failure codes of the database steps.
    enum Result : int {
        R_Ok = 0,
        R_OpenFailed = -1,      // createNewDatabase: cannot open; initNewDatabase: no connection name
        R_InfoNotWritten = -2,  // initNewDatabase: the project-information row was not written
        R_FileExists = -3,      // createNewDatabase: a file is at the path
        R_NoPath = -5,          // no free path in the folder of temporary projects
    };

    // Makes and initialises a new working database; failures are kept (isValid, lastError).
    explicit CProject(QObject *parent = nullptr);
    // Closes and deletes the working database, only one this instance made and holds the lock of,
    // and gives back the place held ahead for the next one.
    ~CProject() override;

    CProjectDataSet &dataSet() { return m_dataSet; }
    const CProjectDataSet &dataSet() const { return m_dataSet; }
    QString connectionName() const { return m_connectionName; }
    QString databasePath() const { return m_databasePath; }

    // Whether the working database was created and initialised; else the failing step's code.
    bool isValid() const { return m_lastError == R_Ok; }
    int lastError() const { return m_lastError; }

    // A free path in the folder of temporary projects; connectionName receives its file name.
    // Empty when the folder cannot be made or no file can be created there.
    QString determineTempDatabasePath(QString &connectionName) const;
    // 0, R_OpenFailed or R_FileExists; no connection stays registered on failure.
    int createNewDatabase(const QString &path, const QString &connectionName);
    // Binds the data set and writes the initial project information and settings.
    virtual int initNewDatabase(const QString &connectionName);
    // Replaces the working database by a fresh one; the old one stays on failure. The fresh
    // one's place (path and lock) is the one held ahead when it is there, else made now.
    int reset();
    // Ahead of removing every row before reset(): the fresh database is made now (reset()
    // takes it). Once it is there the old file is sure to be deleted by a successful reset,
    // so the removals stop overwriting the freed content of a file about to go; should the
    // fresh one not be made (reset() then gives that error and keeps the old one), or reset()
    // fail after all, freed content is overwritten again.
    int prepareReset();
    // Before removing every row ahead of reset(): the working database's page cache grows to
    // hold the whole file, so the removals' changed pages stay in memory instead of spilling
    // to the file that reset() then rolls back and deletes.
    void cacheWholeDatabase();
    // The same for a file of fileBytes, as before a load of one into the working database: the
    // load's changed pages stay in memory instead of spilling to the file and being read back.
    void cacheFileOf(qint64 fileBytes);
    static int closeAndRemoveDatabase(const QString &path, const QString &connectionName);
    static QDir tempProjectsPath();
    // Tests only: the next determineTempDatabasePath gives this path (to provoke a name race).
    static void forceNextTempDatabasePath(const QString &path);
    // "<database>.lock": held from before the database file is made until it is deleted, so
    // that a clean-up by another running instance leaves the database alone.
    static QString databaseLockPath(const QString &databasePath);

private:
    // A free path in the folder of temporary projects with its lock held: taking the lock
    // writes and syncs its file, so the next one is taken ahead on a worker thread.
    struct Place
    {
        QString path;
        QString connectionName;
        std::unique_ptr<QLockFile> lock;
    };

    CProjectDataSet m_dataSet;
    QString m_connectionName;
    QString m_databasePath;
    int m_lastError = R_Ok;
    std::unique_ptr<QLockFile> m_databaseLock;
    // The fresh database prepareReset() made, for reset() to take.
    QString m_pendingPath;
    QString m_pendingConnection;
    std::unique_ptr<QLockFile> m_pendingLock;
    int m_pendingError = R_Ok; // a failed prepareReset(): reset() gives its error
    // The place the next prepareReset() takes, while or once a worker makes it.
    std::future<Place> m_spare;

    // Whether the working database overwrites the content its deletes free.
    void setSecureDelete(bool on);
    // Closes and deletes a database prepareReset() made that reset() did not take.
    void dropPendingDatabase();
    // Starts making the next place on a worker thread, unless one is under way or ready.
    void startSparePlace();
    // The spare place, waited for if the worker is still making it (the same work as making
    // one here); no lock when none was made.
    Place takeSparePlace();

    // A free path in folder with its file name; empty when none can be had.
    static QString freeTempDatabasePath(const QString &folder, QString &connectionName);
    // A free path in folder and its held lock; no lock when either cannot be had.
    static Place lockFreePlace(const QString &folder);

    // A held lock for a free database path; null when the lock cannot be taken.
    static std::unique_ptr<QLockFile> lockDatabasePath(const QString &path);
};

} // namespace P7742::DataModel
