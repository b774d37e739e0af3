#pragma once

// SqliteRows: a select run straight on the SQLite connection under Qt's driver, its rows
// read through a QSqlQuery without the driver's cache of every column.

#include <QSqlQuery>
#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace P7742::DataModel::SqliteRows {

// The SQLite connection under Qt's driver; null for another driver.
sqlite3 *handle(const QSqlDatabase &db);

// A forward-only query over the rows of sql (no bound values) on db's SQLite connection,
// active and before its first row: next() steps the statement, value(i) and isNull(i) give
// what a QSqlQuery of Qt's SQLite driver gives for the column (integer, real by the query's
// precision policy, text, bytes, null as a null text). A step that fails ends next() with
// the query's lastError() set. False, with query untouched, when db is no SQLite connection
// or the statement does not prepare: the caller then runs sql through a QSqlQuery of its own.
bool select(const QSqlDatabase &db, const QString &sql, QSqlQuery *query);

} // namespace P7742::DataModel::SqliteRows
