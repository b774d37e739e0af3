// The project-file reader: the loader every table shares, and the loaders of groups,
// pictures, snapshots, project information and settings, loudspeakers and further tables.
#include "CFileManagerTeskP.h"

#include "Controller/CController.h"
#include "Controller/CGroupManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CResourceManager.h"
#include "Controller/CSnapshotManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/group.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/picture.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/snapshot.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <memory>
#include <vector>

namespace P7742::Controller::FileManager {

using namespace DataModel;

namespace LoaderRows {

// An id of the file as the unsigned 64-bit number it must be.
bool toId(const QVariant &value, quint64 *id)
{
    bool ok = false;
    *id = value.toULongLong(&ok);
    return ok;
}

// Reads the entry's row of the id with the mask and fills the record with the same members.
template<class Entry, class Record>
bool read(Entry &entry, Record &record, quint64 id, unsigned long long mask, const QString &connection)
{
    entry.setUniqueId(id);
    if (!entry.serialize(false, mask, connection))
        return false;
    record.setValidMembers(mask);
    return entry.fillRecord(&record);
}

} // namespace LoaderRows

namespace GroupRows {

// The children of every parent in one read of the file's "Groups", in the order the
// per-parent query ("WHERE ParentId = :id", one scan of the table each) finds them. Only
// where both must agree: every parent id stored as an integer (so matching is plain integer
// equality) and no index on the table (which the per-parent query could follow in another
// order). False leaves the walk to that query. The children stay as stored, checked when used.
bool readChildren(const QString &connection, QHash<qint64, QVariantList> *byParent)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return false;
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Groups'), "
                                   "(SELECT count(*) FROM 'Groups' WHERE typeof(ParentId) <> 'integer')"))
        || !check.next() || check.value(0).toInt() != 0 || check.value(1).toInt() != 0)
        return false;
    check.finish();
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT ParentId, Id FROM 'Groups'")))
        return false;
    while (rows.next())
        (*byParent)[rows.value(0).toLongLong()].append(rows.value(1));
    return true;
}

} // namespace GroupRows

bool CFileManagerTeskP::countRows(const QSqlDatabase &db, const QString &sql, int *count)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        reportDbError(query, __FILE__, __LINE__);
        m_lastError = tr("General error parsing project data.");
        return false;
    }
    *count = query.next() ? query.value(0).toInt() : 0;
    return true;
}

void CFileManagerTeskP::keepPainting()
{
    if (CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr)
        progress->keepPainting();
}

void CFileManagerTeskP::turnNow()
{
    if (CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr)
        progress->turnNow();
}

void CFileManagerTeskP::setProgress(double value)
{
    CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr;
    if (!progress)
        return;
    const int shown = int(std::round(value)); // halves away from zero
    // A new value is shown at once. The same value again only keeps the window painting: a
    // table of thousands of rows asks at every row, and each refresh processes the events.
    if (shown == progress->currentValue()) {
        progress->keepPainting();
        return;
    }
    progress->setCurrentValue(shown);
    progress->progressUpdate();
}

QString CFileManagerTeskP::workingConnection() const
{
    const DataModel::CProject *project = controller() ? controller()->currentProject() : nullptr;
    return project ? project->connectionName() : QString();
}

bool CFileManagerTeskP::loadTable(const TableLoad &load)
{
    const QString connection = load.connection.isEmpty() ? QLatin1String(kProjectConnection) : load.connection;
    if (!checkTableExistance(connection, load.table)) {
        if (!QSqlDatabase::database(connection, false).isOpen())
            return false; // the check's text stands
        if (!load.missingFails)
            return true;
        m_lastError = load.failureText;
        return false;
    }
    if (load.copiedWhole)
        *load.copiedWhole = false;
    if (load.versionReference && checkTableVersion(connection, load.table, load.versionReference)) {
        const int copied = copyTableToDataset(connection, load.table, true);
        if (copied != R_Ok)
            return false;
        if (load.copiedWhole)
            *load.copiedWhole = true;
    }
    QSqlDatabase db;
    if (!openConnection(connection, &db))
        return false;
    if (load.rows) {
        {
            const CEntryQueryScope batch(QString(), workingConnection());
            if (load.rows())
                return true;
        }
        // A table whose ids and key columns cannot be listed is a general error, as the id
        // query's failure is; a row that cannot be read fails with the table's own text.
        QSqlQuery ids(db);
        if (!load.idQuery.isEmpty() && !ids.exec(load.idQuery)) {
            reportDbError(ids, __FILE__, __LINE__);
            m_lastError = tr("General error parsing project data.");
            return false;
        }
        m_lastError = load.failureText;
        return false;
    }
    QSqlQuery query(db);
    if (!query.exec(load.idQuery)) {
        reportDbError(query, __FILE__, __LINE__);
        m_lastError = tr("General error parsing project data.");
        return false;
    }
    QList<quint64> ids;
    QList<QVariantList> columns;
    const int columnCount = query.record().count();
    while (query.next()) {
        quint64 id = 0;
        if (!LoaderRows::toId(query.value(0), &id)) {
            m_lastError = load.failureText;
            return false;
        }
        ids << id;
        QVariantList rest;
        for (int c = 1; c < columnCount; ++c)
            rest << query.value(c);
        columns << rest;
    }
    query.finish();
    // The rows' writes into the working database are one transaction.
    const CEntryQueryScope batch(QString(), workingConnection());
    for (int i = 0; i < ids.size(); ++i) {
        if (!load.row(ids.at(i), columns.at(i))) {
            m_lastError = load.failureText;
            return false;
        }
        if (load.progress)
            load.progress(i, ids.size());
    }
    return true;
}

bool CFileManagerTeskP::loadPictures()
{
    CPicture reference;
    CResourceManager *resources = controller() ? controller()->resourceManager() : nullptr;
    TableLoad load;
    load.table = QStringLiteral("Pictures");
    load.versionReference = &reference;
    load.idQuery = QStringLiteral("SELECT Id FROM 'Pictures' ORDER BY Id ASC");
    load.failureText = tr("Failed to load pictures data.");
    // A table copied whole holds every picture's row already, as the file stores it: the
    // add does not write the picture's data a second time.
    bool copied = false;
    load.copiedWhole = &copied;
    // The rows are read first with their stored forms kept, each form decoding on a worker
    // while the next rows are read, and the pictures added in the file's order afterwards: up
    // to a row that fails to read, as when each was added right after its read.
    std::vector<std::unique_ptr<CPicture>> read;
    CPicture::KeptFormDecoder decoder;
    load.row = [&](quint64 id, const QVariantList &) {
        auto entry = std::make_unique<CPicture>();
        entry->setKeepStoredForm(true);
        entry->setUniqueId(id);
        if (!resources || !entry->serialize(false, 0x1023, QLatin1String(kProjectConnection)))
            return false;
        decoder.add(entry.get());
        read.push_back(std::move(entry));
        return true;
    };
    const bool allRead = loadTable(load);
    decoder.finish();
    // The adds' writes into the working database are one transaction.
    const CEntryQueryScope batch(QString(), workingConnection());
    for (const auto &entry : read) {
        CPictureRecord record;
        record.setValidMembers(0x1023);
        if (!entry->fillRecord(&record) || resources->addPicture(&record, copied) != entry->uniqueId()) {
            m_lastError = load.failureText;
            return false;
        }
    }
    return allRead;
}

bool CFileManagerTeskP::loadSnapshots()
{
    // Checked against the project information's version (2.0): the snapshot tables (1.x)
    // are never copied whole, every snapshot goes through the snapshot manager.
    CProjectInfo reference(0, 0);
    CSnapshot entry;
    CSnapshotManager *snapshots = CSnapshotManager::getInstance();
    TableLoad load;
    load.table = QStringLiteral("Snapshots");
    load.versionReference = &reference;
    load.idQuery = QStringLiteral("SELECT Id FROM 'Snapshots'");
    load.failureText = tr("Failed to load snapshot/system settings data.");
    load.row = [&](quint64 id, const QVariantList &) {
        CSnapshotRecord record;
        return snapshots && LoaderRows::read(entry, record, id, 0x81013, QLatin1String(kProjectConnection))
               && snapshots->addSnapshot(record) == id;
    };
    return loadTable(load);
}

bool CFileManagerTeskP::loadProjectInformation(const QString &connectionName, CProjectInfoRecord &record)
{
    CProjectInfo entry(0, 0);
    TableLoad load;
    load.connection = connectionName;
    load.table = QStringLiteral("ProjectInformation");
    load.versionReference = &entry;
    load.idQuery = QStringLiteral("SELECT Id FROM 'ProjectInformation'");
    load.failureText = tr("Failed to load project information data.");
    load.row = [&](quint64, const QVariantList &) {
        // The newest row; the working project keeps its own application and database versions.
        if (!entry.serialize(false, 0x16B001013ull, connectionName))
            return false;
        record.setValidMembers(0x10B001013ull);
        if (!entry.fillRecord(&record))
            return false;
        if (QFile *file = m_openFiles.value(connectionName))
            record.setPath(file->fileName());
        return true;
    };
    return loadTable(load);
}

bool CFileManagerTeskP::loadProjectSettings(const QString &connectionName, CProjectSettingsRecord &record)
{
    const bool ownTable = m_dbVersionMajor > 1 || (m_dbVersionMajor == 1 && m_dbVersionMinor > 17);
    if (!checkTableExistance(connectionName, ownTable ? QStringLiteral("ProjectSettings") : QStringLiteral("ProjectInformation"))) {
        m_lastError = tr("Failed to load project settings data.");
        return false;
    }
    QSqlDatabase db;
    if (!openConnection(connectionName, &db))
        return false;
    CProjectSettings entry;
    unsigned long long found = 0;
    if (!entry.serialize(false, 0x3F800000ull, connectionName, &found)) {
        m_lastError = tr("Failed to load project information data.");
        return false;
    }
    record.setValidMembers(found);
    if (!entry.fillRecord(&record)) {
        m_lastError = tr("Failed to load project information data.");
        return false;
    }
    return true;
}

bool CFileManagerTeskP::loadLoudspeakers(const QString &connectionName, QList<CLoudspeakerRecord> &list, bool copy)
{
    if (!checkTableExistance(connectionName, QStringLiteral("Cabinets")))
        return QSqlDatabase::database(connectionName, false).isOpen();
    if (!checkTableExistance(connectionName, QStringLiteral("CabinetsAndFlyingFrames")))
        return false; // no text of its own
    CLoudspeaker entry;
    if (copy && checkTableVersion(connectionName, QStringLiteral("Cabinets"), &entry)) {
        if (copyTableToDataset(connectionName, QStringLiteral("Cabinets"), true) != R_Ok
            || copyTableToDataset(connectionName, QStringLiteral("CabinetsAndFlyingFrames"), true) != R_Ok)
            return false;
    }
    QSqlDatabase db;
    if (!openConnection(connectionName, &db))
        return false;
    int rows = 0;
    if (!countRows(db, QStringLiteral("SELECT count(*) FROM 'Cabinets' ORDER BY Id ASC"), &rows))
        return false;
    if (rows == 0)
        return true;
    TableLoad load;
    load.connection = connectionName;
    load.table = QStringLiteral("Cabinets");
    load.idQuery = QStringLiteral("SELECT Id FROM 'Cabinets' ORDER BY Id ASC");
    load.failureText = tr("Failed to load loudspeaker data.");
    load.row = [&](quint64 id, const QVariantList &) {
        CLoudspeakerRecord record;
        if (!LoaderRows::read(entry, record, id, 0x7048081, connectionName))
            return false;
        list << record;
        return true;
    };
    return loadTable(load);
}

bool CFileManagerTeskP::loadAdditionalTables()
{
    if (m_dbVersionMajor < 1)
        return true;
    DataModel::CProject *project = controller() ? controller()->currentProject() : nullptr;
    QSqlDatabase work;
    QSqlDatabase file;
    if (!project || !openConnection(project->connectionName(), &work)
        || !openConnection(QLatin1String(kProjectConnection), &file))
        return false;
    const QStringList present = work.tables(QSql::Tables);
    // A table that cannot be copied (a name or a stored layout the copy refuses, logged
    // there) is missing afterwards, and so from the next save: the open goes on without the
    // copy's error text, and the user is told which tables were left behind.
    const QString error = m_lastError;
    QStringList skipped;
    for (const QString &table : file.tables(QSql::Tables)) {
        if (present.contains(table, Qt::CaseSensitive))
            continue;
        if (copyTableToDataset(QLatin1String(kProjectConnection), table, false) != R_Ok) {
            qWarning("Project file table \"%s\" skipped", qPrintable(table));
            // Only plain names reach the user's message (it may render markup).
            skipped << (isPlainTableName(table) ? table : tr("a table with an invalid name"));
        }
    }
    m_lastError = error;
    if (!skipped.isEmpty())
        m_notifications << tr("The project file holds data this version cannot read (%1). It is not part of the "
                              "opened project and will be missing from the file when the project is saved.")
                               .arg(skipped.join(QStringLiteral(", ")));
    return true;
}

bool CFileManagerTeskP::fixGroupTarget(CGroupRecord &record)
{
    const bool v02 = m_dbVersionMajor == 0 && m_dbVersionMinor <= 2;
    if (!v02 || record.groupType() != GT_DeviceChannel)
        return true;
    const auto found = m_fileChannels.constFind(record.deviceChannel());
    if (found == m_fileChannels.constEnd())
        return false;
    quorvel::CoreLib::DataTypes::CDeviceChannelKey key = record.deviceChannel();
    key.setDeviceId(found.value()->deviceChannelId().deviceId());
    record.setDeviceChannel(key);
    return true;
}

bool CFileManagerTeskP::groupChildren(quint64 parentId, QList<quint64> *ids)
{
    QSqlDatabase db;
    if (!openConnection(QLatin1String(kProjectConnection), &db))
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Id FROM 'Groups' WHERE ParentId = :id"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue(parentId));
    if (!query.exec()) {
        reportDbError(query, __FILE__, __LINE__);
        m_lastError = tr("General error parsing project data.");
        return false;
    }
    while (query.next()) {
        quint64 id = 0;
        if (!LoaderRows::toId(query.value(0), &id)) {
            m_lastError = tr("Failed to load group data.");
            return false;
        }
        ids->append(id);
    }
    return true;
}

bool CFileManagerTeskP::loadGroupNode(quint64 id, int total)
{
    CGroupManager *groups = controller() ? controller()->groupManager() : nullptr;
    CGroupNode entry;
    CGroupRecord record;
    const unsigned long long mask = 0xC9041;
    if (!groups || !LoaderRows::read(entry, record, id, mask, QLatin1String(kProjectConnection))) {
        m_lastError = tr("Failed to load group data.");
        return false;
    }
    if (id == groups->rootGroupTreeId()) {
        // The file's root only names the project's own.
        record.setValidMembers(0x1000);
        controller()->setRecord(QVariant::fromValue(id), &record, nullptr, nullptr, true);
    } else if (!fixGroupTarget(record) || groups->addGroupTreeNode(record) != id) {
        m_lastError = tr("Failed to load group data.");
        return false;
    }
    setProgress(56 + m_groupCounter * 2.0 / total);
    ++m_groupCounter;
    return true;
}

bool CFileManagerTeskP::loadGroupsInternal(quint64 parentId, int total)
{
    QHash<qint64, QVariantList> byParent;
    const bool readOnce = GroupRows::readChildren(QLatin1String(kProjectConnection), &byParent);
    const auto children = [&](quint64 parent, QList<quint64> *ids) {
        if (!readOnce)
            return groupChildren(parent, ids);
        // The id the per-parent query binds: the same 64 bits, signed.
        for (const QVariant &child : byParent.value(qint64(parent))) {
            quint64 id = 0;
            if (!LoaderRows::toId(child, &id)) {
                m_lastError = tr("Failed to load group data.");
                return false;
            }
            ids->append(id);
        }
        return true;
    };
    // Each level: the children still to load, in query order. A file's layout need not keep
    // its ids unique, so a node reached twice (the root included) would make the walk endless.
    QSet<quint64> loaded;
    QList<QList<quint64>> pending;
    pending.append(QList<quint64>());
    if (!children(parentId, &pending.last()))
        return false;
    while (!pending.isEmpty()) {
        if (pending.last().isEmpty()) {
            pending.removeLast();
            continue;
        }
        const quint64 id = pending.last().takeFirst();
        if (loaded.contains(id)) {
            m_lastError = tr("Failed to load group data.");
            return false;
        }
        loaded.insert(id);
        if (!loadGroupNode(id, total))
            return false;
        QList<quint64> next;
        if (!children(id, &next))
            return false;
        pending.append(next);
    }
    return true;
}

bool CFileManagerTeskP::loadGroups()
{
    const QString connection = QLatin1String(kProjectConnection);
    if (!checkTableExistance(connection, QStringLiteral("Groups"))) {
        if (QSqlDatabase::database(connection, false).isOpen())
            m_lastError = tr("Failed to load group data.");
        return false;
    }
    CGroupNode reference;
    if (checkTableVersion(connection, QStringLiteral("Groups"), &reference)
        && copyTableToDataset(connection, QStringLiteral("Groups"), true) != R_Ok)
        return false;
    QSqlDatabase db;
    if (!openConnection(connection, &db))
        return false;
    CGroupManager *groups = controller() ? controller()->groupManager() : nullptr;
    if (!groups) {
        m_lastError = tr("Failed to load group data.");
        return false;
    }
    m_groupCounter = 0;
    int total = 0;
    if (!countRows(db, QStringLiteral("SELECT count(*) from 'Groups'"), &total))
        return false;
    if (total == 0)
        return true;
    const CEntryQueryScope batch(QString(), workingConnection());
    return loadGroupsInternal(groups->rootGroupTreeId() - 1, total);
}

} // namespace P7742::Controller::FileManager
