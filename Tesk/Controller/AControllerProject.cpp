// Project-level operations of the controller: closing a project (reset), the views of an
// empty project, the remote library's signal set-up and the driver queries.
#include "Controller/AController.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CGroupManager.h"
#include "Controller/CResourceManager.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/CDeviceManager.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "CQuorvelStyle.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProjectManager.h"
#include "Controller/CViewManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Text.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/commonData.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <optional>

namespace P7742::Controller {

using namespace P7742::DataModel;

namespace {
// Devices a close removes in one pass of the device manager: a pass and the windows hearing
// it stay a small part of a turn (a rig's amplifier takes a tenth of a millisecond or more),
// so that the progress dialog's next pass through the events comes in time.
constexpr int kDevicesPerRemovalPass = 8;

// Between the items of a close: the progress dialog (and the window) keep painting.
void keepPainting(CProgressHandler *progress)
{
    if (progress)
        progress->keepPainting();
}

// After a part of a close that is long enough alone: the progress dialog passes the events
// once the work since its last pass has had its share of a turn (no interval of its own).
void offerTurn(CProgressHandler *progress)
{
    if (progress)
        progress->progressUpdate();
}

// The system views of every project, in order.
constexpr ViewType kSystemViews[] = {
    VT_HomeView, VT_DeviceManagerView, VT_GroupManagerView, VT_ServiceView,
    VT_SnapshotView, VT_TarvexView, VT_SystemCheckView,
};

// Restores the project state it found when it goes.
class ProjectStateScope
{
public:
    ProjectStateScope(AController &controller, CProjectInfoRecord::ProjectState state)
        : m_controller(controller)
    {
        CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
        if (m_controller.getRecord(&info))
            m_previous = info.GetProjectState();
        write(state);
    }
    ~ProjectStateScope() { write(m_previous); }

private:
    void write(CProjectInfoRecord::ProjectState state)
    {
        CProjectInfoRecord info;
        info.SetProjectState(state);
        info.setProcessModifyProject(false);
        m_controller.setRecord(info.uniqueId(), &info);
    }

    AController &m_controller;
    CProjectInfoRecord::ProjectState m_previous = CProjectInfoRecord::PS_None;
};

} // namespace

void AController::connectSignals()
{
    if (!m_remLib)
        return;
    using quorvel::RemLib::ARemoteModule;
    connect(m_remLib.get(), &ARemoteModule::scanningInterfaces, this, &AController::onScanningInterfaces,
            Qt::UniqueConnection);
    connect(m_remLib.get(), &ARemoteModule::interfaceAdded, this, &AController::onInterfaceAdded,
            Qt::UniqueConnection);
    connect(m_remLib.get(), &ARemoteModule::interfaceRemoved, this, &AController::onInterfaceRemoved,
            Qt::UniqueConnection);
    connect(m_remLib.get(), &ARemoteModule::interfaceError, this, &AController::onInterfaceError,
            Qt::UniqueConnection);
    connect(m_remLib.get(), &ARemoteModule::servicesDropped, this, &AController::onServicesDropped,
            Qt::UniqueConnection);
    connect(m_remLib.get(), &ARemoteModule::devicePropertyChanged, this, &AController::relayDevicePropertyChanged,
            Qt::UniqueConnection);
    connect(m_remLib.get(), &ARemoteModule::devicePropertyWriteFailed, this,
            &AController::relayDevicePropertyWriteFailed, Qt::UniqueConnection);
    if (CDeviceManager *devices = deviceManager())
        devices->connectSignals();
}

void AController::disconnectSignals()
{
    if (CDeviceManager *devices = deviceManager())
        devices->disconnectSignals();
    if (!m_remLib)
        return;
    using quorvel::RemLib::ARemoteModule;
    disconnect(m_remLib.get(), &ARemoteModule::scanningInterfaces, this, &AController::onScanningInterfaces);
    disconnect(m_remLib.get(), &ARemoteModule::interfaceAdded, this, &AController::onInterfaceAdded);
    disconnect(m_remLib.get(), &ARemoteModule::interfaceRemoved, this, &AController::onInterfaceRemoved);
    disconnect(m_remLib.get(), &ARemoteModule::interfaceError, this, &AController::onInterfaceError);
    disconnect(m_remLib.get(), &ARemoteModule::servicesDropped, this, &AController::onServicesDropped);
    disconnect(m_remLib.get(), &ARemoteModule::devicePropertyChanged, this, &AController::relayDevicePropertyChanged);
    disconnect(m_remLib.get(), &ARemoteModule::devicePropertyWriteFailed, this,
               &AController::relayDevicePropertyWriteFailed);
}

void AController::removeAll(DataGroup group, DataType type, const std::function<bool(const QVariant &)> &which)
{
    CProject *project = currentProject();
    // Numbered records by their ids, the others (devices, channels) by their text ids.
    QList<QVariant> ids;
    QList<quint64> numbers;
    QStringList texts;
    if (group != DG_Device && project->dataSet().listValueRecordIds(group, numbers)) {
        for (quint64 id : qAsConst(numbers))
            ids.append(QVariant::fromValue(id));
    } else if (project->dataSet().listValueRecordIds(group, texts)) {
        for (const QString &text : qAsConst(texts))
            ids.append(group == DG_Device ? QVariant(text.toUInt()) : QVariant(text));
    }
    for (const QVariant &id : qAsConst(ids)) {
        if (which && !which(id))
            continue;
        emitDataAboutToBeRemoved(type, id);
        if (project->dataSet().removeRecord(group, id))
            emitDataRemoved(type, id);
    }
}

void AController::reset(int from, int to)
{
    // Device reports still waiting belong to this project, and an Offline under way ends
    // with its interfaces closed: taken in before it goes.
    finishDeviceWork();
    finishPendingOffline();
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    CProgressHandler *progress = progressHandler();
    constexpr int kSteps = 7;
    int step = 0;
    // The dialog's bar moves from from to to over the steps.
    auto advance = [&] {
        ++step;
        if (progress)
            progress->updateCurrentValue(from + (to - from) * step / kSteps);
    };
    if (progress)
        progress->updateStatusText(tr("Closing project..."));
    {
        ProjectStateScope closing(*this, CProjectInfoRecord::PS_Closing);
        project->cacheWholeDatabase();
        // The fresh working database is made before the removals: while it stands ready, the
        // old file's freed content is not overwritten (it is deleted right after).
        const int prepared = project->prepareReset();
        // Its making is a long piece, in the turn the close began in.
        offerTurn(progress);
        // Every row of the project goes: its few delete statements are prepared once, and the
        // removals are one transaction.
        const DataModel::CEntryQueryScope rows(QString(), project->connectionName());
        // With the fresh database ready the old one goes: its rows' removals are only kept, in
        // case the renewal fails and the old one stays after all.
        std::optional<DataModel::CRowRemovalDeferral> removals;
        if (prepared == DataModel::CProject::R_Ok) {
            removals.emplace(project->connectionName());
            // Its devices and channels are most of the rows: their room is made at once.
            if (const DataModel::CCommonData *held = project->dataSet().commonData())
                removals->reserve(held->deviceCount() + held->deviceChannelCount());
        }
        if (m_systemCheck)
            endSystemCheck();
        advance();
        if (auto *snapshots = qobject_cast<CSnapshotManager *>(slotObject(MS_Snapshot))) {
            for (const quint64 id : snapshots->listSnapshots()) {
                snapshots->removeSnapshot(id);
                keepPainting(progress);
            }
        } else {
            removeAll(DG_Snapshot, DT_Snapshot, {});
        }
        advance();
        removeRemoteItems();
        advance();
        removeUserViews();
        removeSourceData();
        // The group tree, through its upkeep (the remote manager hears of every group).
        if (CGroupManager *groups = groupManager()) {
            for (const quint64 id : groups->listGroupTreeChildNodes(groups->rootGroupTreeId(), false)) {
                groups->removeGroupTreeNode(id);
                keepPainting(progress);
            }
        }
        advance();
        if (CResourceManager *resources = resourceManager()) {
            QList<quint64> pictures;
            project->dataSet().listValueRecordIds(DG_Picture, pictures);
            for (quint64 id : qAsConst(pictures))
                resources->removePicture(id);
        } else {
            removeAll(DG_Picture, DT_Picture, {});
        }
        advance();
        releaseProjectDevices();
        advance();
        if (CProjectManager *projects = projectManager())
            projects->releaseProjectFile();
        if (prepared != DataModel::CProject::R_Ok)
            qWarning("AController::reset: the working project could not be prepared (%d)", prepared);
        if (project->reset() == DataModel::CProject::R_Ok) {
            if (removals)
                removals->discard();
        } else {
            if (removals)
                removals->run();
            qCritical("AController::reset: the working project could not be renewed (%d)", project->lastError());
        }
        // The renewal is a long piece of its own, after the devices' last removals.
        offerTurn(progress);
        // The system views stay in memory; the new working database gets their rows, so a
        // save holds every view the project shows.
        if (!project->dataSet().writeViewRows())
            qCritical("AController::reset: the views could not be written to the working project");
        project->dataSet().resetProjectInfo();
    }
    // The project information is the empty project's now (name, author, dates, path): the
    // header and the window title follow it, also after an open that failed.
    emitDataChanged(DT_ProjectInfo, QVariant::fromValue<quint64>(1),
                    CProjectInfoRecord::M_ProjectName | CProjectInfoRecord::M_AuthorName | CProjectInfoRecord::M_Comment
                        | CProjectInfoRecord::M_AuthorDateTime | CProjectInfoRecord::M_ProjectDateTime
                        | CProjectInfoRecord::M_Path);
    if (auto *undo = qobject_cast<UndoManager::CUndoManager *>(slotObject(MS_Undo)))
        undo->clear();
    CGroupRecord root;
    root.setDisplayName(tr("Groups"));
    root.setProcessModifyProject(false);
    setRecord(QVariant::fromValue(project->dataSet().rootGroupTreeId()), &root);

    CProjectSettingsRecord settings;
    settings.setUnitWeight(CProjectSettingsRecord::UnitWeight(0));
    settings.setUnitLength(CProjectSettingsRecord::UnitLength(0));
    settings.setUnitDelay(CProjectSettingsRecord::UnitDelay(0));
    settings.setUnitTemperature(CProjectSettingsRecord::UnitTemperature(1));
    settings.setStartMode(CProjectSettingsRecord::SM_Configuration);
    settings.setDetailView({});
    settings.setClearAdditionalDataInEntry(true);
    settings.setProcessModifyProject(false);
    setRecord(settings.uniqueId(), &settings);

    m_passwordUnlocked = false;
    announcePasswordState();
    setProjectModified(false);
    advance();
    // A fresh project gets the firmware records of the web update's list.
    onWebUpdateFirmwareListChanged();
}

void AController::removeRemoteItems()
{
    if (ARemoteItemHooks *remote = remoteItemHooks()) {
        QList<quint64> items;
        currentProject()->dataSet().listValueRecordIds(DG_RemoteItem, items);
        for (quint64 item : qAsConst(items)) {
            remote->removeRemoteItem(item);
            keepPainting(progressHandler());
        }
    }
    // Whatever no manager took.
    removeAll(DG_RemoteItem, DT_RemoteItem, {});
}

void AController::removeUserViews()
{
    auto isUserView = [this](const QVariant &id) {
        CViewPropertiesRecord view(VM_Type);
        view.setUniqueId(id);
        return getRecord(&view) && CViewPropertiesRecord::isUserView(view.viewType());
    };
    CViewManager *views = viewManager();
    if (views == nullptr) {
        removeAll(DG_View, DT_View, isUserView);
        return;
    }
    QList<quint64> ids;
    currentProject()->dataSet().listValueRecordIds(DG_View, ids);
    for (quint64 id : qAsConst(ids)) {
        if (isUserView(QVariant::fromValue(id)))
            views->removeView(id);
    }
}

void AController::removeSourceData()
{
    // Each group removed before what it holds would take its dependents along through the
    // managers' hooks; removing the dependents first leaves every removal to this one road.
    removeAll(DG_TarvexData, DT_TarvexData, {});
    removeAll(DG_TarvexSlot, DT_TarvexSlot, {});
    removeAll(DG_Loudspeaker, DT_Loudspeaker, {});
    removeAll(DG_SourceGroup, DT_SourceGroup, {});
}

void AController::releaseProjectDevices()
{
    auto read = [this](const QVariant &id, CDeviceRecord &device) {
        device.setUniqueId(id);
        return getRecord(&device);
    };
    CDeviceManager *devices = deviceManager();
    // Known from the project only: they go with it (through the device manager, which also
    // takes them out of the remote library).
    if (devices == nullptr) {
        removeAll(DG_Device, DT_Device, [&read](const QVariant &id) {
            CDeviceRecord device(CDeviceRecord::M_Status);
            return read(id, device) && !device.isFound();
        });
    }
    QStringList ids;
    currentProject()->dataSet().listValueRecordIds(DG_Device, ids);
    // The devices to remove go together, after the pass that finds them.
    QList<quint16> gone;
    for (const QString &text : qAsConst(ids)) {
        keepPainting(progressHandler());
        const quint16 id = quint16(text.toUInt());
        CDeviceRecord device(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
        if (!read(id, device))
            continue;
        if (!device.isFound()) {
            gone.append(id);
        } else if (device.isInProject()) {
            // On the network: it stays, outside the project.
            if (devices) {
                devices->setDeviceInProject(id, IPA_Remove);
            } else {
                CDeviceRecord outside(CDeviceRecord::M_Flags);
                outside.setFlags(device.flags());
                outside.setInProject(false);
                setRecord(id, &outside);
            }
        }
    }
    if (devices == nullptr)
        return;
    // In passes of a few devices each, the progress dialog painting between them: one pass for
    // a whole rig would hold the window for as long as all its removals take.
    // Each leaves the remote library too, whose removal drops its monitors and polls: they are
    // not released one property at a time first.
    for (int first = 0; first < gone.size(); first += kDevicesPerRemovalPass) {
        devices->removeDevices(gone.mid(first, kDevicesPerRemovalPass), LR_WithDevice);
        offerTurn(progressHandler());
    }
}

void AController::createUserViews()
{
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    createSystemViews();
    if (!project->dataSet().listUserViews(0).isEmpty())
        return;
    CRemoteViewPropertiesRecord first;
    first.setViewType(VT_RemoteView);
    first.setDisplayName(tr("View 1"));
    first.setInUse(true);
    first.setActive(true);
    first.setResolution(QSize(m_userPreferences->graphicsScreenSizeHor(), m_userPreferences->graphicsScreenSizeVer()));
    addView(first);
}

void AController::createSystemViews()
{
    if (currentProject() == nullptr)
        return;
    for (ViewType type : kSystemViews) {
        CViewPropertiesRecord exists(VM_Type);
        exists.setUniqueId(quint64(type));
        if (getRecord(&exists))
            continue;
        CViewPropertiesRecord view;
        view.setUniqueId(quint64(type));
        view.setViewType(type);
        view.setDisplayName(P7742Text::viewName(type));
        view.setInUse(true);
        addView(view);
    }
}

quint64 AController::addView(CViewPropertiesRecord &view)
{
    if (CViewManager *views = viewManager())
        return views->addView(&view);
    // Without a view manager: the same indexes, added and announced here.
    CProjectDataSet &dataSet = currentProject()->dataSet();
    if (view.viewType() != VT_HomeView && (!view.checkValidMembers(CViewManager::HomeViewIndex) || view.homeViewIndex() == -1))
        view.setHomeViewIndex(dataSet.nextHomeViewIndex(view.viewType()));
    if (view.isInUse() && !view.checkValidMembers(CViewManager::NaviBarIndex))
        view.setNaviBarIndex(dataSet.nextNaviBarIndex());
    const ViewType type = view.viewType();
    const quint64 id = dataSet.addViewProperties(&view);
    if (id)
        emitDataAdded(DT_View, id, int(type));
    return id;
}

QString AController::developerViewIconPath(bool day)
{
    using quorvel::Gui::CQuorvelStyle;
    return CQuorvelStyle::resourcePath(QStringLiteral(":/images/DeveloperView/developerView_72x72.png"),
                                       day ? CQuorvelStyle::CM_Day : CQuorvelStyle::CM_Night);
}

void AController::enableDeveloperView(bool on)
{
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    CViewPropertiesRecord existing(VM_Type);
    existing.setUniqueId(quint64(999));
    const bool exists = getRecord(&existing);
    if (on && !exists) {
        CViewPropertiesRecord view;
        view.setUniqueId(quint64(999));
        view.setViewType(ViewType(999));
        view.setDisplayName(P7742Text::viewName(999));
        view.setStates(0);
        view.setSerializable(false);
        QList<quint64> all;
        project->dataSet().listViewIds(all, 0);
        view.setHomeViewIndex(all.size() - project->dataSet().listUserViews(0).size() - 1);
        view.setViewIcon(QPixmap(developerViewIconPath(true)), CP_Day);
        view.setViewIcon(QPixmap(developerViewIconPath(false)), CP_Night);
        view.setToolTip(tr("All the weird developer stuff..."));
        addView(view);
    } else if (!on && exists) {
        if (CViewManager *views = viewManager())
            views->removeView(999);
    }
}

bool AController::devicePropertyEx(unsigned short deviceId, const QString &key, int &flags, int &address,
                                   QString &unit) const
{
    if (!m_remLib || currentProject() == nullptr)
        return false;
    // Only a property the project holds a record of is described.
    CDevicePropertyRecord record(CDevicePropertyRecord::M_PropertyType);
    quorvel::CoreLib::DataTypes::CDevicePropertyKey propertyKey;
    if (!propertyKey.fromString(key))
        return false;
    record.setKey(propertyKey);
    if (!getRecord(&record))
        return false;
    return m_remLib->devicePropertyEx(deviceId, CRemLib::driverPropertyName(propertyKey.propertyName()), flags,
                                      address, unit);
}

bool AController::speakerSetupInfo(unsigned short id, quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo &info) const
{
    const auto *driver = m_remLib ? m_remLib->remoteDriver() : nullptr;
    return driver && driver->SpeakerSetupInfo(id, info);
}

} // namespace P7742::Controller
