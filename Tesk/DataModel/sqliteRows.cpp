// SqliteRows: a select's rows taken from the SQLite statement as Qt's SQLite driver takes them.
#include "DataModel/sqliteRows.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

namespace P7742::DataModel::SqliteRows {

namespace {

// The result behind the query: one prepared statement, stepped forward only. Each value is
// made when asked, from the statement's current row.
class StatementResult : public QSqlResult
{
public:
    StatementResult(const QSqlDriver *driver, sqlite3_stmt *statement)
        : QSqlResult(driver)
        , m_statement(statement)
    {
        setForwardOnly(true);
        setSelect(true);
        setActive(true);
    }
    ~StatementResult() override { sqlite3_finalize(m_statement); }

protected:
    QVariant data(int i) override
    {
        if (!inRow(i))
            return QVariant();
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, i)),
                              sqlite3_column_bytes(m_statement, i));
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_statement, i));
        case SQLITE_FLOAT:
            switch (numericalPrecisionPolicy()) {
            case QSql::LowPrecisionInt32:
                return sqlite3_column_int(m_statement, i);
            case QSql::LowPrecisionInt64:
                return qint64(sqlite3_column_int64(m_statement, i));
            default:
                return sqlite3_column_double(m_statement, i);
            }
        case SQLITE_NULL:
            return QVariant(QVariant::String);
        default: {
            const void *text = sqlite3_column_text16(m_statement, i);
            return QString(static_cast<const QChar *>(text), sqlite3_column_bytes16(m_statement, i) / int(sizeof(QChar)));
        }
        }
    }
    // As the value reads: a zero-length blob is a null byte array too.
    bool isNull(int i) override
    {
        if (!inRow(i))
            return true;
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return false;
        default:
            return data(i).isNull();
        }
    }
    bool reset(const QString &) override { return false; }
    bool fetch(int index) override { return index == at() + 1 && fetchNext(); }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchNext() override
    {
        if (!m_stepping)
            return false;
        const int step = sqlite3_step(m_statement);
        if (step == SQLITE_ROW) {
            setAt(at() < 0 ? 0 : at() + 1);
            return true;
        }
        m_stepping = false;
        if (step != SQLITE_DONE)
            setLastError(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))),
                                   QSqlError::StatementError, QString::number(step)));
        sqlite3_reset(m_statement);
        setAt(QSql::AfterLastRow);
        return false;
    }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return 0; }

private:
    bool inRow(int i) const { return at() >= 0 && i >= 0 && i < sqlite3_column_count(m_statement); }

    sqlite3_stmt *m_statement;
    bool m_stepping = true;
};

} // namespace

sqlite3 *handle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool select(const QSqlDatabase &db, const QString &sql, QSqlQuery *query)
{
    sqlite3 *const connection = db.isOpen() ? handle(db) : nullptr;
    if (!connection)
        return false;
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(connection, text.constData(), text.size(), &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return false;
    }
    // The query owns its result.
    *query = QSqlQuery(new StatementResult(db.driver(), statement));
    return true;
}

} // namespace P7742::DataModel::SqliteRows
