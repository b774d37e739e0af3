// The project-file reader: the object, opening and closing files, the version checks and
// the reporting of errors and notices.
#include "CFileManagerTeskP.h"

#include "AppIdentity.h"
#include "Controller/CController.h"
#include "DataModel/dataModelEntry_.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <memory>

namespace P7742::Controller::FileManager {

using DataModel::CProjectInfo;
using DataModel::CProjectInfoRecord;
namespace AppIdentity = quorvel::CoreLib::AppIdentity;

const char *const CFileManagerTeskP::kProjectConnection = "ProjectToOpen";

namespace ReaderText {
QString appName()
{
    return QString::fromLatin1(AppIdentity::applicationName);
}
} // namespace ReaderText

CFileManagerTeskP::CFileManagerTeskP(CController *controller) : AControllerManager(controller)
{
    clearMembers();
}

CFileManagerTeskP::~CFileManagerTeskP()
{
    for (auto it = m_openFiles.begin(); it != m_openFiles.end(); ++it) {
        it.value()->close();
        delete it.value();
    }
    m_openFiles.clear();
    clearMembers();
}

void CFileManagerTeskP::clearMembers()
{
    m_lastError.clear();
    m_notifications.clear();
    qDeleteAll(m_fileDevices);
    m_fileDevices.clear();
    qDeleteAll(m_fileChannels);
    m_fileChannels.clear();
    m_remoteItemIdMap.clear();
    m_dbVersionMajor = 0;
    m_dbVersionMinor = 0;
    m_groupCounter = 0;
    m_fixNaviBarIndex = false;
    m_fixDisplayName = false;
    m_fixThresholdMarker = false;
    m_checkInvalidStavikTargets = false;
    m_fixSnapshotUnits = false;
    m_checkUnsupportedLMObjects = false;
}

int CFileManagerTeskP::openDatabaseAndFile(const QString &fileName, const QString &connectionName)
{
    {
        QFile test(fileName);
        if (!test.open(QIODevice::ReadOnly))
            return R_FileUnreadable;
    }
    if (QSqlDatabase::contains(connectionName)) {
        const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        return db.isOpen() && db.databaseName() == fileName ? R_Ok : R_Connection;
    }
    auto *file = new QFile(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return R_FileUnreadable;
    }
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(fileName);
        // A file from outside is only ever read.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = db.open();
        if (opened) {
            // The file's schema may call no function that is not marked innocuous.
            QSqlQuery pragma(db);
            opened = pragma.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
            if (!opened)
                reportDbError(pragma, __FILE__, __LINE__);

        }
        if (!opened)
            db.close();
    }
    if (!opened) {
        delete file;
        QSqlDatabase::removeDatabase(connectionName);
        return R_Connection;
    }
    m_openFiles.insert(connectionName, file);
    return R_Ok;
}

int CFileManagerTeskP::closeDatabaseAndFile(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    if (QFile *file = m_openFiles.take(connectionName)) {
        file->close();
        delete file;
    }
    return R_Ok;
}

bool CFileManagerTeskP::openConnection(const QString &connectionName, QSqlDatabase *db)
{
    *db = QSqlDatabase::database(connectionName, false);
    if (db->isOpen())
        return true;
    m_lastError = tr("Accessing the project file failed.");
    return false;
}

bool CFileManagerTeskP::readFileDbVersion(const QString &connectionName, int *major, int *minor)
{
    CProjectInfo info(0, 0);
    // The version sits in the same column in every layout: a file whose tables the entry
    // would refuse (an intermediate or later version) still tells its version.
    if (!info.serialize(false, CProjectInfoRecord::M_DbVersion, connectionName)
        && !info.loadFromDatabaseV09(CProjectInfoRecord::M_DbVersion, connectionName)) {
        // Not even the version can be read: the file is no SQLite database (a text file, a
        // file cut short within its header), its pages are damaged or cut off, or it has no
        // project information. A version that is read but refused is the version checks' to tell.
        m_lastError = notAProjectFileText(connectionName);
        return false;
    }
    info.dbVersion(*major, *minor);
    return true;
}

QString CFileManagerTeskP::notAProjectFileText(const QString &connectionName) const
{
    const QString path = QSqlDatabase::database(connectionName, false).databaseName();
    return tr("%1 is not a project file or is damaged.").arg(QDir::toNativeSeparators(path));
}

bool CFileManagerTeskP::isIntactProjectDatabase(const QString &connectionName)
{
    QSqlDatabase db;
    if (!openConnection(connectionName, &db))
        return false;
    // An SQLite database begins with its format's header; an empty file would read as an
    // empty database and has no table either.
    {
        QFile file(db.databaseName());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        static const QByteArray kHeader("SQLite format 3\0", 16);
        const QByteArray head = file.read(kHeader.size());
        if (!head.isEmpty() && head != kHeader)
            return false;
    }
    // Every page is checked once before the project that is open is closed: a file cut short
    // or damaged is refused here, not halfway through its load.
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check(1)")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return false;
    check.finish();
    return checkTableExistance(connectionName, QStringLiteral("ProjectInformation"));
}

bool CFileManagerTeskP::readProtection(FileProtection *protection)
{
    const QString connection = QLatin1String(kProjectConnection);
    auto info = std::make_shared<CProjectInfo>(0, 0);
    // A file without a row of project information has no password (and loads).
    bool hasRow = false;
    {
        QSqlQuery rows(QSqlDatabase::database(connection, false));
        if (!rows.exec(QStringLiteral("SELECT Id FROM 'ProjectInformation'"))) {
            reportDbError(rows, __FILE__, __LINE__);
            m_lastError = tr("Failed to load project information data.");
            return false;
        }
        hasRow = rows.next();
    }
    if (hasRow) {
        // Taken in as the load takes it into the fresh project (a file without a stored digest
        // keeps the fresh project's, without a password).
        CProjectInfo stored(0, 0);
        CProjectInfoRecord record(CProjectInfoRecord::StoredMembers
                                  & ~(CProjectInfoRecord::M_AppVersion | CProjectInfoRecord::M_DbVersion));
        if (!stored.serialize(false, CProjectInfoRecord::StoredMembers, connection) || !stored.fillRecord(&record)) {
            m_lastError = tr("Failed to load project information data.");
            return false;
        }
        info->fillEntry(&record);
    }
    DataModel::CProjectSettingsRecord settings;
    if (!loadProjectSettings(connection, settings))
        return false;
    protection->passwordActive = info->passwordActive();
    protection->startMode = settings.checkValidMembers(DataModel::CProjectSettingsRecord::M_StartMode)
        ? int(settings.startMode())
        : -1;
    if (protection->passwordActive)
        protection->matches = [info](const QString &text) { return info->checkPassword(text); };
    else
        protection->matches = [](const QString &) { return false; };
    return true;
}

int CFileManagerTeskP::checkProjectFile(const QString &fileName, FileProtection *protection)
{
    clearMembers();
    const QString connection = QLatin1String(kProjectConnection);
    if (openDatabaseAndFile(fileName, connection) != R_Ok) {
        m_lastError = tr("The selected file is not available or cannot be read.");
        return R_FileUnreadable;
    }
    const auto close = qScopeGuard([this, &connection] { closeDatabaseAndFile(connection); });
    if (!QSqlDatabase::database(connection, false).isOpen()) {
        m_lastError = tr("Accessing the project file failed.");
        return R_Connection;
    }
    if (!isIntactProjectDatabase(connection)) {
        m_lastError = notAProjectFileText(connection);
        return R_VersionRefused;
    }
    if (!checkDatabaseVersion() || !checkAppVersion())
        return R_VersionRefused;
    FileProtection found;
    if (!readProtection(&found))
        return R_Failed;
    if (protection)
        *protection = found;
    return R_Ok;
}

bool CFileManagerTeskP::checkDatabaseVersion()
{
    QSqlDatabase db;
    if (!openConnection(QLatin1String(kProjectConnection), &db))
        return false;
    int major = 0;
    int minor = 0;
    if (!readFileDbVersion(QLatin1String(kProjectConnection), &major, &minor))
        return false;
    if (major == 0 && minor == 0) {
        m_lastError = tr("Project file version is invalid.");
        return false;
    }
    if (major == 0 && minor == 1) {
        m_lastError = tr("<p>The project was created using an earlier version of %1.<br>The file you are trying "
                         "to open is no longer supported.</p>")
                          .arg(ReaderText::appName());
        return false;
    }
    if (major == 0 && minor >= 3) {
        m_lastError = tr("<p>The project was created using an INTERNAL version of %1.<br>The file you are trying "
                         "to open is no longer supported.</p>")
                          .arg(ReaderText::appName());
        return false;
    }
    if (major >= 2) {
        m_lastError = tr("<p>The project file was created using a later version of the application than the one "
                         "installed on your computer.<br>Please update your application.</p>");
        return false;
    }
    if (major < 0 || minor < 0) {
        m_lastError = tr("Project file version is invalid.");
        return false;
    }
    m_dbVersionMajor = major;
    m_dbVersionMinor = minor;
    return true;
}

bool CFileManagerTeskP::checkAppVersion()
{
    QSqlDatabase db;
    if (!openConnection(QLatin1String(kProjectConnection), &db))
        return false;
    QSqlQuery ids(db);
    if (!ids.exec(QStringLiteral("SELECT Id FROM 'ProjectInformation'"))) {
        reportDbError(ids, __FILE__, __LINE__);
        m_lastError = tr("Error while parsing project file version.");
        return false;
    }
    while (ids.next()) {
        CProjectInfo info(0, 0);
        if (!info.serialize(false, CProjectInfoRecord::M_AppVersion | CProjectInfoRecord::M_AppVersionPlenaris,
                            QLatin1String(kProjectConnection))) {
            m_lastError = tr("Project file version is invalid.");
            return false;
        }
        int major = 0, minor = 0, bugfix = 0;
        info.appVersion(major, minor, bugfix);
        m_checkInvalidStavikTargets = false;
        if (major <= 1) {
            m_lastError = tr("<p>The project was created using an earlier version of %1. <br>The file you are "
                             "trying to open is no longer supported.</p>")
                              .arg(ReaderText::appName());
            return false;
        }
        if (major == 2 && (minor < 2 || (minor == 2 && bugfix < 1))) {
            const QString address = QString::fromLatin1(AppIdentity::supportEmailAddress);
            m_lastError = tr("<p>The project was created using an earlier version of %1.<br>The file you are "
                             "trying to open is no longer supported.</p>")
                              .arg(ReaderText::appName())
                          + tr("<p>For help please contact <a href=\"mailto:%1\">%1</a>.</p>").arg(address);
            return false;
        }
        int plnMajor = 0, plnMinor = 0, plnBuild = 0;
        info.appVersionPlenaris(plnMajor, plnMinor, plnBuild);
        setRepairFlags(major, minor, bugfix, plnMajor, plnMinor, plnBuild);
        noteLaterVersion(major, minor, bugfix, info.appVersionString());
    }
    return true;
}

void CFileManagerTeskP::setRepairFlags(int major, int minor, int bugfix, int plnMajor, int plnMinor, int plnBuild)
{
    if (major == 2) {
        const auto below = [&](int mi, int bf) { return minor < mi || (minor == mi && bugfix < bf); };
        m_fixNaviBarIndex = below(15, 0);
        m_fixThresholdMarker = below(10, 3);
        m_checkInvalidStavikTargets = below(6, 2);
        m_fixSnapshotUnits = minor >= 6 && minor <= 13;
        m_checkUnsupportedLMObjects = below(13, 0);
    }
    if (plnMajor == 0)
        m_fixDisplayName = false;
    else
        m_fixDisplayName = qMin(plnMajor, 8) < 8 || qMin(plnMinor, 3) < 3 || plnBuild < 4;
}

void CFileManagerTeskP::noteLaterVersion(int major, int minor, int bugfix, const QString &fileVersionText)
{
    const QString running = QString::fromLatin1(AppIdentity::applicationVersion);
    const QStringList parts = running.split(QLatin1Char('.'));
    int own[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        own[i] = parts.at(i).toInt(nullptr, 10);
    const int file[3] = {major, minor, bugfix};
    if (!std::lexicographical_compare(std::begin(own), std::end(own), std::begin(file), std::end(file)))
        return;
    m_notifications << tr("The project file was created using a later version of %1 than the one installed on "
                          "your computer.\n\nFile version:\t%2\nYour version:\t%3\n\nThe file may contain functions "
                          "that are not supported by this version.\nConsider updating your application.")
                           .arg(ReaderText::appName(), fileVersionText, running);
}

bool CFileManagerTeskP::checkTableExistance(const QString &connectionName, const QString &tableName)
{
    QSqlDatabase db;
    if (!openConnection(connectionName, &db))
        return false;
    return db.tables(QSql::Tables).contains(tableName, Qt::CaseSensitive);
}

bool CFileManagerTeskP::checkTableVersion(const QString &connectionName, const QString &tableName,
                                          const DataModel::ADataModelEntry *entry, int *majorDiff, int *minorDiff)
{
    QSqlDatabase db;
    if (!openConnection(connectionName, &db))
        return false;
    int dbMajor = 0;
    int dbMinor = 0;
    if (!readFileDbVersion(connectionName, &dbMajor, &dbMinor))
        return false;
    if (dbMajor != 1 || !entry)
        return false;
    if (!db.tables(QSql::Tables).contains(QStringLiteral("TableVersions"), Qt::CaseSensitive))
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT VersionMajor, VersionMinor FROM TableVersions WHERE Name = :name"));
    query.bindValue(QStringLiteral(":name"), tableName);
    if (!query.exec()) {
        reportDbError(query, __FILE__, __LINE__);
        m_lastError = tr("Project data version is invalid.");
        return false;
    }
    if (!query.next())
        return true;
    const int fileMajor = query.value(0).toInt();
    const int fileMinor = query.value(1).toInt();
    const DataModel::VersionPair current = entry->tableVersion();
    if (majorDiff)
        *majorDiff = fileMajor - current.first;
    if (minorDiff)
        *minorDiff = fileMinor - current.second;
    return fileMajor == current.first && fileMinor >= current.second;
}

void CFileManagerTeskP::reportError(const QString &message, ReturnValue, const char *, int)
{
    m_lastError = message;
}

void CFileManagerTeskP::reportDbError(const QSqlQuery &query, const char *file, int line)
{
    qCritical("Error %s (type: %d) accessing project database in %s %d", query.lastError().text().toLocal8Bit().constData(),
              int(query.lastError().type()), file, line);
}

} // namespace P7742::Controller::FileManager
