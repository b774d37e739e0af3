#pragma once

// Layout of the project database: the tables, the rows of the lookup tables and the
// table versions of a new database, exactly as every project file has them.

namespace P7742::DataModel::ProjectSchema {

struct LookupRow
{
    int table; // index into lookupInserts
    int type;
    const char *description;
};

struct WorkingIndex
{
    const char *table;
    const char *create; // CREATE INDEX IF NOT EXISTS
};

struct TableVersionRow
{
    const char *table;
    int major;
    int minor;
};

constexpr int TableCount = 17;
constexpr int LookupRowCount = 40;
constexpr int TableVersionCount = 13;
constexpr int WorkingIndexCount = 1;

// CREATE TABLE statements, in creation order (the index is the one reported on failure).
extern const char *const createTables[TableCount];
// Insert statements of ViewTypes, ControlTypes and TargetTypes (type, description).
extern const char *const lookupInserts[3];
extern const char *const lookupTableNames[3];
extern const LookupRow lookupRows[LookupRowCount];
extern const TableVersionRow tableVersions[TableVersionCount];
// Indexes of the working database: the tables' rows found by the keys the entries write them
// by, instead of a scan of the whole table per write. A file has them only as the working
// database was saved; readers of the tables see no difference.
extern const WorkingIndex workingIndexes[WorkingIndexCount];

} // namespace P7742::DataModel::ProjectSchema
