// The project-file reader: opening a project file and its load, step by step in a fixed
// order, with the progress dialog's texts and values.
#include "CFileManagerTeskP.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace P7742::Controller::FileManager {

using namespace DataModel;

namespace FileLoad {
// Adds each record in list order; the manager must keep it under its own id.
template<class Record, class Add>
bool addAll(const QList<Record> &list, Add add)
{
    for (const Record &record : list) {
        if (QVariant::fromValue(add(record)) != record.uniqueId())
            return false;
    }
    return true;
}
} // namespace FileLoad

namespace FileLoad {
// Exclusive: the connection keeps the file's lock from its next read on; normal: it gives the
// lock back after each statement again (from the next read on).
void setLockingMode(QSqlDatabase &db, bool exclusive)
{
    QSqlQuery pragma(db);
    if (!pragma.exec(exclusive ? QStringLiteral("PRAGMA main.locking_mode = EXCLUSIVE")
                               : QStringLiteral("PRAGMA main.locking_mode = NORMAL")))
        qWarning("Project file locking mode not set: %s", qPrintable(pragma.lastError().text()));
}
} // namespace FileLoad

int CFileManagerTeskP::openTeskPFile(const QString &fileName)
{
    clearMembers();
    if (openDatabaseAndFile(fileName, QLatin1String(kProjectConnection)) != R_Ok) {
        m_lastError = tr("The selected file is not available or cannot be read.");
        return R_FileUnreadable;
    }
    if (!QSqlDatabase::database(QLatin1String(kProjectConnection), false).isOpen()) {
        m_lastError = tr("Accessing the project file failed.");
        closeDatabaseAndFile(QLatin1String(kProjectConnection));
        return R_Connection;
    }
    // The working database takes in about the file: it is held in memory while it does.
    if (DataModel::CProject *project = controller() ? controller()->currentProject() : nullptr)
        project->cacheFileOf(QFileInfo(fileName).size());
    int result = R_Failed;
    {
        // Nothing writes the file while it loads: its shared lock is taken once and kept, not
        // taken and dropped around every one of its rows' reads, and its statements and versions
        // are kept. Both end before the file is closed.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kProjectConnection), false);
        FileLoad::setLockingMode(db, true);
        const CEntryQueryScope rows{QLatin1String(kProjectConnection)};
        result = load();
        FileLoad::setLockingMode(db, false);
    }
    closeDatabaseAndFile(QLatin1String(kProjectConnection));
    return result;
}

int CFileManagerTeskP::load()
{
    if (!controller())
        return R_Failed;
    CProgressHandler *progress = controller()->progressHandler();
    auto status = [progress](const QString &text) {
        if (!progress)
            return;
        progress->setStatusText(text);
        progress->progressUpdate();
    };
    const QString connection = QLatin1String(kProjectConnection);

    if (!checkDatabaseVersion() || !checkAppVersion())
        return R_VersionRefused;

    status(tr("Opening project:\nLoading devices..."));
    // The close of the project before and the file's opening are behind: the loop turns before
    // the devices' rows are read.
    turnNow();
    if (!loadDevices() || !loadDeviceChannels() || !addDevicesAndChannels())
        return R_Failed;
    status(tr("Opening project:\nLoading groups..."));
    if (!loadGroups())
        return R_Failed;
    status(tr("Opening project:\nLoading pictures..."));
    if (!loadPictures())
        return R_Failed;

    CProjectInfoRecord info;
    if (!loadProjectInformation(connection, info))
        return R_Failed;
    controller()->setRecord(info.uniqueId(), &info, nullptr, nullptr, true);
    CProjectSettingsRecord settings;
    if (!loadProjectSettings(connection, settings))
        return R_Failed;
    // The unit repair only matters when the project uses other units than the base ones.
    // A unit the file does not store counts as the base unit.
    if (m_fixSnapshotUnits) {
        const bool otherDelay = settings.checkValidMembers(CProjectSettingsRecord::M_UnitDelay) && int(settings.unitDelay()) != 0;
        const bool otherLength = settings.checkValidMembers(CProjectSettingsRecord::M_UnitLength) && int(settings.unitLength()) != 0;
        m_fixSnapshotUnits = otherDelay || otherLength;
    }
    controller()->setRecord(settings.uniqueId(), &settings, nullptr, nullptr, true);

    status(tr("Opening project:\nLoading snapshots..."));
    if (!loadSnapshots())
        return R_Failed;
    status(tr("Opening project:\nLoading views..."));
    if (!loadViews())
        return R_Failed;
    status(tr("Opening project:\nLoading remote controls..."));
    if (!loadControls())
        return R_Failed;
    status(tr("Opening project:\nLoading snapshot data..."));
    if (!loadSnapshotEntries())
        return R_Failed;

    status(tr("Opening project:\nLoading additional data..."));
    CSourceManager *sources = CSourceManager::getInstance();
    CTarvexManager *tarvex = CTarvexManager::getInstance();
    if (!sources || !tarvex)
        return R_Failed;
    {
        QList<CSourceGroupRecord> groups;
        if (!loadSourceGroups(connection, groups, true))
            return R_Failed;
        if (!FileLoad::addAll(groups, [sources](const CSourceGroupRecord &r) { return sources->addSourceGroup(r); })) {
            m_lastError = tr("Failed to load source groups.");
            return R_Failed;
        }
    }
    {
        QList<CLoudspeakerRecord> speakers;
        if (!loadLoudspeakers(connection, speakers, true))
            return R_Failed;
        if (!FileLoad::addAll(speakers, [sources](const CLoudspeakerRecord &r) { return sources->addLoudspeaker(r); })) {
            m_lastError = tr("Failed to load loudspeakers.");
            return R_Failed;
        }
    }
    {
        QList<CTarvexSlotRecord> fileSlots;
        if (!loadTarvexSlots(connection, fileSlots, true))
            return R_Failed;
        if (!FileLoad::addAll(fileSlots, [tarvex](const CTarvexSlotRecord &r) { return tarvex->addTarvexSlot(r); })) {
            m_lastError = tarvexLoadFailure();
            return R_Failed;
        }
    }
    {
        QList<CTarvexDataRecord> data;
        if (!loadTarvexData(connection, data, true))
            return R_Failed;
        for (const CTarvexDataRecord &record : qAsConst(data)) {
            const quint64 id = record.uniqueId().toULongLong();
            if (tarvex->addTarvexData(record) != id) {
                m_lastError = tarvexLoadFailure();
                return R_Failed;
            }
            tarvex->initializeTarvexDataProperties(id);
        }
    }
    if (!loadAdditionalTables())
        return R_Failed;

    if (CRemoteManager *remote = controller()->remoteManager())
        remote->updateLockStatus(0);
    if (progress) {
        progress->setCurrentValue(100);
        progress->progressUpdate();
    }
    return R_Ok;
}

} // namespace P7742::Controller::FileManager
