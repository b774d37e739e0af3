#pragma once

// Writes project files for the reader's tests: the tables, lookup rows and table versions of
// the landed schema, a ProjectInformation row with chosen database, application and
// array-calculation versions, chosen rows, and hostile variants (any table name, a stored
// CREATE text of the builder's choosing). The file lives in the builder's temporary folder.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class ProjectFileBuilder
{
public:
    struct Versions
    {
        QString db = QStringLiteral("1.18");
        QString app = QStringLiteral("2.20.2");
        QString plenaris; // empty: none stored
    };
    // What a test compares before and after an open: the bytes and the modification time.
    struct FileState
    {
        QByteArray bytes;
        QDateTime modified;
        bool operator==(const FileState &o) const { return bytes == o.bytes && modified == o.modified; }
    };

    // name: the file's name in the folder ("project.teskp" when empty).
    explicit ProjectFileBuilder(const QString &name = QString());
    ~ProjectFileBuilder();
    ProjectFileBuilder(const ProjectFileBuilder &) = delete;
    ProjectFileBuilder &operator=(const ProjectFileBuilder &) = delete;

    // The schema's tables and lookup rows, the table versions (unless withTableVersions is
    // false) and one ProjectInformation row with the versions (none when withInfoRow false).
    bool create(const Versions &versions, bool withTableVersions = true, bool withInfoRow = true);
    // Runs statements one by one (split at ";" outside quotes is not attempted: one each).
    bool exec(const QString &sql, const QVariantList &values = {});
    bool setTableVersion(const QString &table, int major, int minor);
    bool removeTableVersion(const QString &table);
    // Replaces the stored CREATE text of the table in sqlite_master (as a hostile file would).
    bool setStoredSchema(const QString &table, const QString &sql);
    // Closes the builder's connection: the file is then only the test's to read.
    void close();

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    FileState state() const;
    QString lastError() const { return m_lastError; }

private:
    bool openConnection();

    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
    QString m_lastError;
};
