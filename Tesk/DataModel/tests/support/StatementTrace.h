#pragma once

#include <QString>
#include <QStringList>

// Records the text of every statement SQLite runs on one connection, as prepared (the
// bound parameters stay placeholders), while it lives.
class StatementTrace
{
public:
    explicit StatementTrace(const QString &connectionName);
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    bool isValid() const { return m_handle != nullptr; }
    const QStringList &statements() const { return m_statements; }
    // The statements that start with prefix (an UPDATE, INSERT, ...).
    QStringList startingWith(const QString &prefix) const;
    void clear() { m_statements.clear(); }

private:
    static int callback(unsigned type, void *context, void *statement, void *text);

    void *m_handle = nullptr; // the connection's sqlite3 handle
    QStringList m_statements;
};
