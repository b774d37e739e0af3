#pragma once

// Record -> entry -> row -> fresh entry -> record, with the loader's mask.

#include "ProjectDbFixture.h"

#include <QtTest>

template<typename Entry, typename Record>
bool roundTrip(const ProjectDbFixture &db, const Record &in, unsigned long long mask, Record &out)
{
    const quint64 id = in.uniqueId().toULongLong();
    Entry writer;
    writer.setUniqueId(id);
    writer.fillEntry(&in);
    if (!writer.serialize(true, mask, db.connection()))
        return false;
    Entry reader;
    reader.setUniqueId(id);
    unsigned long long done = 0;
    if (!reader.serialize(false, mask, db.connection(), &done))
        return false;
    out.setValidMembers(mask);
    if (!reader.fillRecord(&out))
        return false;
    return !(mask & 0x1) || out.uniqueId().toULongLong() == id;
}
