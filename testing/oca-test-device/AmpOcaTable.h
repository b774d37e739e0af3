#pragma once

#include "AmpModel.h"

#include <QList>
#include <QString>

// The OCA objects of a simulated amplifier: one table from the database's OCA class ID to the
// device-side class, and the objects a model gets from it (one per driver object, channel and
// record; the ten values of an EQ band are one object).
namespace AmpOcaTable {

struct Entry
{
    quint32 objectNumber = 0;
    const char *deviceClass = nullptr;
    QString name;
    int channel = 0;
    int record = 0;
    const quorvel::Testing::AmpObject *object = nullptr; // null for the maker's agents
};

// The device-side class of an OCA class ID, null when there is none.
const char *deviceClassOf(const QString &ocaClassId);

// Every object of the model in object-number order, the maker's agents last.
QList<Entry> entries(const quorvel::Testing::AmpModel &model);

// One line of the listing: ONo, class, name, channel, record.
QString line(const Entry &entry);
// The same with the database's OCA class ID last ("-" for the maker's agents).
QString lineWithClassId(const Entry &entry);

} // namespace AmpOcaTable
