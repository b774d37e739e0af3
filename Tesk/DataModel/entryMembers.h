#pragma once

// Column values of entries that keep their stored members in a record of their kind
// (Entry::values()): a column is the member of its bit through the record's member table.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/record.h"

#include <QSqlQuery>

namespace P7742::DataModel::EntryMembers {

// The member as a variant, whatever the record's mask says.
template<typename Entry, quint64 Bit> QVariant value(const ADataModelEntry &e)
{
    const ARecord &r = static_cast<const Entry &>(e).values();
    return r.memberTable().find(Bit)->get(r);
}

// The member in its text form (dates, fonts).
template<typename Entry, quint64 Bit> QVariant text(const ADataModelEntry &e)
{
    const ARecord &r = static_cast<const Entry &>(e).values();
    return r.memberTable().find(Bit)->toText(r);
}

template<typename Entry, quint64 Bit> bool take(ADataModelEntry &e, const QSqlQuery &q, int i)
{
    ARecord &r = static_cast<Entry &>(e).values();
    return r.memberTable().find(Bit)->put(r, q.value(i));
}

template<typename Entry, quint64 Bit> bool takeText(ADataModelEntry &e, const QSqlQuery &q, int i)
{
    ARecord &r = static_cast<Entry &>(e).values();
    return r.memberTable().find(Bit)->fromText(r, q.value(i).toString());
}

} // namespace P7742::DataModel::EntryMembers
