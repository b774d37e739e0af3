// CProjectSettingsRecord and CProjectSettings: members, record exchange and the rows.
#include "DataModel/projectSettings.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace P7742::DataModel {

namespace {
const char kProjectSettingsUnit[] = "DataModel/projectSettings";
using SettingsRec = CProjectSettingsRecord;
} // namespace

// ---- CProjectSettingsRecord

CProjectSettingsRecord::CProjectSettingsRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_ProjectSettings, validMembers, parent)
{
    registerClass();
}

CProjectSettingsRecord::CProjectSettingsRecord(const CProjectSettingsRecord &other)
    : ARecord(other)
{
    *this = other;
}

CProjectSettingsRecord &CProjectSettingsRecord::operator=(const CProjectSettingsRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    m_additionalData = other.m_additionalData;
    m_clearAdditionalDataInEntry = other.m_clearAdditionalDataInEntry;
    return *this;
}

void CProjectSettingsRecord::registerClass()
{
    registerRecordMetaType<CProjectSettingsRecord>("P7742::DataModel::CProjectSettingsRecord", "CProjectSettingsRecord");
}

QVariant CProjectSettingsRecord::uniqueId() const
{
    return 1;
}

RecordMemberTable CProjectSettingsRecord::memberTable() const
{
    // In the order the settings are written.
    static const RecordMember rows[] = {
        recordMember<&SettingsRec::m_unitWeight>(M_UnitWeight, "UnitWeight"),
        recordMember<&SettingsRec::m_unitLength>(M_UnitLength, "UnitLength"),
        recordMember<&SettingsRec::m_unitDelay>(M_UnitDelay, "UnitDelay"),
        recordMember<&SettingsRec::m_unitTemperature>(M_UnitTemperature, "UnitTemperature"),
        recordMember<&SettingsRec::m_startMode>(M_StartMode, "StartMode"),
        recordMember<&SettingsRec::m_detailView>(M_DetailView, "ViewAdditionalDetails"),
    };
    return {rows, int(std::size(rows))};
}

void CProjectSettingsRecord::setAdditionalData(const QString &name, const QVariant &value)
{
    m_additionalData.insert(name, value);
    addValidMembers(M_AdditionalData);
}

bool CProjectSettingsRecord::sameExtraMembers(const ARecord &other) const
{
    const auto &settings = static_cast<const CProjectSettingsRecord &>(other);
    return m_additionalData == settings.m_additionalData
        && m_clearAdditionalDataInEntry == settings.m_clearAdditionalDataInEntry;
}

// ---- CProjectSettings

CProjectSettings::CProjectSettings(QObject *parent)
    : ADataModelEntry(parent)
{
    clear();
}

void CProjectSettings::clear()
{
    m_values.m_unitWeight = Record::UnitWeight(0);
    m_values.m_unitLength = Record::UnitLength::Meter;
    m_values.m_unitDelay = Record::UnitDelay::Ms;
    m_values.m_unitTemperature = Record::UnitTemperature::Celsius;
    m_values.m_startMode = Record::SM_Configuration;
    m_values.m_detailView = {};
    m_values.m_additionalData.clear();
}

QString CProjectSettings::tableName() const
{
    return QStringLiteral("ProjectSettings");
}

VersionPair CProjectSettings::tableVersion() const
{
    return VersionPair(1, 0);
}

unsigned long long CProjectSettings::fillEntry(const ARecord *record)
{
    const auto *settings = qobject_cast<const CProjectSettingsRecord *>(record);
    if (!settings)
        return 0;
    const unsigned long long given = settings->validMembers();
    const unsigned long long changed = m_values.takeMembersFrom(*settings, given & SettingsRec::NamedMembers);
    // Additional data change in memory only; a write with their bit stores them.
    if (given & SettingsRec::M_AdditionalData) {
        if (settings->m_clearAdditionalDataInEntry)
            m_values.m_additionalData.clear();
        for (auto it = settings->m_additionalData.cbegin(); it != settings->m_additionalData.cend(); ++it)
            m_values.m_additionalData.insert(it.key(), it.value());
    }
    return changed;
}

bool CProjectSettings::fillRecord(ARecord *record) const
{
    auto *settings = qobject_cast<CProjectSettingsRecord *>(record);
    if (!settings)
        return false;
    const unsigned long long asked = settings->validMembers();
    settings->copyMembersFrom(m_values, asked & SettingsRec::NamedMembers);
    if (asked & SettingsRec::M_AdditionalData) {
        settings->m_additionalData = m_values.m_additionalData;
        settings->m_clearAdditionalDataInEntry = false;
    }
    return true;
}

unsigned long long CProjectSettings::parseSetting(const QString &name, const QVariant &value)
{
    if (const RecordMember *row = m_values.memberTable().find(name)) {
        row->put(m_values, value.toInt());
        return row->bit;
    }
    m_values.m_additionalData.insert(name, value);
    return SettingsRec::M_AdditionalData;
}

bool CProjectSettings::writeSetting(const QString &name, const QVariant &value, const QString &connectionName)
{
    QSqlDatabase db;
    if (openConnection(connectionName, kUnknownConnectionSerialze, kProjectSettingsUnit, __LINE__, &db) != Connection::Open)
        return false;
    QSqlQuery count(db);
    count.prepare(QStringLiteral("SELECT count(*) FROM 'ProjectSettings' WHERE Name = :nme"));
    count.bindValue(QStringLiteral(":nme"), name);
    if (!count.exec()) {
        reportDbError(count, kProjectSettingsUnit, __LINE__);
        return false;
    }
    const bool present = count.next() && count.value(0).toLongLong() != 0;
    QSqlQuery write(db);
    write.prepare(present ? QStringLiteral("UPDATE 'ProjectSettings' SET Value = :val WHERE Name = :nme")
                          : QStringLiteral("INSERT INTO 'ProjectSettings' (Name, Value) VALUES (:nme, :val)"));
    write.bindValue(QStringLiteral(":nme"), name);
    write.bindValue(QStringLiteral(":val"), value);
    if (!write.exec()) {
        reportDbError(write, kProjectSettingsUnit, __LINE__);
        return false;
    }
    return true;
}

bool CProjectSettings::serialize(bool write, unsigned long long members, const QString &connectionName,
                                 unsigned long long *done)
{
    return serializeRow(table(), write, members, connectionName, done);
}

bool CProjectSettings::writeOwnRows(unsigned long long members, const QString &connectionName,
                                    unsigned long long *done)
{
    writeTableVersions(1, 0, connectionName);
    if (!(members & SettingsRec::StoredMembers))
        return true;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // A savepoint, not a transaction: the write may run inside a batch of the caller's, whose
    // rows a rollback of its own must not take with it.
    QSqlQuery savepoint(db);
    savepoint.exec(QStringLiteral("SAVEPOINT projectSettings"));
    const auto rollback = [&db] {
        QSqlQuery undo(db);
        undo.exec(QStringLiteral("ROLLBACK TO projectSettings"));
        undo.exec(QStringLiteral("RELEASE projectSettings"));
    };
    if (done)
        *done = 0;
    unsigned long long written = 0;
    for (const RecordMember &row : m_values.memberTable()) {
        if (!(row.bit & members))
            continue;
        if (!writeSetting(QString::fromLatin1(row.name), row.get(m_values).toInt(), connectionName)) {
            rollback();
            return false;
        }
        written |= row.bit;
    }
    if (members & SettingsRec::M_AdditionalData) {
        QStringList names = m_values.additionalSettings();
        std::sort(names.begin(), names.end());
        for (const QString &name : qAsConst(names)) {
            // A failing additional setting fails the whole write like a named one.
            if (!writeSetting(name, m_values.m_additionalData.value(name), connectionName)) {
                rollback();
                return false;
            }
        }
        written |= SettingsRec::M_AdditionalData;
    }
    savepoint.exec(QStringLiteral("RELEASE projectSettings"));
    if (done)
        *done = written;
    return true;
}

bool CProjectSettings::readOwnRows(unsigned long long, const QString &connectionName, unsigned long long *done)
{
    QSqlQuery rows(QSqlDatabase::database(connectionName, false));
    if (!rows.exec(QStringLiteral("SELECT Name, Value from 'ProjectSettings'"))) {
        reportDbError(rows, kProjectSettingsUnit, __LINE__);
        return false;
    }
    unsigned long long read = 0;
    while (rows.next())
        read |= parseSetting(rows.value(0).toString(), rows.value(1));
    if (done)
        *done = read;
    return true;
}

bool CProjectSettings::loadFromDatabaseV09(unsigned long long members, const QString &connectionName,
                                           unsigned long long *done)
{
    return readRow(table(), *table().older, members, connectionName, done);
}

bool CProjectSettings::loadFromTableVersionV11(unsigned long long members, const QString &connectionName,
                                               unsigned long long *done)
{
    return readRow(table(), *table().older, members, connectionName, done);
}

const EntryTable &CProjectSettings::table()
{
    // Older layout: one integer column per named setting, in the record's table order.
    static const EntryRead::Take takeInt = [](ADataModelEntry &e, const QSqlQuery &q, int i) {
        auto &values = static_cast<CProjectSettings &>(e).m_values;
        values.memberTable().rows[i - 1].put(values, q.value(i).toInt());
        return true;
    };
    static const EntryRead olderReads[] = {
        {SettingsRec::M_UnitWeight, 1, takeInt}, {SettingsRec::M_UnitLength, 2, takeInt}, {SettingsRec::M_UnitDelay, 3, takeInt},
        {SettingsRec::M_UnitTemperature, 4, takeInt}, {SettingsRec::M_StartMode, 5, takeInt}, {SettingsRec::M_DetailView, 6, takeInt},
    };
    static const EntryLayout older{
        kUnknownConnectionIn,
        "SELECT Id, UnitWeight, UnitLength, UnitDelay, UnitTemp, StartMode, DetailView FROM 'ProjectInformation' "
        "ORDER BY Id DESC LIMIT 1",
        olderReads, int(std::size(olderReads)), false, SettingsRec::NamedMembers};
    static const EntryTable projectSettings{
        kProjectSettingsUnit, "ProjectSettings", 1, 0, kUnknownConnectionSerialze, true,
        nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
        nullptr, &older, 17, true, nullptr,
    };
    return projectSettings;
}

} // namespace P7742::DataModel
