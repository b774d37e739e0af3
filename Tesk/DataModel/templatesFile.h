#pragma once

// Template databases: the user's, the system's and import/export files, and the stored
// items and pictures read from them.

#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"

#include <QHash>
#include <QList>
#include <QString>

namespace P7742::DataModel::Templates {

// A remote item of a template database.
class CTemplatesRemoteControlData : public CRemoteControlData
{
    Q_OBJECT

public:
    using CRemoteControlData::CRemoteControlData;
    // A template file has no project information.
    VersionPair readDbVersion(const QString &) override { return VersionPair(1, 0); }
    quint16 joinedId() const { return m_values.joinedId(); }
    quint64 pictureIdDayMode() const { return m_values.pictureIdDayMode(); }
    quint64 pictureIdNightMode() const { return m_values.pictureIdNightMode(); }
};

// A picture of a template database.
class CTemplatesPicture : public CPicture
{
    Q_OBJECT

public:
    using CPicture::CPicture;
    VersionPair readDbVersion(const QString &) override { return VersionPair(1, 0); }
};

// One template database file under its own connection name.
class CTemplatesFile
{
public:
    // Result of open.
    enum OpenResult { OR_Failed = 0, OR_Opened = 1, OR_Created = 2 };
    // Codes of readRemoteItems and readPictures.
    enum ReadResult { RR_Ok = 0, RR_NotOpen = -1, RR_QueryFailed = -2, RR_RowUnreadable = -3 };

    CTemplatesFile(const QString &path, const QString &connectionName, bool readOnly);
    virtual ~CTemplatesFile();
    CTemplatesFile(const CTemplatesFile &) = delete;
    CTemplatesFile &operator=(const CTemplatesFile &) = delete;

    virtual void close();
    QString filePath() const { return m_path; }
    bool isOpen() const;
    // Open for writing: false for a read-only file and for one the user cannot write (a file
    // or folder without write access is opened read-only, with a warning, and every write to
    // it fails at once).
    bool isWritable() const { return isOpen() && !m_readOnly && !m_openedReadOnly; }
    // 1 already open or an existing file opened (and upgraded), 2 created, 0 otherwise.
    virtual int open(bool create);
    // Every picture by id; on failure the hash is emptied and its objects freed.
    int readPictures(QHash<quint64, CTemplatesPicture *> &pictures);
    int readRemoteItems(QHash<quint64, CTemplatesRemoteControlData *> &items);
    // Ids of the sections with that parent, in the database's order.
    QList<quint64> sectionIds(unsigned parent);
    QString connectionName() const { return m_connectionName; }

    // The statements of a new file, in creation order.
    static const QStringList &createStatements();

    // While it lives, the file's writes wait for no disk: SQLite syncs none of them (synchronous
    // off), from the file's opening on; when it goes, syncs are back on, and what was written is
    // put on disk by a thread of the pool. For the start's work on the file (its creation or
    // repair and its root section), which the main thread makes.
    class CUnsyncedWork
    {
    public:
        explicit CUnsyncedWork(CTemplatesFile &file);
        ~CUnsyncedWork();
        CUnsyncedWork(const CUnsyncedWork &) = delete;
        CUnsyncedWork &operator=(const CUnsyncedWork &) = delete;

    private:
        CTemplatesFile &m_file;
    };

protected:
    virtual bool createNewFile();
    // Adds missing tables and version rows; false refuses the file.
    virtual bool onOpenedExistingFile();

private:
    bool openConnection();
    void removeConnection();

    // SQLite's syncs of the open connection on or off; syncing them on again, the file's
    // writes since (when there were any) go to disk from a thread of the pool.
    void setSynced(bool synced);

    QString m_path;
    QString m_connectionName;
    bool m_readOnly = false;
    bool m_openedReadOnly = false;
    // Inside a CUnsyncedWork.
    bool m_unsynced = false;
};

// The user's templates in the per-user data folder.
class CUserTemplatesFile : public CTemplatesFile
{
public:
    CUserTemplatesFile();
    static QString defaultPath();
};

// The templates shipped with the application; read-only and never upgraded.
class CSystemTemplatesFile : public CTemplatesFile
{
public:
    CSystemTemplatesFile();
    static QString defaultPath();

protected:
    bool createNewFile() override { return false; }
    bool onOpenedExistingFile() override { return true; }
};

// A file the user exports to or imports from.
class CImportExportTemplatesFile : public CTemplatesFile
{
public:
    explicit CImportExportTemplatesFile(const QString &path);
};

} // namespace P7742::DataModel::Templates
