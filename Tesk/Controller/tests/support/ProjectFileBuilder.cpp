#include "ProjectFileBuilder.h"

#include "DataModel/projectSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Schema = P7742::DataModel::ProjectSchema;

namespace {
int builderSerial = 0;
}

ProjectFileBuilder::ProjectFileBuilder(const QString &name)
    : m_path(m_dir.filePath(name.isEmpty() ? QStringLiteral("project.teskp") : name)),
      m_connection(QStringLiteral("projectFileBuilder%1").arg(++builderSerial))
{
}

ProjectFileBuilder::~ProjectFileBuilder()
{
    close();
}

bool ProjectFileBuilder::openConnection()
{
    if (QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen())
        return true;
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    // Fixture files need no durability against power loss: without a sync per statement
    // a suite writing thousands of rows does not wait on the disk.
    QSqlQuery(QStringLiteral("PRAGMA synchronous = OFF"), db);
    return true;
}

void ProjectFileBuilder::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool ProjectFileBuilder::exec(const QString &sql, const QVariantList &values)
{
    if (!openConnection())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(sql)) {
        m_lastError = sql + QStringLiteral(": ") + query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        m_lastError = sql + QStringLiteral(": ") + query.lastError().text();
        return false;
    }
    return true;
}

bool ProjectFileBuilder::create(const Versions &versions, bool withTableVersions, bool withInfoRow)
{
    for (const char *create : Schema::createTables)
        if (!exec(QString::fromLatin1(create)))
            return false;
    for (const Schema::LookupRow &row : Schema::lookupRows)
        if (!exec(QString::fromLatin1(Schema::lookupInserts[row.table]), {row.type, QString::fromLatin1(row.description)}))
            return false;
    if (withTableVersions)
        for (const Schema::TableVersionRow &row : Schema::tableVersions)
            if (!setTableVersion(QString::fromLatin1(row.table), row.major, row.minor))
                return false;
    if (!withInfoRow)
        return true;
    return exec(QStringLiteral("INSERT INTO ProjectInformation (Id, ProjectName, AppVersion, AppVersionPlenaris, DbVersion) "
                               "VALUES (1, 'Built', ?, ?, ?)"),
                {versions.app, versions.plenaris, versions.db});
}

bool ProjectFileBuilder::setTableVersion(const QString &table, int major, int minor)
{
    return removeTableVersion(table)
           && exec(QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES (?, ?, ?)"),
                   {table, major, minor});
}

bool ProjectFileBuilder::removeTableVersion(const QString &table)
{
    return exec(QStringLiteral("DELETE FROM TableVersions WHERE Name = ?"), {table});
}

bool ProjectFileBuilder::setStoredSchema(const QString &table, const QString &sql)
{
    const bool ok = exec(QStringLiteral("PRAGMA writable_schema = ON"))
                    && exec(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {sql, table});
    exec(QStringLiteral("PRAGMA writable_schema = OFF"));
    // The changed text counts from the next connection on.
    close();
    return ok;
}

ProjectFileBuilder::FileState ProjectFileBuilder::state() const
{
    FileState s;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        s.bytes = file.readAll();
    s.modified = QFileInfo(m_path).lastModified();
    return s;
}
