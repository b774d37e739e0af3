// AModuleData: the connection name of the parent and the id bookkeeping of the tables.
#include "DataModel/moduleData.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace P7742::DataModel {

AModuleData::AModuleData(QObject *parent)
    : QObject(parent)
{ }

AModuleData::~AModuleData() = default;

QString AModuleData::getDbConnectionName() const
{
    const QObject *owner = parent();
    return owner ? owner->property("dbConnectionName").toString() : QString();
}

bool AModuleData::sequenceValue(const char *table, quint64 *value, bool *hasRow) const
{
    *value = 0;
    *hasRow = false;
    const QString connection = getDbConnectionName();
    if (connection.isEmpty())
        return false;
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    // The table name is one of the model's constants; a failure is dropped: no id.
    if (!query.exec(QStringLiteral("SELECT seq FROM 'SQLITE_SEQUENCE' WHERE name = '%1'").arg(QLatin1String(table))))
        return false;
    if (query.next()) {
        *hasRow = true;
        *value = query.value(0).toULongLong();
    }
    return true;
}

quint64 AModuleData::nextFreeId(const char *table, quint64 largestHeld) const
{
    quint64 sequence = 0;
    bool hasRow = false;
    sequenceValue(table, &sequence, &hasRow);
    return std::max(sequence, largestHeld) + 1;
}

quint64 AModuleData::idForRecord(const ARecord &record, const char *table, quint64 largestHeld,
                                 bool zeroRefused) const
{
    if (record.checkValidMembers(VM_UniqueId)) {
        const quint64 id = record.uniqueId().toULongLong();
        if (id != 0)
            return id;
        if (zeroRefused)
            return 0;
    }
    return nextFreeId(table, largestHeld);
}

void AModuleData::logRefusedAdd(const char *kind, const char *unit, int line)
{
    qWarning("Failed to add new %s to datamodel in %s %d", kind, unit, line);
}

bool AModuleData::refuseRemovalOfIdZero()
{
    qWarning("Trying to remove a remotecontrol with uniqueid 0 from datamodel - this is not supported.");
    return false;
}

} // namespace P7742::DataModel
