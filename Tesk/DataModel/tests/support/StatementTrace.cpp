#include "StatementTrace.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

StatementTrace::StatementTrace(const QString &connectionName)
{
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    m_handle = *static_cast<sqlite3 *const *>(handle.data());
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), SQLITE_TRACE_STMT, &StatementTrace::callback, this);
}

StatementTrace::~StatementTrace()
{
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
}

int StatementTrace::callback(unsigned type, void *context, void *, void *text)
{
    if (type == SQLITE_TRACE_STMT && text)
        static_cast<StatementTrace *>(context)->m_statements << QString::fromUtf8(static_cast<const char *>(text));
    return 0;
}

QStringList StatementTrace::startingWith(const QString &prefix) const
{
    QStringList found;
    for (const QString &statement : m_statements)
        if (statement.startsWith(prefix))
            found << statement;
    return found;
}
