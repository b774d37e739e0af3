// The project-file reader: copying one table of the file into the working database, and
// the rules that keep the file's names and stored schema from reaching SQL unchecked.
#include "CFileManagerTeskP.h"

#include "Controller/CController.h"
#include "DataModel/project.h"
#include "DataModel/projectSchema.h"
#include "DataModel/projectInfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <sqlite3.h>

namespace P7742::Controller::FileManager {

namespace TableCopy {

// Runs one statement on the working connection; false logs it.
bool run(QSqlQuery &query, int line)
{
    if (query.exec())
        return true;
    CFileManagerTeskP::reportDbError(query, "FileManager/CFileManagerTeskPCopy.cpp", line);
    return false;
}

// "file:" URI that opens path read-only, as ATTACH takes it on a connection opened with URIs.
QString readOnlyUri(const QString &path)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/"))
           + QStringLiteral("?mode=ro");
}

// While it lives, the working connection loads schemas without trust: the file's layout
// may call no function that is not marked innocuous. The connection's previous setting
// comes back at the end (the project's own schema is trusted as before).
class UntrustedSchema
{
public:
    explicit UntrustedSchema(const QSqlDatabase &db) : m_db(db)
    {
        QSqlQuery read(m_db);
        if (!read.exec(QStringLiteral("PRAGMA trusted_schema")) || !read.next())
            return;
        const QVariant previous = read.value(0);
        read.finish();
        QSqlQuery off(m_db);
        off.prepare(QStringLiteral("PRAGMA trusted_schema = OFF"));
        if (!run(off, __LINE__))
            return;
        m_previous = previous.toInt() != 0 ? 1 : 0;
    }
    ~UntrustedSchema()
    {
        if (m_previous < 0)
            return;
        QSqlQuery restore(m_db);
        if (!restore.exec(QStringLiteral("PRAGMA trusted_schema = %1").arg(m_previous)))
            CFileManagerTeskP::reportDbError(restore, "FileManager/CFileManagerTeskPCopy.cpp", __LINE__);
    }
    UntrustedSchema(const UntrustedSchema &) = delete;
    UntrustedSchema &operator=(const UntrustedSchema &) = delete;

    bool isSet() const { return m_previous >= 0; }

private:
    QSqlDatabase m_db;
    int m_previous = -1; // the setting before, once it is off
};

// Detaches "openDb" from the working connection on every path once it is attached.
class AttachGuard
{
public:
    explicit AttachGuard(const QSqlDatabase &db) : m_db(db) {}
    ~AttachGuard()
    {
        if (!m_attached)
            return;
        QSqlQuery detach(m_db);
        if (!detach.exec(QStringLiteral("DETACH DATABASE openDb")))
            CFileManagerTeskP::reportDbError(detach, "FileManager/CFileManagerTeskPCopy.cpp", __LINE__);
    }
    AttachGuard(const AttachGuard &) = delete;
    AttachGuard &operator=(const AttachGuard &) = delete;

    // The explicit detach of the last step; false when it failed (the guard then tries again).
    bool detach()
    {
        QSqlQuery detach(m_db);
        if (!detach.exec(QStringLiteral("DETACH DATABASE openDb"))) {
            CFileManagerTeskP::reportDbError(detach, "FileManager/CFileManagerTeskPCopy.cpp", __LINE__);
            return false;
        }
        m_attached = false;
        return true;
    }
    void setAttached() { m_attached = true; }

private:
    QSqlDatabase m_db;
    bool m_attached = false;
};

// The SQLite handle behind a connection of the Qt driver; null for another driver.
sqlite3 *connectionHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

// While it lives, the working connection refuses every SQL function in the statements it
// prepares but SQLite's own deterministic built-ins. The file's layout is executed as a
// statement of this connection, so its CHECK constraints, defaults and generated columns
// count as the connection's own SQL, which "trusted_schema" does not guard: a function the
// application registered could run there, and so could the built-ins that read or change the
// connection's state (random(), changes(), last_insert_rowid(), load_extension(), ...). A
// layout's harmless checks such as "length(N) < 100" stay possible. The copy registers no
// function of its own, and the working connection overrides none of these names.
class FunctionBan
{
public:
    explicit FunctionBan(const QSqlDatabase &db) : m_handle(connectionHandle(db))
    {
        if (m_handle)
            sqlite3_set_authorizer(m_handle, &FunctionBan::authorize, nullptr);
    }
    ~FunctionBan()
    {
        if (m_handle)
            sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    }
    FunctionBan(const FunctionBan &) = delete;
    FunctionBan &operator=(const FunctionBan &) = delete;

    bool isValid() const { return m_handle != nullptr; }

private:
    // SQLite's scalar functions whose result depends on their arguments only, and whose
    // result is no larger than their arguments (not zeroblob(), replace() or printf()'s widths,
    // which a few bytes of a layout could turn into a huge value for every row, nor hex() and
    // quote(), which double what they are given: nested twenty times they make a gigabyte of a
    // kilobyte's row).
    static bool isDeterministicBuiltIn(const char *name)
    {
        static const char *const builtIns[] = {
            "abs",    "char",   "coalesce",  "glob",   "ifnull",  "iif",      "instr",
            "length", "like",   "likelihood", "likely", "lower",  "ltrim",   "max",      "min",
            "nullif", "round",  "rtrim",     "sign",   "substr",  "substring",
            "trim",   "typeof", "unicode",   "unlikely", "upper"
        };
        if (!name)
            return false;
        for (const char *builtIn : builtIns)
            if (qstricmp(name, builtIn) == 0)
                return true;
        return false;
    }

    // For SQLITE_FUNCTION the second text argument is the function's name.
    static int authorize(void *, int action, const char *, const char *name, const char *, const char *)
    {
        if (action != SQLITE_FUNCTION)
            return SQLITE_OK;
        return isDeterministicBuiltIn(name) ? SQLITE_OK : SQLITE_DENY;
    }

    sqlite3 *m_handle = nullptr;
};

// While it lives, what the file's layout and rows may cost the working connection is bounded.
// No value a statement makes may be longer than kLongestValue bytes (SQLite's length limit;
// the connection's own comes back at the end), far above what a project value needs. And the
// statements end once they have run longer than a budget that grows with the rows to copy (a
// progress handler interrupts them): a layout whose checks or defaults make much work of every
// row (a "||" of the value with itself, nested) is refused within seconds, not after hours.
class CopyBudget
{
public:
    static constexpr int kLongestValue = 256 * 1024 * 1024;
    static constexpr qint64 kBaseMs = 2000;
    static constexpr qint64 kPerRowUs = 100;

    CopyBudget(const QSqlDatabase &db, qint64 rows)
        : m_handle(connectionHandle(db))
        , m_budgetMs(kBaseMs + rows * kPerRowUs / 1000)
    {
        if (!m_handle)
            return;
        m_lengthLimit = sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, kLongestValue);
        m_timer.start();
        sqlite3_progress_handler(m_handle, kStepsPerCheck, &CopyBudget::check, this);
    }
    ~CopyBudget()
    {
        if (!m_handle)
            return;
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
        sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, m_lengthLimit);
    }
    CopyBudget(const CopyBudget &) = delete;
    CopyBudget &operator=(const CopyBudget &) = delete;

    bool isValid() const { return m_handle != nullptr; }
    // Says in the log why a statement failed when the budget ended it.
    void explain(const QSqlQuery &query, const QString &table) const
    {
        const QString code = query.lastError().nativeErrorCode();
        if (code == QString::number(SQLITE_INTERRUPT))
            qWarning("Table copy refused: copying table \"%s\" took longer than %lld ms", qPrintable(table),
                     static_cast<long long>(m_budgetMs));
        else if (code == QString::number(SQLITE_TOOBIG))
            qWarning("Table copy refused: table \"%s\" makes a value longer than %d bytes", qPrintable(table),
                     kLongestValue);
    }

private:
    static constexpr int kStepsPerCheck = 10000;

    static int check(void *self)
    {
        const auto *budget = static_cast<const CopyBudget *>(self);
        return budget->m_timer.elapsed() > budget->m_budgetMs ? 1 : 0;
    }

    sqlite3 *m_handle = nullptr;
    qint64 m_budgetMs = 0;
    int m_lengthLimit = 0;
    QElapsedTimer m_timer;
};

} // namespace TableCopy

bool CFileManagerTeskP::isPlainTableName(const QString &name)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    return plain.match(name).hasMatch() && !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QString CFileManagerTeskP::quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool CFileManagerTeskP::isPlainCreateTable(const QString &sql, const QString &tableName)
{
    // Far beyond any table of a project file; keeps the completeness scan below short.
    constexpr int kLongestStatement = 64 * 1024;
    if (!isPlainTableName(tableName))
        return false;
    QString text = sql.trimmed();
    if (text.isEmpty() || text.size() > kLongestStatement)
        return false;
    if (text.endsWith(QLatin1Char(';')))
        text = text.left(text.size() - 1).trimmed();
    const QByteArray utf8 = text.toUtf8();
    // Exactly one statement: complete with a closing ";", and no shorter prefix that ends at
    // a ";" is complete already (a second statement, or a trigger body, would follow it).
    if (!sqlite3_complete((utf8 + ';').constData()))
        return false;
    for (int i = utf8.indexOf(';'); i >= 0; i = utf8.indexOf(';', i + 1))
        if (sqlite3_complete(utf8.left(i + 1).constData()))
            return false;
    // Anchored at both ends of the text ("$" would also match before a final newline).
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral(
            "CREATE\\s+TABLE\\s+(?:([A-Za-z0-9_]+)|\"((?:[^\"]|\"\")+)\"|`([^`]+)`|\\[([^\\]]+)\\]|'((?:[^']|'')+)')\\s*\\(.*")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    QString name;
    if (!match.captured(1).isEmpty())
        name = match.captured(1);
    else if (!match.captured(2).isEmpty())
        name = match.captured(2).replace(QLatin1String("\"\""), QLatin1String("\""));
    else if (!match.captured(3).isEmpty())
        name = match.captured(3);
    else if (!match.captured(4).isEmpty())
        name = match.captured(4);
    else
        name = match.captured(5).replace(QLatin1String("''"), QLatin1String("'"));
    return name == tableName;
}

int CFileManagerTeskP::copyTableToDataset(const QString &connectionName, const QString &tableName, bool replace)
{
    const QString general = tr("General error parsing project data.");
    QSqlDatabase fileDb;
    if (!openConnection(connectionName, &fileDb))
        return R_Connection;
    const QString fileName = fileDb.databaseName();
    {
        QFile file(fileName);
        if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            m_lastError = tr("The selected file is not available or cannot be read.");
            return R_FileUnreadable;
        }
    }
    DataModel::CProject *project = controller() ? controller()->currentProject() : nullptr;
    QSqlDatabase work;
    if (!project || !openConnection(project->connectionName(), &work))
        return R_Connection;
    // Only plain names reach SQL, and each quoted as an identifier.
    if (!isPlainTableName(tableName)) {
        qWarning("Table copy refused: the project file names a table \"%s\"", qPrintable(tableName));
        m_lastError = general;
        return R_CopyRefused;
    }
    const bool exists = work.tables(QSql::Tables).contains(tableName, Qt::CaseSensitive);
    if (exists && !replace) {
        m_lastError = general;
        return R_CopyRefused;
    }
    // Declared before the attach guard: the file is detached before the setting returns.
    const TableCopy::UntrustedSchema untrusted(work);
    if (!untrusted.isSet()) {
        m_lastError = general;
        return R_CopyStatement;
    }
    TableCopy::AttachGuard guard(work);
    {
        QSqlQuery attach(work);
        attach.prepare(QStringLiteral("ATTACH DATABASE :file AS openDb"));
        attach.bindValue(QStringLiteral(":file"), TableCopy::readOnlyUri(fileName));
        if (!TableCopy::run(attach, __LINE__)) {
            m_lastError = general;
            return R_Connection;
        }
        guard.setAttached();
    }
    // Everything the copy changes in the working database goes back when a step fails.
    {
        QSqlQuery savepoint(work);
        savepoint.prepare(QStringLiteral("SAVEPOINT tableCopy"));
        if (!TableCopy::run(savepoint, __LINE__)) {
            m_lastError = general;
            return R_CopyStatement;
        }
    }
    const int result = copyAttached(work, tableName, replace, exists);
    QSqlQuery end(work);
    if (result != R_Ok) {
        end.exec(QStringLiteral("ROLLBACK TO tableCopy"));
        end.exec(QStringLiteral("RELEASE tableCopy"));
        return result;
    }
    end.prepare(QStringLiteral("RELEASE tableCopy"));
    if (!TableCopy::run(end, __LINE__)) {
        QSqlQuery(work).exec(QStringLiteral("ROLLBACK TO tableCopy"));
        QSqlQuery(work).exec(QStringLiteral("RELEASE tableCopy"));
        m_lastError = general;
        return R_CopyStatement;
    }
    if (!guard.detach()) {
        m_lastError = general;
        return R_CopyStatement;
    }
    return R_Ok;
}

int CFileManagerTeskP::copyAttached(QSqlDatabase &work, const QString &tableName, bool replace, bool exists)
{
    const QString general = tr("General error parsing project data.");
    const QString quoted = quotedIdentifier(tableName);
    const auto fail = [&](int code) {
        m_lastError = general;
        return code;
    };
    QString createSql;
    {
        QSqlQuery query(work);
        query.prepare(QStringLiteral("SELECT sql FROM openDb.sqlite_master WHERE tbl_name = :name and type = 'table'"));
        query.bindValue(QStringLiteral(":name"), tableName);
        if (!TableCopy::run(query, __LINE__))
            return fail(R_CopyStatement);
        if (!query.next())
            return fail(R_Failed);
        createSql = query.value(0).toString();
    }
    // The stored text runs only as one plain CREATE TABLE of this very table.
    if (!isPlainCreateTable(createSql, tableName)) {
        qWarning("Table copy refused: the stored layout of table \"%s\" is no plain CREATE TABLE", qPrintable(tableName));
        return fail(R_CopyRefused);
    }
    if (replace && exists) {
        QSqlQuery drop(work);
        drop.prepare(QStringLiteral("DROP TABLE %1").arg(quoted));
        if (!TableCopy::run(drop, __LINE__))
            return fail(R_CopyStatement);
    }
    int major = 0;
    int minor = 0;
    {
        QSqlQuery version(work);
        version.prepare(QStringLiteral("SELECT VersionMajor, VersionMinor FROM openDb.TableVersions WHERE Name = :name"));
        version.bindValue(QStringLiteral(":name"), tableName);
        if (!TableCopy::run(version, __LINE__))
            return fail(R_CopyStatement);
        if (!version.next())
            return fail(R_Failed);
        major = version.value(0).toInt();
        minor = version.value(1).toInt();
    }
    // The budget counts the rows the copy will take, read before any of the file's layout runs.
    qint64 fileRows = 0;
    {
        QSqlQuery count(work);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM openDb.%1").arg(quoted)) || !count.next()) {
            reportDbError(count, __FILE__, __LINE__);
            return fail(R_CopyStatement);
        }
        fileRows = count.value(0).toLongLong();
    }
    const TableCopy::CopyBudget budget(work, fileRows);
    if (!budget.isValid())
        return fail(R_CopyRefused);
    {
        TableCopy::FunctionBan ban(work);
        QSqlQuery create(work);
        if (!ban.isValid() || !create.exec(createSql)) {
            reportDbError(create, __FILE__, __LINE__);
            budget.explain(create, tableName);
            return fail(R_CopyRefused);
        }
    }
    int rows = 0;
    {
        QSqlQuery count(work);
        count.prepare(QStringLiteral("SELECT Id FROM TableVersions WHERE Name = :name"));
        count.bindValue(QStringLiteral(":name"), tableName);
        if (!TableCopy::run(count, __LINE__))
            return fail(R_CopyStatement);
        while (count.next())
            ++rows;
    }
    {
        QSqlQuery write(work);
        write.prepare(rows != 0 ? QStringLiteral("UPDATE TableVersions SET VersionMajor = :major , VersionMinor = :minor "
                                                 "WHERE Name = :tableName")
                                : QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES "
                                                 "(:tableName, :major, :minor)"));
        write.bindValue(QStringLiteral(":tableName"), tableName);
        write.bindValue(QStringLiteral(":major"), major);
        write.bindValue(QStringLiteral(":minor"), minor);
        if (!TableCopy::run(write, __LINE__))
            return fail(R_CopyStatement);
    }
    {
        TableCopy::FunctionBan ban(work);
        QSqlQuery fill(work);
        if (!ban.isValid() || !fill.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM openDb.%1").arg(quoted))) {
            reportDbError(fill, __FILE__, __LINE__);
            budget.explain(fill, tableName);
            return fail(R_CopyRefused);
        }
    }
    // The file's layout replaced the working table: its working indexes come back.
    for (const DataModel::ProjectSchema::WorkingIndex &index : DataModel::ProjectSchema::workingIndexes) {
        QSqlQuery create(work);
        if (tableName == QLatin1String(index.table) && !create.exec(QString::fromLatin1(index.create)))
            reportDbError(create, __FILE__, __LINE__);
    }
    if (tableName == QLatin1String("ProjectInformation")) {
        DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_AppVersion
                                           | DataModel::CProjectInfoRecord::M_DbVersion);
        if (!controller()->getRecord(&info))
            return R_Failed;
        QSqlQuery update(work);
        update.prepare(QStringLiteral("UPDATE ProjectInformation SET AppVersion = :app, DbVersion = :db"));
        update.bindValue(QStringLiteral(":app"), info.appVersionString());
        update.bindValue(QStringLiteral(":db"), info.dbVersionString());
        if (!TableCopy::run(update, __LINE__))
            return fail(R_CopyStatement);
    }
    return R_Ok;
}

} // namespace P7742::Controller::FileManager
