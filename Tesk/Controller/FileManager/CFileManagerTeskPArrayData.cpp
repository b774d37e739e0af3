// The project-file reader: source groups, Tarvex slots and Tarvex data of files, the lists
// of another file's array data, and their import into the project.
#include "CFileManagerTeskP.h"

#include "Controller/CController.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CTarvexDataKey.h"

#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace P7742::Controller::FileManager {

using namespace DataModel;

namespace ArrayData {
constexpr unsigned long long kSourceGroupMask = 0x87051ull;
constexpr unsigned long long kSlotMask = 0x3009053ull;
constexpr unsigned long long kSlotWithoutIdMask = 0x3009052ull;
constexpr unsigned long long kDataMask = 0x1008021ull;
constexpr char kCountSlots[] = "SELECT count(*) FROM 'TarvexSlots' ORDER BY Id ASC";

} // namespace ArrayData

template<class Entry, class Record>
bool CFileManagerTeskP::loadRecords(const QString &connectionName, const char *table, unsigned long long mask,
                                    const QString &failureText, QList<Record> &list)
{
    TableLoad load;
    load.connection = connectionName;
    load.table = QLatin1String(table);
    load.idQuery = QStringLiteral("SELECT Id FROM '%1' ORDER BY Id ASC").arg(load.table);
    load.failureText = failureText;
    load.row = [&](quint64 id, const QVariantList &) {
        Entry entry;
        entry.setUniqueId(id);
        Record record;
        if (!entry.serialize(false, mask, connectionName))
            return false;
        record.setValidMembers(mask);
        if (!entry.fillRecord(&record))
            return false;
        list << record;
        return true;
    };
    return loadTable(load);
}

bool CFileManagerTeskP::loadSourceGroups(const QString &connectionName, QList<CSourceGroupRecord> &list, bool copy)
{
    const QString table = QStringLiteral("SourceGroups");
    if (!checkTableExistance(connectionName, table))
        return QSqlDatabase::database(connectionName, false).isOpen();
    CSourceGroup reference;
    if (copy && checkTableVersion(connectionName, table, &reference)
        && copyTableToDataset(connectionName, table, true) != R_Ok)
        return false;
    return loadRecords<CSourceGroup>(connectionName, "SourceGroups", ArrayData::kSourceGroupMask,
                                     tr("Failed to load source group data."), list);
}

QString CFileManagerTeskP::tarvexLoadFailure()
{
    return tr("Failed to load %1 data.").arg(P7742Text::tarvex());
}

bool CFileManagerTeskP::loadTarvexSlots(const QString &connectionName, QList<CTarvexSlotRecord> &list, bool copy)
{
    const QString table = QStringLiteral("TarvexSlots");
    const QString failed = tarvexLoadFailure();
    if (!checkTableExistance(connectionName, table))
        return QSqlDatabase::database(connectionName, false).isOpen();
    CTarvexSlot reference;
    if (copy && checkTableVersion(connectionName, table, &reference)
        && copyTableToDataset(connectionName, table, true) != R_Ok)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen()) {
        m_lastError = failed;
        return false;
    }
    int rows = 0;
    if (!countRows(db, QString::fromLatin1(ArrayData::kCountSlots), &rows))
        return false;
    if (rows == 0)
        return true;
    if (!reference.validateTVDataTable(connectionName)) {
        m_lastError = tr("General error parsing project data.");
        return false;
    }
    return loadRecords<CTarvexSlot>(connectionName, "TarvexSlots", ArrayData::kSlotMask, failed, list);
}

bool CFileManagerTeskP::loadTarvexData(const QString &connectionName, QList<CTarvexDataRecord> &list, bool copy)
{
    const QString failed = tarvexLoadFailure();
    if (!checkTableExistance(connectionName, QStringLiteral("TarvexSlots")))
        return QSqlDatabase::database(connectionName, false).isOpen();
    QSqlDatabase db;
    if (!openConnection(connectionName, &db))
        return false;
    int rows = 0;
    if (!countRows(db, QString::fromLatin1(ArrayData::kCountSlots), &rows))
        return false;
    if (rows == 0)
        return true; // no slots: data rows without slots are not read
    CTarvexSlot slotEntry;
    if (!slotEntry.validateTVDataTable(connectionName)) {
        m_lastError = failed;
        return false;
    }
    const QString table = QStringLiteral("TarvexData");
    if (!checkTableExistance(connectionName, table))
        return true;
    CTarvexDataEntry reference;
    if (copy && checkTableVersion(connectionName, table, &reference)
        && copyTableToDataset(connectionName, table, true) != R_Ok)
        return false;
    return loadRecords<CTarvexDataEntry>(connectionName, "TarvexData", ArrayData::kDataMask, failed, list);
}

template<class Record>
int CFileManagerTeskP::listOfFile(const QString &fileName, const char *connectionName, QList<Record> &list,
                                  bool (CFileManagerTeskP::*reader)(const QString &, QList<Record> &, bool))
{
    clearMembers();
    const QString connection = QLatin1String(connectionName);
    if (openDatabaseAndFile(fileName, connection) != R_Ok) {
        m_lastError = tr("The selected file is not available or cannot be read.");
        return R_FileUnreadable;
    }
    if (!QSqlDatabase::database(connection, false).isOpen()) {
        m_lastError = tr("Accessing the project file failed.");
        closeDatabaseAndFile(connection);
        return R_Connection;
    }
    QList<Record> read;
    const bool ok = (this->*reader)(connection, read, false);
    closeDatabaseAndFile(connection);
    if (!ok)
        return R_Failed;
    list << read;
    return R_Ok;
}

int CFileManagerTeskP::listSourceGroupsOfFile(const QString &fileName, QList<CSourceGroupRecord> &list)
{
    return listOfFile(fileName, "listSourceGroup", list, &CFileManagerTeskP::loadSourceGroups);
}

int CFileManagerTeskP::listTarvexSlotsOfFile(const QString &fileName, QList<CTarvexSlotRecord> &list)
{
    return listOfFile(fileName, "listTVSlot", list, &CFileManagerTeskP::loadTarvexSlots);
}

int CFileManagerTeskP::listTarvexDataOfFile(const QString &fileName, QList<CTarvexDataRecord> &list)
{
    return listOfFile(fileName, "listTVData", list, &CFileManagerTeskP::loadTarvexData);
}

int CFileManagerTeskP::importTarvexFromFile(const QString &fileName)
{
    clearMembers();
    CSourceManager *sources = CSourceManager::getInstance();
    QList<quint64> groupsToRemove;
    if (!controller() || !sources || !controller()->listValueRecordIdentifiers(DG_SourceGroup, groupsToRemove)) {
        m_lastError = tr("General error parsing project data.");
        return R_Failed;
    }
    QList<CSourceGroupRecord> fileGroups;
    const int listed = listSourceGroupsOfFile(fileName, fileGroups);
    if (listed != R_Ok)
        return listed;
    // Every file group with the date of a project group matches it: the project group stays
    // and takes the file group's members and slots. Only a match with a date after the epoch
    // counts, though: a file whose groups match none that way changes nothing, not even an
    // undated project group that an undated file group matched.
    QHash<quint64, quint64> matched;
    QList<QPair<quint64, CSourceGroupRecord>> overwrites;
    bool counted = false;
    for (const CSourceGroupRecord &fileGroup : qAsConst(fileGroups)) {
        const quint64 projectGroup = sources->sourceGroup(fileGroup.remarkableChangeDateUTC());
        if (projectGroup == 0)
            continue;
        counted = counted || fileGroup.remarkableChangeDateUTC().toMSecsSinceEpoch() > 0;
        groupsToRemove.removeAll(projectGroup);
        matched.insert(fileGroup.uniqueId().toULongLong(), projectGroup);
        CSourceGroupRecord copy(fileGroup);
        copy.setUniqueId(QVariant::fromValue(projectGroup));
        copy.setValidMembers(copy.validMembers() & ~VM_UniqueId);
        overwrites << qMakePair(projectGroup, copy);
    }
    if (!counted)
        return R_NoMatch;
    for (auto &[projectGroup, copy] : overwrites)
        controller()->setRecord(QVariant::fromValue(projectGroup), &copy);
    const int merged = importSlotsAndData(fileName, matched);
    if (merged != R_Ok)
        return merged;
    for (quint64 id : qAsConst(groupsToRemove)) {
        CSourceGroupRecord exists(VM_UniqueId);
        exists.setUniqueId(QVariant::fromValue(id));
        if (controller()->getRecord(&exists))
            sources->removeSourceGroup(id);
    }
    return R_Ok;
}

int CFileManagerTeskP::importSlotsAndData(const QString &fileName, const QHash<quint64, quint64> &groups)
{
    CTarvexManager *tarvex = CTarvexManager::getInstance();
    QList<quint64> slotsToRemove;
    if (!tarvex || !controller()->listValueRecordIdentifiers(DG_TarvexSlot, slotsToRemove)) {
        m_lastError = tr("General error parsing project data.");
        return R_Failed;
    }
    QList<CTarvexSlotRecord> fileSlots;
    int listed = listTarvexSlotsOfFile(fileName, fileSlots);
    if (listed != R_Ok)
        return listed;
    QList<CTarvexDataRecord> fileData;
    listed = listTarvexDataOfFile(fileName, fileData);
    if (listed != R_Ok)
        return listed;
    const auto taken = [this](ARecord &probe, quint64 id) {
        probe.setValidMembers(VM_UniqueId);
        probe.setUniqueId(QVariant::fromValue(id));
        return id != 0 && controller()->getRecord(&probe);
    };
    for (const CTarvexSlotRecord &fileSlot : qAsConst(fileSlots)) {
        const quint64 group = groups.value(fileSlot.sourceGroupId());
        if (group == 0)
            continue;
        const quint64 fileSlotId = fileSlot.uniqueId().toULongLong();
        quint64 slot = tarvex->tarvexSlot(group, fileSlot.slotNumber());
        if (slot != 0) {
            slotsToRemove.removeAll(slot);
            CTarvexSlotRecord overwrite(fileSlot);
            overwrite.setSourceGroupId(group);
            overwrite.setValidMembers(ArrayData::kSlotWithoutIdMask);
            controller()->setRecord(QVariant::fromValue(slot), &overwrite);
            tarvex->removeTarvexData(quorvel::CoreLib::DataTypes::CTarvexDataKey(slot, 0));
        } else {
            CTarvexSlotRecord added(fileSlot);
            added.setSourceGroupId(group);
            added.setValidMembers(ArrayData::kSlotMask);
            CTarvexSlotRecord probe;
            if (taken(probe, fileSlotId)) {
                added.setUniqueId(QVariant::fromValue(quint64(0)));
                added.setValidMembers(added.validMembers() & ~VM_UniqueId);
            }
            slot = tarvex->addTarvexSlot(added);
            if (slot == 0) {
                m_lastError = tarvexLoadFailure();
                return R_Failed;
            }
        }
        for (const CTarvexDataRecord &data : qAsConst(fileData)) {
            if (data.slotId() != fileSlotId)
                continue;
            CTarvexDataRecord added(data);
            added.setSlotId(slot);
            CTarvexDataRecord probe;
            if (taken(probe, data.uniqueId().toULongLong())) {
                added.setUniqueId(QVariant::fromValue(quint64(0)));
                added.setValidMembers(added.validMembers() & ~VM_UniqueId);
            }
            if (tarvex->addTarvexData(added) == 0) {
                m_lastError = tarvexLoadFailure();
                return R_Failed;
            }
        }
    }
    for (quint64 slot : qAsConst(slotsToRemove))
        tarvex->removeTarvexSlot(slot);
    return R_Ok;
}

} // namespace P7742::Controller::FileManager
