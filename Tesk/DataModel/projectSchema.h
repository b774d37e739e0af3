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

struct TableVersionRow
{
    const char *table;
    int major;
    int minor;
};

constexpr int TableCount = 17;
constexpr int LookupRowCount = 40;
constexpr int TableVersionCount = 13;

// CREATE TABLE statements, in creation order (the index is the one reported on failure).
extern const char *const createTables[TableCount];
// Insert statements of ViewTypes, ControlTypes and TargetTypes (type, description).
extern const char *const lookupInserts[3];
extern const char *const lookupTableNames[3];
extern const LookupRow lookupRows[LookupRowCount];
extern const TableVersionRow tableVersions[TableVersionCount];

} // namespace P7742::DataModel::ProjectSchema
