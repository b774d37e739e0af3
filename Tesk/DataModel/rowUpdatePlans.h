// CRowUpdatePlans: the updates of present rows while many rows are written, one statement per
// table and set of columns, bound and run again.
#pragma once

#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <memory>

class QSqlDatabase;

namespace P7742::DataModel {

class ADataModelEntry;
struct EntryTable;

// While a scope lives on a thread, the update of a present row that an entry's row write
// (ADataModelEntry::serialize) built and bound for a table and a set of columns is kept as a
// statement straight on the connection's SQLite handle, and the next rows of that table and
// those columns bind their values to it and run it again, without building the statement's
// text and query each. The text and the values bound are those of the row write; a row whose
// values would give another text (a number slot whose value is no integer, a list of another
// length) or whose run fails takes the row write's own way. Only the named connection's
// updates are kept. Scopes do not nest: an inner one keeps nothing of its own. Everything
// goes when the scope ends, before the caller closes the connection.
class CRowUpdatePlans
{
public:
    explicit CRowUpdatePlans(const QString &connectionName);
    ~CRowUpdatePlans();
    CRowUpdatePlans(const CRowUpdatePlans &) = delete;
    CRowUpdatePlans &operator=(const CRowUpdatePlans &) = delete;

    // The row write's side. Outcome of an update run through a kept statement.
    enum class Outcome { NotTaken, Updated, NoRowChanged };
    // Runs the kept update of table and columns (the written members, with what they also
    // write) for the entry whose row key is key; NotTaken, nothing run, when there is none
    // for them, or the row's values do not fit it, or the run fails.
    static Outcome update(const QString &connectionName, const EntryTable &table, unsigned long long columns,
                          const ADataModelEntry &entry, const QVariantList &key);
    // Keeps the update the row write just ran for the entry: sql with the table's update
    // parameters of columns and the slot values (name, value) bound by their names.
    static void keep(const QSqlDatabase &db, const QString &connectionName, const EntryTable &table,
                     unsigned long long columns, const QString &sql,
                     const QVector<QPair<QString, QVariant>> &slotValues, const ADataModelEntry &entry,
                     const QVariantList &key);

    struct Plans;

private:
    std::unique_ptr<Plans> m_owned;
};

} // namespace P7742::DataModel
