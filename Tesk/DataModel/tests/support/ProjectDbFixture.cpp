#include "ProjectDbFixture.h"

#include "DataModel/projectSchema.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace schema = P7742::DataModel::ProjectSchema;

ProjectDbFixture::ProjectDbFixture(Layout layout)
{
    m_path = m_dir.filePath(QStringLiteral("project.db"));
    openConnections();
    m_valid = createSchema(m_connection, layout) && m_valid;
}

bool ProjectDbFixture::createSchema(const QString &connectionName, Layout layout)
{
    bool ok = true;
    QSqlQuery q(QSqlDatabase::database(connectionName));
    for (const char *create : schema::createTables)
        ok = q.exec(QString::fromLatin1(create)) && ok;
    for (const schema::LookupRow &row : schema::lookupRows) {
        q.prepare(QString::fromLatin1(schema::lookupInserts[row.table]));
        q.addBindValue(row.type);
        q.addBindValue(QString::fromLatin1(row.description));
        ok = q.exec() && ok;
    }
    if (layout == Created) {
        for (const schema::TableVersionRow &row : schema::tableVersions) {
            q.prepare(QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES (?, ?, ?)"));
            q.addBindValue(QString::fromLatin1(row.table));
            q.addBindValue(row.major);
            q.addBindValue(row.minor);
            ok = q.exec() && ok;
        }
    }
    return ok;
}

ProjectDbFixture::ProjectDbFixture(const QString &legacyName)
{
    m_path = m_dir.filePath(legacyName + QStringLiteral(".db"));
    const bool copied = QFile::copy(legacyFixturePath(legacyName), m_path);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    openConnections();
    m_valid = copied && m_valid;
}

ProjectDbFixture::~ProjectDbFixture()
{
    for (const QString &name : {m_connection, m_checkConnection}) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QString ProjectDbFixture::legacyFixturePath(const QString &name)
{
    return QStringLiteral(TESK_DM_FIXTURE_DIR "/") + name + QStringLiteral(".db");
}

void ProjectDbFixture::openConnections()
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_connection = QStringLiteral("entries-") + id;
    m_checkConnection = QStringLiteral("check-") + id;
    bool ok = m_dir.isValid();
    for (const QString &name : {m_connection, m_checkConnection}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_path);
        ok = db.open() && ok;
        // As the working database: no waiting for the disk.
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    }
    m_valid = ok;
}

QSqlDatabase ProjectDbFixture::checkDb() const
{
    return QSqlDatabase::database(m_checkConnection);
}

bool ProjectDbFixture::exec(const QString &sql) const
{
    QSqlQuery q(checkDb());
    // Trigger bodies hold ";" themselves: such a text is one statement.
    const QStringList statements = sql.contains(QLatin1String("CREATE TRIGGER"))
        ? QStringList{sql}
        : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &statement : statements) {
        if (statement.trimmed().isEmpty())
            continue;
        if (!q.exec(statement)) {
            qWarning("fixture statement failed: %s", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

QVariant ProjectDbFixture::value(const QString &sql) const
{
    QSqlQuery q(checkDb());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

bool ProjectDbFixture::setDbVersion(const QString &text) const
{
    QSqlQuery q(checkDb());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO ProjectInformation (Id, DbVersion) VALUES (1, ?)"));
    q.addBindValue(text);
    return q.exec();
}

bool ProjectDbFixture::setTableVersion(const QString &table, int major, int minor) const
{
    QSqlQuery q(checkDb());
    q.prepare(QStringLiteral("DELETE FROM TableVersions WHERE Name = ?"));
    q.addBindValue(table);
    if (!q.exec())
        return false;
    q.prepare(QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES (?, ?, ?)"));
    q.addBindValue(table);
    q.addBindValue(major);
    q.addBindValue(minor);
    return q.exec();
}

void ProjectDbFixture::closeConnection()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.close();
}
