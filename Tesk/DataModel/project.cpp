// CProject: the working database, its layout, initialisation, reset and removal.
#include "DataModel/project.h"

#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/projectSchema.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/tarvex.h"

#include "remoteControl/ARemoteControl.h"
#include "CApplicationContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QLockFile>
#include <QTemporaryFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

namespace P7742::DataModel {

namespace {
namespace Schema = ProjectSchema;

// The path the next determineTempDatabasePath call gives instead of a free one (tests only).
QString projectForcedTempDatabasePath;

// The 13 table-version rows, each through a temporary entry of its table's class.
void writeTableVersions(const QString &connection)
{
    const std::function<std::unique_ptr<ADataModelEntry>()> makers[] = {
        [] { return std::make_unique<CTarvexDataEntry>(); },
        [] { return std::make_unique<CTarvexSlot>(); },
        [] { return std::make_unique<CRemoteControlData>(); },
        [] { return std::make_unique<CDeviceChannel>(); },
        [] { return std::unique_ptr<ADataModelEntry>(ADeviceData::createDevice(DeviceType(0xA7000000))); },
        [] { return std::make_unique<CGroupNode>(); },
        [] { return std::make_unique<CPicture>(); },
        [] { return std::make_unique<CProjectInfo>(1, 26); },
        [] { return std::make_unique<CProjectSettings>(); },
        [] { return std::make_unique<CSnapshot>(); },
        [] { return std::make_unique<CSnapshotEntry>(); },
        [] { return std::make_unique<CSourceGroup>(); },
        [] { return std::make_unique<CViewBaseProperties>(); },
    };
    static_assert(std::size(makers) == Schema::TableVersionCount, "one entry class per version row");
    for (const auto &make : makers) {
        std::unique_ptr<ADataModelEntry> entry = make();
        if (!entry)
            continue;
        const VersionPair version = entry->tableVersion();
        entry->writeTableVersions(version.first, version.second, connection);
    }
}
} // namespace

CProject::CProject(QObject *parent)
    : QObject(parent)
{
    m_databasePath = determineTempDatabasePath(m_connectionName);
    if (m_databasePath.isEmpty() || m_connectionName.isEmpty()) {
        m_lastError = R_NoPath;
        return;
    }
    m_databaseLock = lockDatabasePath(m_databasePath);
    if (!m_databaseLock) {
        // Another instance holds this path: its database and connection are not this one's.
        m_databasePath.clear();
        m_connectionName.clear();
        m_lastError = R_NoPath;
        return;
    }
    m_lastError = createNewDatabase(m_databasePath, m_connectionName);
    if (m_lastError == R_FileExists) {
        // A file this instance did not make: the destructor leaves it alone.
        m_databaseLock.reset();
        m_databasePath.clear();
        m_connectionName.clear();
        return;
    }
    if (m_lastError == R_Ok)
        m_lastError = initNewDatabase(m_connectionName);
    if (m_lastError == R_Ok)
        startSparePlace();
}

CProject::~CProject()
{
    takeSparePlace(); // its lock, and with it its file, goes now
    dropPendingDatabase();
    closeAndRemoveDatabase(m_databasePath, m_connectionName);
    m_databaseLock.reset(); // after the database is gone
}

QString CProject::databaseLockPath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> CProject::lockDatabasePath(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(databaseLockPath(path));
    lock->setStaleLockTime(0); // only a lock whose owner is gone is free
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

void CProject::forceNextTempDatabasePath(const QString &path)
{
    projectForcedTempDatabasePath = path;
}

QDir CProject::tempProjectsPath()
{
    return QDir(Controller::CApplicationContext::dataLocationPath() + QStringLiteral("/autoSaveProjects"));
}

QString CProject::determineTempDatabasePath(QString &connectionName) const
{
    connectionName.clear();
    if (!projectForcedTempDatabasePath.isEmpty()) {
        const QString path = std::exchange(projectForcedTempDatabasePath, QString());
        connectionName = QFileInfo(path).fileName();
        return path;
    }
    return freeTempDatabasePath(tempProjectsPath().absolutePath(), connectionName);
}

QString CProject::freeTempDatabasePath(const QString &folder, QString &connectionName)
{
    connectionName.clear();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return QString();
    QString path;
    {
        QTemporaryFile file(folder + QStringLiteral("/tempProject"));
        if (!file.open())
            return QString();
        path = file.fileName();
    } // the file goes with the object: the path is free again
    connectionName = QFileInfo(path).fileName();
    return path;
}

CProject::Place CProject::lockFreePlace(const QString &folder)
{
    Place place;
    place.path = freeTempDatabasePath(folder, place.connectionName);
    if (!place.path.isEmpty() && !place.connectionName.isEmpty())
        place.lock = lockDatabasePath(place.path);
    return place;
}

void CProject::startSparePlace()
{
    if (m_spare.valid())
        return;
    // The folder is looked up here: the application context belongs to this thread.
    try {
        m_spare = std::async(std::launch::async, &CProject::lockFreePlace, tempProjectsPath().absolutePath());
    } catch (const std::system_error &) {
        m_spare = std::future<Place>(); // no thread to be had: the next place is made when needed
    }
}

CProject::Place CProject::takeSparePlace()
{
    return m_spare.valid() ? m_spare.get() : Place();
}

int CProject::createNewDatabase(const QString &path, const QString &connectionName)
{
    // Checked before registering, so an existing connection of that name stays untouched.
    if (QFileInfo::exists(path))
        return R_FileExists;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI")); // the project reader attaches files by URI
        if (!db.open()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            return R_OpenFailed;
        }
        QSqlQuery query(db);
        // The working database is this connection's alone: its lock is taken once and kept,
        // not taken and dropped around every statement.
        for (const char *pragma : {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY",
                                   "PRAGMA temp_store = MEMORY", "PRAGMA main.locking_mode = EXCLUSIVE"})
            query.exec(QString::fromLatin1(pragma));
        query.finish();
        // The schema and its lookup rows in one transaction: one write of the file, not one
        // per statement (a failed statement is reported and the others stay, as alone).
        const bool together = db.transaction();
        for (int i = 0; i < Schema::TableCount; ++i) {
            QSqlQuery create(db);
            create.exec(QString::fromLatin1(Schema::createTables[i]));
            if (!create.isActive())
                qCritical("Failed to create table %d in database. Error: %s", i, qPrintable(create.lastError().text()));
        }
        for (const Schema::WorkingIndex &index : Schema::workingIndexes) {
            QSqlQuery create(db);
            if (!create.exec(QString::fromLatin1(index.create)))
                qWarning("Failed to create an index of table %s: %s", index.table, qPrintable(create.lastError().text()));
        }
        int rowInTable[3] = {0, 0, 0};
        for (const Schema::LookupRow &row : Schema::lookupRows) {
            QSqlQuery insert(db);
            insert.prepare(QString::fromLatin1(Schema::lookupInserts[row.table]));
            insert.addBindValue(row.type);
            insert.addBindValue(QString::fromLatin1(row.description));
            if (!insert.exec())
                qCritical("Failed to insert data %d into table '%s'. Error: %s", rowInTable[row.table],
                          Schema::lookupTableNames[row.table], qPrintable(insert.lastError().text()));
            ++rowInTable[row.table];
        }
        if (together && !db.commit())
            qCritical("Failed to commit the schema of a new database. Error: %s", qPrintable(db.lastError().text()));
    }
    writeTableVersions(connectionName);
    return R_Ok;
}

int CProject::initNewDatabase(const QString &connectionName)
{
    if (connectionName.isEmpty())
        return R_OpenFailed;
    m_dataSet.setDbConnectionName(connectionName);
    CSnapshot::initNextSnapshotUniqueId(0);
    CSnapshot::initNextSnapshotEntryUniqueId(0);
    quorvel::Gui::ARemoteControl::m_nextUniqueId = 1;

    CProjectInfoRecord info;
    info.setAuthorName(QString::fromUtf8(qgetenv("USER")));
    info.setAppVersion(QCoreApplication::applicationVersion());
    info.setAuthorDateTimeNow();
    m_dataSet.setRecord(info.uniqueId(), &info);
    const bool infoWritten = m_dataSet.forceWrite(ARecord::RT_ProjectInfo, QVariant(), CCommonData::ProjectInfoMembers);
    const CProjectSettingsRecord settings;
    m_dataSet.forceWrite(settings.type(), QVariant(), CCommonData::ProjectSettingsMembers);
    return infoWritten ? R_Ok : R_InfoNotWritten;
}

int CProject::prepareReset()
{
    dropPendingDatabase();
    // A path forced ahead is taken as asked; the spare then waits for the next renewal.
    Place place;
    if (projectForcedTempDatabasePath.isEmpty())
        place = takeSparePlace();
    if (!place.lock) {
        place.path = determineTempDatabasePath(place.connectionName);
        if (!place.path.isEmpty() && !place.connectionName.isEmpty())
            place.lock = lockDatabasePath(place.path);
    }
    if (isValid())
        startSparePlace(); // for the renewal after this one
    const QString path = std::move(place.path);
    const QString connection = std::move(place.connectionName);
    std::unique_ptr<QLockFile> lock = std::move(place.lock);
    m_pendingError = lock ? createNewDatabase(path, connection) : int(R_NoPath);
    if (m_pendingError != R_Ok)
        return m_pendingError;
    m_pendingPath = path;
    m_pendingConnection = connection;
    m_pendingLock = std::move(lock);
    setSecureDelete(false);
    return R_Ok;
}

int CProject::reset()
{
    if (!m_pendingLock && m_pendingError == R_Ok)
        prepareReset();
    if (const int failed = std::exchange(m_pendingError, int(R_Ok)); failed != R_Ok)
        return failed;
    const QString connection = std::exchange(m_pendingConnection, QString());
    const QString path = std::exchange(m_pendingPath, QString());
    std::unique_ptr<QLockFile> lock = std::move(m_pendingLock);
    if (initNewDatabase(connection) != R_Ok) {
        closeAndRemoveDatabase(path, connection);
        m_dataSet.setDbConnectionName(m_connectionName);
        setSecureDelete(true); // the old database stays
        return R_OpenFailed;
    }
    closeAndRemoveDatabase(m_databasePath, m_connectionName);
    m_databaseLock = std::move(lock); // the old database's lock goes after the database
    m_databasePath = path;
    m_connectionName = connection;
    m_lastError = R_Ok;
    return R_Ok;
}

void CProject::dropPendingDatabase()
{
    if (!m_pendingLock)
        return;
    closeAndRemoveDatabase(m_pendingPath, m_pendingConnection);
    m_pendingLock.reset(); // after the database is gone
    m_pendingPath.clear();
    m_pendingConnection.clear();
    setSecureDelete(true);
}

void CProject::setSecureDelete(bool on)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return;
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA secure_delete = %1").arg(on ? 1 : 0)))
        qWarning("The working database's secure delete could not be set: %s", qPrintable(pragma.lastError().text()));
}

void CProject::cacheWholeDatabase()
{
    cacheFileOf(QFileInfo(m_databasePath).size());
}

void CProject::cacheFileOf(qint64 fileBytes)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return;
    // In KiB (a negative size); the file twice over leaves room for the free-list pages. A
    // very large file gets the cap: past it the pages spill to the file as they did. The
    // cache only takes memory for the pages it holds, so a small file costs no more.
    constexpr qint64 kCapKib = 128 * 1024;
    const qint64 kib = std::min(std::max<qint64>(fileBytes, 0) / 1024 * 2 + 2048, kCapKib);
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kib)))
        qWarning("The working database's cache could not be enlarged: %s", qPrintable(pragma.lastError().text()));
}

int CProject::closeAndRemoveDatabase(const QString &path, const QString &connectionName)
{
    if (path.isEmpty() || connectionName.isEmpty())
        return -1;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
        if (QFileInfo::exists(path))
            QFile::remove(path);
    }
    QSqlDatabase::removeDatabase(connectionName);
    return 0;
}

} // namespace P7742::DataModel
