// CRawStatement: one statement on the SQLite connection under Qt's driver, bound and run again.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>
#include <deque>

struct sqlite3;
struct sqlite3_stmt;

namespace P7742::DataModel {

// One statement on the driver's SQLite connection, run again and again. Each value is bound
// as Qt's SQLite driver binds it, so the rows hold what a QSqlQuery would have written. Texts
// and bytes are bound in place (no copy by SQLite): the statement holds them until its run.
class CRawStatement
{
public:
    // A statement that fails to prepare is reported (as of unit) and stays unprepared.
    CRawStatement(sqlite3 *db, const QString &sql, const char *unit);
    ~CRawStatement();
    CRawStatement(const CRawStatement &) = delete;
    CRawStatement &operator=(const CRawStatement &) = delete;

    bool prepared() const { return m_statement != nullptr; }
    // The index of a named parameter (":name"), from 1; 0 when the statement has none of that name.
    int parameterIndex(const QString &name) const;
    // index from 1.
    bool bind(int index, const QVariant &value);
    // A text bound as a QString's is.
    bool bindText(int index, QString text);
    bool bindInt64(int index, qint64 value);
    // Runs the statement once and makes it ready for the next values.
    bool run();
    // Drops the values bound so far, for the next run.
    void clear();

private:
    sqlite3_stmt *m_statement = nullptr;
    // The bound texts and bytes of the next run; deques, so that a held value never moves.
    using Digits = std::array<char, 20>; // the longest unsigned 64-bit number
    std::deque<QByteArray> m_bytes;
    std::deque<QString> m_texts;
    std::deque<Digits> m_digits;
};

} // namespace P7742::DataModel
