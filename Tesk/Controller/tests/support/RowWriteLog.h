// The inserts and updates of chosen tables on one connection, logged by temporary triggers: the
// database's file is left as it is, and the product is asked nothing.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

class RowWriteLog
{
public:
    RowWriteLog(const QSqlDatabase &db, const QStringList &tables) : m_db(db), m_tables(tables)
    {
        QSqlQuery sql(m_db);
        m_ok = sql.exec(QStringLiteral("CREATE TEMP TABLE rowWriteLog (tbl TEXT, op TEXT)"));
        for (const QString &table : m_tables) {
            for (const QString &op : kOps) {
                m_ok = m_ok
                       && sql.exec(QStringLiteral("CREATE TEMP TRIGGER \"log_%1_%2\" AFTER %2 ON main.\"%1\" "
                                                  "BEGIN INSERT INTO rowWriteLog VALUES ('%1', '%2'); END")
                                       .arg(table, op));
            }
        }
        if (!m_ok)
            m_error = sql.lastError().text();
    }
    ~RowWriteLog()
    {
        QSqlQuery sql(m_db);
        for (const QString &table : m_tables)
            for (const QString &op : kOps)
                sql.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.\"log_%1_%2\"").arg(table, op));
        sql.exec(QStringLiteral("DROP TABLE IF EXISTS temp.rowWriteLog"));
    }
    RowWriteLog(const RowWriteLog &) = delete;
    RowWriteLog &operator=(const RowWriteLog &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // "INSERT" and "UPDATE", one per row written, in the order they came.
    QStringList writes(const QString &table) const
    {
        QStringList ops;
        QSqlQuery sql(m_db);
        if (sql.exec(QStringLiteral("SELECT op FROM rowWriteLog WHERE tbl = '%1' ORDER BY rowid").arg(table)))
            while (sql.next())
                ops << sql.value(0).toString();
        return ops;
    }

private:
    inline static const QStringList kOps{ QStringLiteral("INSERT"), QStringLiteral("UPDATE") };
    QSqlDatabase m_db;
    QStringList m_tables;
    bool m_ok = false;
    QString m_error;
};
