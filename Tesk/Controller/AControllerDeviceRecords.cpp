// Device record lists from the device editor: the check of the edited rows and their
// application to the project, the remote library and the devices, remote-id swaps in a
// second pass.
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/project.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <memory>
#include <utility>

namespace P7742::Controller {

using DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

constexpr int kCanIdCount = 8 * 63;
constexpr int kRemIdCount = 100 * 63;
constexpr quint64 kPresentMembers = CDeviceRecord::M_RemId | CDeviceRecord::M_OutputMode | CDeviceRecord::M_InputMode
                                    | CDeviceRecord::M_Model | CDeviceRecord::M_Name | CDeviceRecord::M_Flags;
const QString kVirtualInterface = QStringLiteral("IFC_Virtual");

bool sets(const CDeviceRecord &row, quint64 member)
{
    return row.checkValidMembers(member);
}

// The free remote ids of the two pools: CAN ids count against both.
struct RemIdPools
{
    int can = kCanIdCount;
    int any = kRemIdCount;

    void take(const CRemId &id) { count(id, -1); }
    void give(const CRemId &id) { count(id, +1); }

private:
    void count(const CRemId &id, int delta)
    {
        if (id.isCanId()) {
            can += delta;
            any += delta;
        } else if (id.isRemId()) {
            any += delta;
        }
    }
};

void removeFirst(QList<quint16> &used, const CRemId &id)
{
    const int at = used.indexOf(id.id());
    if (at >= 0)
        used.removeAt(at);
}

} // namespace

bool AController::readEditedDevice(quint16 deviceId, CDeviceRecord &present, quint64 members) const
{
    present = CDeviceRecord(members);
    present.setDeviceId(deviceId);
    return getRecord(&present);
}

unsigned int AController::checkDeviceRecordList(const QList<CDeviceRecord> &rows,
                                                QList<DeviceEditReturnCodes> *codes) const
{
    QList<quint16> used;
    RemIdPools pools;
    if (const DataModel::CProject *project = currentProject()) {
        QList<quorvel::CoreLib::DataTypes::CKey> ids;
        project->dataSet().listDeviceIds(ids);
        for (const auto &key : qAsConst(ids)) {
            CDeviceRecord device;
            if (readEditedDevice(key.deviceId(), device, CDeviceRecord::M_RemId | CDeviceRecord::M_Flags)
                && device.isInProject()) {
                used.append(device.remId().id());
                pools.take(device.remId());
            }
        }
    }
    // The rows' own changes of the used ids and the pools.
    for (const CDeviceRecord &row : rows) {
        if (sets(row, CDeviceRecord::M_Flags)) {
            if (!row.isInProject()) {
                removeFirst(used, row.remId());
                pools.give(row.remId());
            } else {
                if (!sets(row, CDeviceRecord::M_RemId))
                    used.append(row.remId().id());
                pools.take(row.remId());
            }
        }
        if (sets(row, CDeviceRecord::M_RemId)) {
            CDeviceRecord present;
            if (sets(row, DataModel::VM_UniqueId)
                && readEditedDevice(row.deviceId(), present, CDeviceRecord::M_RemId))
                removeFirst(used, present.remId());
            used.append(row.remId().id());
        }
    }

    unsigned int all = 0;
    for (const CDeviceRecord &row : rows) {
        DeviceEditReturnCodes flags;
        bool known = false;
        bool inProject = false;
        CDeviceRecord present;
        if (sets(row, DataModel::VM_UniqueId)) {
            if (!readEditedDevice(row.deviceId(), present, kPresentMembers)) {
                flags |= DERC_DeviceNotExist;
            } else {
                if (!present.isEditable())
                    flags |= DERC_NotEditable;
                known = true;
                inProject = present.isInProject();
            }
        }
        if (sets(row, CDeviceRecord::M_Flags)) {
            if (known && inProject && row.isInProject())
                flags |= DERC_InProject;
            inProject = row.isInProject();
        }
        const bool otherMembers = (row.validMembers() & ~(DataModel::VM_UniqueId | CDeviceRecord::M_Flags)) != 0;
        if (!inProject && otherMembers)
            flags |= DERC_NotInProject;
        if (!inProject && !known)
            flags |= DERC_DeviceNotExist;
        if (inProject) {
            if (sets(row, CDeviceRecord::M_Model) && known && row.model() != present.model())
                flags |= DERC_ModelChange;
            if (sets(row, CDeviceRecord::M_RemId)) {
                if (!used.isEmpty() && used.count(row.remId().id()) > 1)
                    flags |= DERC_RemIdInUse;
                if (pools.any < 1 || (row.remId().isCanId() && pools.can < 1))
                    flags |= DERC_NoFreeRemId;
            }
        }
        if (codes)
            codes->append(flags);
        all |= unsigned(flags);
        if (!codes && all > 1)
            break;
    }
    return all;
}

struct AController::CDeviceListRun
{
    QList<CDeviceRecord> rows;
    int next = 0;
    bool deferredPass = false;
    QList<CDeviceRecord> deferred;
    ApplicationOperationMode opMode = AOM_Edit;
    ApplicationOnlineOperationMode onlineMode = AOOM_Undefined;
    bool startedProgress = false;
    int done = 0;
    // Time the slices so far took for their rows (the rows' loop and then their writes) and
    // for the windows hearing them (ns), and the rows they applied.
    qint64 rowsNs = 0;
    qint64 noticesNs = 0;
    qint64 loopNs = 0;
    int applied = 0;

    // Whether a slice whose rows' loop has applied rowsSoFar rows in loopSoFarNs is full before
    // its next row, with leftNs of the turn (-1 unbounded) for the rows, their writes and the
    // windows hearing them. The loop is timed as it goes; the writes and the windows come after
    // it and grow with the number of rows, at what they took a row in the slices so far. Full
    // before the first slice, which so does one row and measures.
    bool sliceFull(qint64 loopSoFarNs, int rowsSoFar, qint64 leftNs) const
    {
        if (leftNs < 0)
            return false;
        if (applied == 0 || loopNs <= 0)
            return true;
        const double loopPerRowNs = double(loopNs) / applied;
        const double afterPerRowNs = double(qMax<qint64>(0, rowsNs - loopNs) + noticesNs) / applied;
        return double(loopSoFarNs) + loopPerRowNs + (rowsSoFar + 1) * afterPerRowNs > double(leftNs);
    }
};

bool AController::setDeviceRecordList(const QList<CDeviceRecord> &rows)
{
    if (!checkUserWriteAccess(QVariant()))
        return false;
    // A list still under way ends first: this one's checks see where it left the devices.
    finishDeviceWork();
    return applyDeviceRecordList(rows);
}

bool AController::applyDeviceRecordList(const QList<CDeviceRecord> &rows)
{
    if (checkDeviceRecordList(rows, nullptr) > 1)
        return false;
    const auto run = std::make_shared<CDeviceListRun>();
    run->rows = rows;
    run->opMode = appOpMode;
    run->onlineMode = appOnlineMode;
    if (CProgressHandler *progress = progressHandler()) {
        if (progress->progressState() == CProgressHandler::PS_Running) {
            CProgressInformation info;
            progress->progressInformation(info);
            run->done = info.currentValue();
        } else {
            progress->setMinValue(0);
            progress->setMaxValue(rows.size());
            progress->setAbortButtonState(BS_Hidden);
            progress->setCurrentValue(0);
            progress->setModal(true);
            progress->setStatusText(tr("Updating project information..."));
            progress->setTitle(tr("Update project"));
            run->startedProgress = progress->progressStart();
        }
    }
    // A long list gives the event loop its turns between slices of rows (the progress dialog
    // is modal and the user's input waits meanwhile).
    m_deviceWork.begin([this, run] { applyDeviceRows(run); });
    return true;
}

void AController::applyDeviceRows(const std::shared_ptr<CDeviceListRun> &run)
{
    // The rows' statements are prepared once and the writes of a slice are one transaction.
    DataModel::CProject *project = currentProject();
    const DataModel::CEntryQueryScope batch(QString(), project ? project->connectionName() : QString());
    // The windows hear the slice's amplifiers and channels once, when its rows are done; the
    // rows leave them their share of the slice's time.
    QElapsedTimer timer;
    timer.start();
    beginGatheringChanges();
    bool done = false;
    {
        // Each device's and channel's row written once, as the slice leaves it, before the
        // windows hear of it; the entries in memory change at once.
        const DataModel::CCommonData::CGatheredRowWrites rows(project ? project->dataSet().commonData() : nullptr);
        done = applyDeviceRowsSlice(*run);
    }
    const qint64 rowsNs = timer.nsecsElapsed();
    endGatheringChanges();
    run->rowsNs += rowsNs;
    run->noticesNs += timer.nsecsElapsed() - rowsNs;
    if (done)
        finishDeviceList(*run);
    else
        m_deviceWork.queue([this, run] { applyDeviceRows(run); });
}

bool AController::applyDeviceRowsSlice(CDeviceListRun &run)
{
    // What the turn has left when the slice's rows begin (after the jobs before them in it).
    const qint64 leftMs = m_deviceWork.turnLeftMs();
    const qint64 leftNs = leftMs < 0 ? -1 : leftMs * 1000000;
    QElapsedTimer loop;
    loop.start();
    // At least one row a slice, so that a budget of 0 still makes progress.
    int rowsSoFar = 0;
    // The slice's rows count with its times, once these are known.
    const auto measured = qScopeGuard([&] {
        run.loopNs += loop.nsecsElapsed();
        run.applied += rowsSoFar;
    });
    for (;;) {
        while (run.next < run.rows.size()) {
            if (rowsSoFar > 0 && run.sliceFull(loop.nsecsElapsed(), rowsSoFar, leftNs))
                return false;
            applyListedDevice(run, run.rows.at(run.next++));
            ++rowsSoFar;
        }
        if (run.deferredPass || run.deferred.isEmpty())
            return true;
        // The swaps' second pass, checked as a list of its own.
        run.deferredPass = true;
        run.rows = std::exchange(run.deferred, {});
        run.next = 0;
        if (checkDeviceRecordList(run.rows, nullptr) > 1)
            run.rows.clear();
    }
}

void AController::finishDeviceList(CDeviceListRun &run)
{
    CProgressHandler *progress = progressHandler();
    if (run.startedProgress && progress && progress->progressState() == CProgressHandler::PS_Running)
        progress->progressFinish(true);
    if (appOpMode != run.opMode)
        onRequestAppOpModeChange(run.opMode);
    if (appOnlineMode != run.onlineMode)
        onRequestAppOnlineModeChange(run.onlineMode);
}

void AController::applyListedDevice(CDeviceListRun &run, const CDeviceRecord &row)
{
    const auto countDone = [&] {
        ++run.done;
        if (CProgressHandler *progress = progressHandler()) {
            progress->setCurrentValue(run.done);
            progress->progressUpdate();
        }
    };
    const auto defer = [&](const CDeviceRecord &deferredRow) {
        if (run.deferredPass) // a second deferral would repeat for ever
            qWarning("AController::setDeviceRecordList: row for remote id %s dropped: its remote id is still in use",
                     qPrintable(deferredRow.remId().toString()));
        else
            run.deferred.append(deferredRow);
    };
    CDeviceManager *devices = deviceManager();
    quint16 deviceId = 0;
    if (sets(row, DataModel::VM_UniqueId)) {
        deviceId = row.deviceId();
    } else if ((sets(row, CDeviceRecord::M_RemId) || sets(row, CDeviceRecord::M_Flags)) && row.isInProject()) {
        if (!row.remId().isValidId() || devices == nullptr) {
            countDone();
            return;
        }
        const quint16 holder = devices->deviceId(row.remId());
        if (holder != 0) {
            CDeviceRecord other;
            if (!readEditedDevice(holder, other, CDeviceRecord::M_Flags)) {
                qWarning("Error reading device data while editing devices.");
                return;
            }
            if (other.isInProject()) {
                defer(row);
                return;
            }
            devices->removeDevice(holder);
        }
        quorvel::RemLib::CDeviceInfo info;
        info.remId = row.remId();
        info.deviceType = row.model();
        info.source = quorvel::RemLib::DS_Offline;
        info.interfaceName = kVirtualInterface;
        deviceId = devices->addDevice(info, false, 0);
        if (deviceId == 0)
            return;
    } else {
        countDone();
        return;
    }
    CDeviceRecord present;
    if (!readEditedDevice(deviceId, present, kPresentMembers | CDeviceRecord::M_Status)) {
        qWarning("Error reading device data while editing devices.");
        return;
    }
    if (applyDeviceRow(row, deviceId, present, run.deferredPass, defer) == RR_Done)
        countDone();
}

AController::RowResult AController::applyDeviceRow(const CDeviceRecord &row, quint16 deviceId,
                                                   const CDeviceRecord &present, bool deferredPass,
                                                   const std::function<void(const CDeviceRecord &)> &defer)
{
    CDeviceManager *devices = deviceManager();
    if (devices == nullptr)
        return RR_Failed;
    if (sets(row, CDeviceRecord::M_Flags) && !row.isInProject()) {
        devices->setDeviceInProject(deviceId, IPA_Remove);
        return RR_Done;
    }
    if (sets(row, CDeviceRecord::M_RemId) && row.remId() != present.remId()) {
        CRemId target = row.remId();
        const quint16 holder = devices->deviceId(target);
        CDeviceRecord other;
        if (holder != 0 && holder != deviceId
            && readEditedDevice(holder, other, CDeviceRecord::M_Status | CDeviceRecord::M_Flags)) {
            if (other.isInProject()) {
                CRemId free;
                if (deferredPass || !devices->findUnusedRemId(free, present.model())) {
                    defer(row);
                    return RR_Deferred;
                }
                // D steps aside to a free id now and takes the target in the second pass.
                CDeviceRecord later(DataModel::VM_UniqueId | CDeviceRecord::M_RemId);
                later.setDeviceId(deviceId);
                later.setRemId(row.remId());
                defer(later);
                target = free;
            } else {
                devices->removeDevice(holder);
            }
        }
        if (appOpMode != AOM_MonitoringOff)
            onRequestAppOpModeChange(AOM_MonitoringOff);
        if (appOnlineMode == AOOM_Online)
            onRequestAppOnlineModeChange(AOOM_Offline);
        removeDeviceFromMonitoring(deviceId);
        const int answer = m_remLib ? m_remLib->replaceRemId(deviceId, target) : -1;
        if (answer != 0) {
            // The record keeps its id, so the project and the remote library agree.
            qWarning("AController::setDeviceRecordList: remote id %s of device %d not replaced by %s (%d)",
                     qPrintable(present.remId().toString()), int(deviceId), qPrintable(target.toString()), answer);
            return RR_Failed;
        }
        CDeviceRecord moved;
        moved.setDeviceId(deviceId);
        moved.setRemId(target);
        moved.setInterfaceName(kVirtualInterface);
        moved.setStatus(present.status() & ~(DataModel::DS_Connected | DataModel::DS_Found | DataModel::DS_Timeout
                                             | DataModel::DS_Initialized));
        setRecord(QVariant(uint(deviceId)), &moved);
    }
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    if (sets(row, CDeviceRecord::M_OutputMode) && row.outputMode() != present.outputMode())
        setProperty(CDevicePropertyKey(deviceId, 0, QStringLiteral("Settings_OutputMode")), int(row.outputMode()));
    if (sets(row, CDeviceRecord::M_InputMode) && row.inputMode2() != present.inputMode2())
        setProperty(CDevicePropertyKey(deviceId, 0, devices->inputModeProperty(deviceId)), row.inputMode2());
    if (sets(row, CDeviceRecord::M_Name) && row.name() != present.name())
        setProperty(CDevicePropertyKey(deviceId, 0, QStringLiteral("Settings_DeviceName")), row.name());
    if (!sets(row, CDeviceRecord::M_Flags))
        devices->resetDeviceInitFlag(deviceId);
    else
        devices->setDeviceInProject(deviceId, IPA_Add);
    return RR_Done;
}

} // namespace P7742::Controller
