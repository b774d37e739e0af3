// CRowUpdatePlans: the updates of present rows while many rows are written, one statement per
// table and set of columns, bound and run again.
#include "DataModel/rowUpdatePlans.h"

#include "DataModel/dataModelEntry_.h"
#include "DataModel/rawStatement.h"
#include "DataModel/sqliteRows.h"

#include <QSqlDatabase>

#include <map>
#include <vector>

#include <sqlite3.h>

namespace P7742::DataModel {

namespace {
const char kRowUpdatePlansUnit[] = "DataModel/rowUpdatePlans";
}

struct CRowUpdatePlans::Plans
{
    // One value bound to a kept update: a column's update parameter, or one slot of a
    // column's value (or of the row key) as the row write binds it, its text or its integer.
    struct Binding
    {
        enum class Kind { Parameter, Text, Integer };
        Kind kind;
        int index;  // the statement's parameter, from 1
        int column; // index into the table's columns; -1: the row key
        int slot;   // the value's place in the column's list (0 for a plain value)
    };
    struct Plan
    {
        std::unique_ptr<CRawStatement> statement; // null: kept as not to be run
        std::vector<Binding> bindings;
        // Per column: -1 for a plain value, else the length of its list; the key's length.
        std::vector<int> listLengths;
        int keyLength = 0;
    };

    QString connection;
    sqlite3 *handle = nullptr;
    std::map<std::pair<const EntryTable *, unsigned long long>, Plan> plans;
};

namespace {
thread_local CRowUpdatePlans::Plans *t_plans = nullptr;

int listLength(const QVariant &value)
{
    return value.type() == QVariant::List ? value.toList().size() : -1;
}

// The column (or -1 for the key) and slot of a slot name of the row write: ":c<column>_<n>"
// or ":k<n>"; false for any other name.
bool slotOfName(const QString &name, int columnCount, int *column, int *slot)
{
    bool ok = false;
    if (name.startsWith(QLatin1String(":k"))) {
        *column = -1;
        *slot = name.midRef(2).toInt(&ok) - 1;
        return ok && *slot >= 0;
    }
    const int underscore = name.indexOf(QLatin1Char('_'));
    if (!name.startsWith(QLatin1String(":c")) || underscore < 0)
        return false;
    *column = name.midRef(2, underscore - 2).toInt(&ok);
    if (!ok || *column < 0 || *column >= columnCount)
        return false;
    *slot = name.midRef(underscore + 1).toInt(&ok) - 1;
    return ok && *slot >= 0;
}

// Binds the plan's values of the entry's row; false (bindings left for the caller to clear)
// where a value does not fit the kept text.
bool bindRow(CRowUpdatePlans::Plans::Plan &plan, const EntryTable &table, const ADataModelEntry &entry,
             const QVariantList &key)
{
    using Kind = CRowUpdatePlans::Plans::Binding::Kind;
    if (key.size() != plan.keyLength)
        return false;
    std::vector<QVariantList> lists(std::size_t(table.columnCount));
    std::vector<bool> listed(std::size_t(table.columnCount), false);
    for (const auto &binding : plan.bindings) {
        if (binding.kind == Kind::Parameter) {
            if (!plan.statement->bind(binding.index, table.columns[binding.column].value(entry)))
                return false;
            continue;
        }
        const QVariantList *values = &key;
        if (binding.column >= 0) {
            const std::size_t at = std::size_t(binding.column);
            if (!listed[at]) {
                const QVariant value = table.columns[at].value(entry);
                if (listLength(value) != plan.listLengths[at])
                    return false;
                lists[at] = value.type() == QVariant::List ? value.toList() : QVariantList{value};
                listed[at] = true;
            }
            values = &lists[at];
        }
        if (binding.slot >= values->size())
            return false;
        const QString digits = values->at(binding.slot).toString();
        if (binding.kind == Kind::Text) {
            if (!plan.statement->bindText(binding.index, digits))
                return false;
            continue;
        }
        bool ok = false;
        const qlonglong number = digits.toLongLong(&ok);
        if (!ok || QString::number(number) != digits || !plan.statement->bindInt64(binding.index, number))
            return false;
    }
    return true;
}
} // namespace

CRowUpdatePlans::CRowUpdatePlans(const QString &connectionName)
{
    if (t_plans || connectionName.isEmpty())
        return;
    m_owned = std::make_unique<Plans>();
    m_owned->connection = connectionName;
    t_plans = m_owned.get();
}

CRowUpdatePlans::~CRowUpdatePlans()
{
    if (m_owned && t_plans == m_owned.get())
        t_plans = nullptr;
}

CRowUpdatePlans::Outcome CRowUpdatePlans::update(const QString &connectionName, const EntryTable &table,
                                                 unsigned long long columns, const ADataModelEntry &entry,
                                                 const QVariantList &key)
{
    if (!t_plans || connectionName != t_plans->connection)
        return Outcome::NotTaken;
    const auto found = t_plans->plans.find({&table, columns});
    if (found == t_plans->plans.end() || !found->second.statement)
        return Outcome::NotTaken;
    Plans::Plan &plan = found->second;
    if (!bindRow(plan, table, entry, key)) {
        plan.statement->clear();
        return Outcome::NotTaken;
    }
    if (!plan.statement->run())
        return Outcome::NotTaken; // the row write runs it again and says why it fails
    return sqlite3_changes(t_plans->handle) > 0 ? Outcome::Updated : Outcome::NoRowChanged;
}

void CRowUpdatePlans::keep(const QSqlDatabase &db, const QString &connectionName, const EntryTable &table,
                           unsigned long long columns, const QString &sql,
                           const QVector<QPair<QString, QVariant>> &slotValues, const ADataModelEntry &entry,
                           const QVariantList &key)
{
    if (!t_plans || connectionName != t_plans->connection || t_plans->plans.count({&table, columns}) != 0)
        return;
    sqlite3 *const handle = SqliteRows::handle(db);
    if (!handle || (t_plans->handle && t_plans->handle != handle))
        return;
    t_plans->handle = handle;
    Plans::Plan &plan = t_plans->plans[{&table, columns}];
    auto statement = std::make_unique<CRawStatement>(handle, sql, kRowUpdatePlansUnit);
    if (!statement->prepared())
        return; // kept as not to be run: the row write goes its own way
    using Kind = Plans::Binding::Kind;
    std::vector<Plans::Binding> bindings;
    for (int c = 0; c < table.columnCount; ++c) {
        const EntryColumn &column = table.columns[c];
        if (!column.assignment || !column.updateParam || !(column.bit & columns))
            continue;
        const int index = statement->parameterIndex(QString::fromLatin1(column.updateParam));
        if (index == 0)
            return;
        bindings.push_back({Kind::Parameter, index, c, 0});
    }
    plan.listLengths.assign(std::size_t(table.columnCount), -1);
    for (const auto &slot : slotValues) {
        int column = 0;
        int place = 0;
        const int index = statement->parameterIndex(slot.first);
        if (index == 0 || !slotOfName(slot.first, table.columnCount, &column, &place))
            return;
        const Kind kind = slot.second.userType() == QMetaType::QString ? Kind::Text : Kind::Integer;
        bindings.push_back({kind, index, column, place});
        if (column >= 0)
            plan.listLengths[std::size_t(column)] = listLength(table.columns[column].value(entry));
    }
    plan.keyLength = key.size();
    plan.bindings = std::move(bindings);
    plan.statement = std::move(statement);
}

} // namespace P7742::DataModel
