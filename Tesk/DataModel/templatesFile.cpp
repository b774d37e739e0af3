// Template database files.
#include "DataModel/templatesFile.h"

#include "CApplicationContext.h"
#include "DataModel/projectSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace P7742::DataModel::Templates {

namespace {
const char kTemplatesFileUnit[] = "DataModel/templatesFile";

const char kSectionsTable[] = "CREATE TABLE Sections(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name VARCHAR, "
                              "ParentId INTEGER, JoinedId INTEGER, Description VARCHAR)";

struct TableOfFile
{
    const char *name;
    int major;
    int minor;
};
// In creation order; TableVersions has no version row.
const TableOfFile kTables[] = {{"TableVersions", -1, -1}, {"Controls", 3, 0}, {"Pictures", 1, 1}, {"Sections", 1, 0}};
// Version rows of a new file, in this order.
const TableOfFile kVersionRows[] = {{"Sections", 1, 0}, {"Controls", 3, 0}, {"Pictures", 1, 1}};

QString projectStatement(const char *table)
{
    const QString prefix = QStringLiteral("CREATE TABLE %1(").arg(QLatin1String(table));
    for (const char *statement : ProjectSchema::createTables)
        if (QString::fromLatin1(statement).startsWith(prefix))
            return QString::fromLatin1(statement);
    return QString();
}

bool exec(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        ADataModelEntry::reportDbError(query, kTemplatesFileUnit, __LINE__);
        return false;
    }
    return true;
}

bool hasTable(QSqlDatabase &db, const char *table)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :name"));
    query.bindValue(QStringLiteral(":name"), QString::fromLatin1(table));
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

// Stored version of table; major -1 when none.
VersionPair storedVersion(QSqlDatabase &db, const char *table)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT VersionMajor, VersionMinor FROM 'TableVersions' WHERE Name = :name"));
    query.bindValue(QStringLiteral(":name"), QString::fromLatin1(table));
    if (!query.exec() || !query.next())
        return VersionPair(-1, -1);
    return VersionPair(query.value(0).toInt(), query.value(1).toInt());
}

bool writeVersionRow(QSqlDatabase &db, const TableOfFile &row)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO 'TableVersions' (Name, VersionMajor, VersionMinor) VALUES (:name, :major, :minor)"));
    query.bindValue(QStringLiteral(":name"), QString::fromLatin1(row.name));
    query.bindValue(QStringLiteral(":major"), row.major);
    query.bindValue(QStringLiteral(":minor"), row.minor);
    if (!query.exec()) {
        ADataModelEntry::reportDbError(query, kTemplatesFileUnit, __LINE__);
        return false;
    }
    return true;
}

// Puts a file that was written without syncs on disk (its contents, then its folder's entry) from
// a thread of the pool: the thread that wrote it does not wait for the disk.
void syncFromThePool(const QString &path)
{
    QThreadPool::globalInstance()->start([path] {
        for (const QString &name : { path, QFileInfo(path).absolutePath() }) {
            const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            ::fsync(fd);
            ::close(fd);
        }
    });
}

// Reads every row of table into objects of Entry; hash emptied on failure.
template<typename Entry> int readAll(const QString &connectionName, const char *table, unsigned long long members,
                                     QHash<quint64, Entry *> &hash)
{
    qDeleteAll(hash);
    hash.clear();
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen())
        return CTemplatesFile::RR_NotOpen;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT Id FROM '%1' ORDER BY Id").arg(QLatin1String(table)))) {
        ADataModelEntry::reportDbError(query, kTemplatesFileUnit, __LINE__);
        return CTemplatesFile::RR_QueryFailed;
    }
    while (query.next()) {
        auto entry = std::make_unique<Entry>();
        entry->setUniqueId(query.value(0).toULongLong());
        if (!entry->serialize(false, members, connectionName)) {
            qDeleteAll(hash);
            hash.clear();
            return CTemplatesFile::RR_RowUnreadable;
        }
        const quint64 id = entry->uniqueId();
        delete hash.value(id);
        hash.insert(id, entry.release());
    }
    return CTemplatesFile::RR_Ok;
}
} // namespace

const QStringList &CTemplatesFile::createStatements()
{
    static const QStringList statements = {projectStatement("TableVersions"), projectStatement("Controls"),
                                           projectStatement("Pictures"), QString::fromLatin1(kSectionsTable)};
    return statements;
}

CTemplatesFile::CTemplatesFile(const QString &path, const QString &connectionName, bool readOnly)
    : m_path(QDir::toNativeSeparators(path))
    , m_connectionName(connectionName)
    , m_readOnly(readOnly)
{ }

CTemplatesFile::~CTemplatesFile()
{
    close();
}

void CTemplatesFile::close()
{
    if (QSqlDatabase::contains(m_connectionName))
        removeConnection();
}

void CTemplatesFile::removeConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool CTemplatesFile::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool CTemplatesFile::openConnection()
{
    if (QSqlDatabase::contains(m_connectionName))
        removeConnection();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(QDir::fromNativeSeparators(m_path));
    // SQLite would open a file it cannot write read-only without saying so, and only the first
    // write would fail: such a file is opened read-only openly. Writing needs the folder too
    // (the journal goes beside the file).
    const QFileInfo file(QDir::fromNativeSeparators(m_path));
    m_openedReadOnly = !m_readOnly && file.exists()
        && !(file.isWritable() && QFileInfo(file.absolutePath()).isWritable());
    if (m_openedReadOnly)
        qWarning("The templates file %s cannot be written: opened read-only in %s %d", qPrintable(m_path), kTemplatesFileUnit,
                 __LINE__);
    if (m_readOnly || m_openedReadOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        qWarning("Cannot open the templates file %s: %s in %s %d", qPrintable(m_path),
                 qPrintable(db.lastError().text()), kTemplatesFileUnit, __LINE__);
        db = QSqlDatabase();
        removeConnection();
        return false;
    }
    if (m_unsynced)
        setSynced(false);
    return true;
}

void CTemplatesFile::setSynced(bool synced)
{
    if (!isWritable())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery query(db);
    bool written = false;
    if (synced && query.exec(QStringLiteral("SELECT total_changes()")) && query.next())
        written = query.value(0).toLongLong() > 0;
    exec(db, synced ? QStringLiteral("PRAGMA synchronous = FULL") : QStringLiteral("PRAGMA synchronous = OFF"));
    if (written)
        syncFromThePool(QDir::fromNativeSeparators(m_path));
}

CTemplatesFile::CUnsyncedWork::CUnsyncedWork(CTemplatesFile &file)
    : m_file(file)
{
    m_file.m_unsynced = true;
    m_file.setSynced(false);
}

CTemplatesFile::CUnsyncedWork::~CUnsyncedWork()
{
    m_file.m_unsynced = false;
    m_file.setSynced(true);
}

int CTemplatesFile::open(bool create)
{
    if (isOpen())
        return OR_Opened;
    const bool exists = QFileInfo::exists(QDir::fromNativeSeparators(m_path));
    if (!exists && (!create || m_readOnly))
        return OR_Failed;
    if (!openConnection())
        return OR_Failed;
    if (exists) {
        if (onOpenedExistingFile())
            return OR_Opened;
        close();
        return OR_Failed;
    }
    if (createNewFile())
        return OR_Created;
    close();
    QFile::remove(QDir::fromNativeSeparators(m_path));
    return OR_Failed;
}

bool CTemplatesFile::createNewFile()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction())
        return false;
    bool ok = true;
    for (const QString &statement : createStatements())
        ok = ok && exec(db, statement);
    for (const TableOfFile &row : kVersionRows)
        ok = ok && writeVersionRow(db, row);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool CTemplatesFile::onOpenedExistingFile()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const bool hasVersions = hasTable(db, "TableVersions");
    if (hasVersions) {
        for (const TableOfFile &row : kVersionRows) {
            if (storedVersion(db, row.name).first > row.major) {
                qWarning("No forward compatibility for higher major tableVersions. In %s line %d", kTemplatesFileUnit, __LINE__);
                return false;
            }
        }
    }
    bool missing = !hasVersions;
    for (const TableOfFile &t : kTables)
        missing = missing || !hasTable(db, t.name);
    for (const TableOfFile &row : kVersionRows)
        missing = missing || storedVersion(db, row.name).first < 0;
    if (!missing)
        return true;
    if (!db.transaction())
        return false;
    bool ok = true;
    for (int i = 0; i < int(std::size(kTables)); ++i)
        if (ok && !hasTable(db, kTables[i].name))
            ok = exec(db, createStatements().at(i));
    for (const TableOfFile &row : kVersionRows)
        if (ok && storedVersion(db, row.name).first < 0)
            ok = writeVersionRow(db, row);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

int CTemplatesFile::readPictures(QHash<quint64, CTemplatesPicture *> &pictures)
{
    return readAll(m_connectionName, "Pictures", VM_Name | VM_Comment | VM_Data, pictures);
}

int CTemplatesFile::readRemoteItems(QHash<quint64, CTemplatesRemoteControlData *> &items)
{
    return readAll(m_connectionName, "Controls", CRemoteControlRecord::StoredMembers, items);
}

QList<quint64> CTemplatesFile::sectionIds(unsigned parent)
{
    QList<quint64> ids;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return ids;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Id FROM 'Sections' WHERE ParentId = :id"));
    query.bindValue(QStringLiteral(":id"), parent);
    if (!query.exec()) {
        ADataModelEntry::reportDbError(query, kTemplatesFileUnit, __LINE__);
        return ids;
    }
    while (query.next())
        ids.append(query.value(0).toULongLong());
    return ids;
}

// ---- the three files

CUserTemplatesFile::CUserTemplatesFile()
    : CTemplatesFile(defaultPath(), QStringLiteral("UserTemplatesDatabase"), false)
{ }

QString CUserTemplatesFile::defaultPath()
{
    return QDir::toNativeSeparators(P7742::Controller::CApplicationContext::dataLocationPath() + QStringLiteral("/templates.tkt"));
}

CSystemTemplatesFile::CSystemTemplatesFile()
    : CTemplatesFile(defaultPath(), QStringLiteral("SystemTemplatesDatabase"), true)
{ }

QString CSystemTemplatesFile::defaultPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/templates.tkt"));
}

CImportExportTemplatesFile::CImportExportTemplatesFile(const QString &path)
    : CTemplatesFile(path, QStringLiteral("ImportExportTemplatesDatabase"), false)
{ }

} // namespace P7742::DataModel::Templates
