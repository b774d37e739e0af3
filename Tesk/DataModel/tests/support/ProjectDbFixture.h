#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A project database file in a temporary folder under its own connection, with a second
// connection on the same file to check what the entries wrote.
class ProjectDbFixture
{
public:
    enum Layout {
        Empty,   // the 17 tables and the lookup rows, no table versions, no rows
        Created, // as a new project database: also the 13 table versions
    };

    explicit ProjectDbFixture(Layout layout = Created);
    // A copy of a prebuilt database of an older layout ("v02", "v03", "v117", "v126major").
    explicit ProjectDbFixture(const QString &legacyName);
    ~ProjectDbFixture();
    ProjectDbFixture(const ProjectDbFixture &) = delete;
    ProjectDbFixture &operator=(const ProjectDbFixture &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    QString connection() const { return m_connection; }
    QSqlDatabase checkDb() const;

    // Runs statements (split at ";", except a trigger) through the second connection;
    // false on the first failure.
    bool exec(const QString &sql) const;
    // First column of the first row through the second connection; invalid when none.
    QVariant value(const QString &sql) const;
    // Stores the database version as the row with Id 1 of ProjectInformation.
    bool setDbVersion(const QString &text) const;
    bool setTableVersion(const QString &table, int major, int minor) const;
    // Closes the entries' connection (it stays registered).
    void closeConnection();

    static QString legacyFixturePath(const QString &name);
    // The 17 tables and the lookup rows (and the 13 table versions) in an open connection.
    static bool createSchema(const QString &connectionName, Layout layout);

private:
    void openConnections();

    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
    QString m_checkConnection;
    bool m_valid = false;
};
