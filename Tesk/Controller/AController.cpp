// The controller: construction, ownership of the managers, the notification fan-out, the
// manager hooks it passes on and the system check's life cycle.
#include "Controller/AController.h"

#include "Controller/ARemoteItemHooks.h"
#include "Controller/ASnapshotRecall.h"
#include "Controller/AWebUpdateSettings.h"
#include "Controller/WebUpdate/CWebUpdate.h"
#include "Controller/CHelpContentManager.h"
#include "Controller/CResourceManager.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/CProjectManager.h"
#include "Controller/CViewManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/CRemLib.h"
#include "CAppSettings.h"
#include "CSettingsWriter.h"
#include "Controller/CSystemCheckManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/userPreferences.h"
#include "RemLibVersion.h"
#include "power/CPowerMgmt.h"

#include <QDir>

namespace P7742::Controller {

AController::Setup AController::Setup::standard()
{
    Setup setup;
    setup.remLib = [] { return std::make_unique<CRemLib>(); };
    setup.webUpdate = [](CController *controller) { return std::make_unique<WebUpdate::CWebUpdate>(controller); };
    setup.managers = CManagerFactories::standard();
    return setup;
}

AController::AController(CController *self, Setup setup)
    : AControllerManager(self)
    , m_self(self)
    // The registered (writing) preferences: made before any other instance.
    , m_userPreferences(std::make_unique<DataModel::CUserPreferences>())
{
    m_remLib = setup.remLib ? setup.remLib() : nullptr;
    m_webUpdate = setup.webUpdate ? setup.webUpdate(self) : nullptr;
    m_settingsWriter = setup.settingsWriter ? setup.settingsWriter() : std::make_unique<CSettingsWriter>();
    CAppSettings::setWriter(m_settingsWriter.get());
    m_webUpdateSettings = dynamic_cast<AWebUpdateSettings *>(m_webUpdate.get());
    m_powerMgmt = std::make_unique<quorvel::CoreLib::PowerMgmt::CPowerMgmt>();
    m_systemCheckFactory = std::move(setup.managers.systemCheck);

    for (int slot = 0; slot < kCreatedSlotCount; ++slot) {
        const ManagerFactory &factory = setup.managers.factories[slot];
        if (!factory)
            continue;
        m_slots[slot] = factory(self);
        m_managers[slot] = qobject_cast<AControllerManager *>(m_slots[slot].get());
        if (slot == MS_Device)
            m_deviceManager = qobject_cast<CDeviceManager *>(m_slots[slot].get());
        else if (slot == MS_Snapshot)
            m_snapshotRecall = dynamic_cast<ASnapshotRecall *>(m_slots[slot].get());
        else if (slot == MS_Remote)
            m_remoteItemHooks = dynamic_cast<ARemoteItemHooks *>(m_slots[slot].get());
    }

    m_showOnlineTimer.setSingleShot(true);
    m_showOnlineTimer.setInterval(500);
    connect(&m_showOnlineTimer, &QTimer::timeout, this,
            [this] { onRequestAppOnlineModeChange(AOOM_Online); });
    connectServiceControls();
}

AController::~AController()
{
    // An Offline under way ends while its managers and records still live: no interface is
    // left half closed.
    finishPendingOffline();
    disconnectSignals();
    // Waiting device reports concern the managers that go below: dropped unrun.
    m_deviceWork.clear();
    m_showOnlineTimer.stop();
    if (CApplication::controller() == this)
        CApplication::setController(nullptr);
    delete m_systemCheck.data();
    // The managers go in the reverse order of their creation, before what they use.
    for (int slot = kCreatedSlotCount - 1; slot >= 0; --slot) {
        m_managers[slot] = nullptr;
        if (slot == MS_Device)
            m_deviceManager = nullptr;
        else if (slot == MS_Snapshot)
            m_snapshotRecall = nullptr;
        else if (slot == MS_Remote)
            m_remoteItemHooks = nullptr;
        m_slots[slot].reset();
    }
    m_powerMgmt.reset();
    if (m_webUpdateSettings)
        m_webUpdateSettings->saveSettings();
    m_webUpdateSettings = nullptr;
    m_webUpdate.reset();
    m_remLib.reset();
    m_userPreferences.reset();
    // The last settings written (the preferences, the update state) are on disk before the
    // controller ends (unless the writer was taken: its taker waits for them); later writes
    // go to the file directly.
    if (m_settingsWriter && CAppSettings::writer() == m_settingsWriter.get())
        CAppSettings::setWriter(nullptr);
    m_settingsWriter.reset();
}

std::unique_ptr<CSettingsWriter> AController::takeSettingsWriter()
{
    return std::move(m_settingsWriter);
}

DataModel::CProject *AController::currentProject() const
{
    const CProjectManager *projects = projectManager();
    return projects ? projects->currentProject() : nullptr;
}

CProjectManager *AController::projectManager() const
{
    return qobject_cast<CProjectManager *>(m_slots[MS_Project].get());
}

CProgressHandler *AController::progressHandler() const
{
    return qobject_cast<CProgressHandler *>(m_slots[MS_Progress].get());
}

CHelpContentManager *AController::helpContentManager() const
{
    return qobject_cast<CHelpContentManager *>(m_slots[MS_Help].get());
}

CResourceManager *AController::resourceManager() const
{
    return qobject_cast<CResourceManager *>(m_slots[MS_Resource].get());
}

CViewManager *AController::viewManager() const
{
    return qobject_cast<CViewManager *>(m_slots[MS_View].get());
}

CGroupManager *AController::groupManager() const
{
    return qobject_cast<CGroupManager *>(m_slots[MS_Group].get());
}

CRemoteManager *AController::remoteManager() const
{
    return qobject_cast<CRemoteManager *>(m_slots[MS_Remote].get());
}

CTemplatesManager *AController::templatesManager() const
{
    return qobject_cast<CTemplatesManager *>(m_slots[MS_Templates].get());
}

void AController::progressAccept()
{
    if (CProgressHandler *progress = progressHandler())
        progress->progressAccept();
}

void AController::progressAbort()
{
    if (CProgressHandler *progress = progressHandler())
        progress->progressAbort();
}

void AController::progressInformation(CProgressInformation &information) const
{
    if (CProgressHandler *progress = progressHandler())
        progress->progressInformation(information);
}

QObject *AController::slotObject(ManagerSlot slot) const
{
    if (slot == MS_SystemCheck)
        return m_systemCheck.data();
    return (slot >= 0 && slot < MS_Count) ? m_slots[slot].get() : nullptr;
}

AControllerManager *AController::manager(ManagerSlot slot) const
{
    if (slot == MS_SystemCheck)
        return m_systemCheck.data();
    return (slot >= 0 && slot < MS_Count) ? m_managers[slot] : nullptr;
}

void AController::setGui(AGuiInterface *gui)
{
    if (gui == m_gui)
        return;
    if (m_gui)
        m_gui->disconnect(this);
    connectServicePortGui(m_gui, gui);
    m_gui = gui;
    if (!gui)
        return;
    connect(gui, &AGuiInterface::requestAppOpModeChange, this, &AController::onRequestAppOpModeChange,
            Qt::UniqueConnection);
    connect(gui, &AGuiInterface::requestAppOnlineModeChange, this,
            &AController::onRequestAppOnlineModeChange,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(gui, &AGuiInterface::requestInterfaceOpenChange, this, &AController::onRequestInterfaceOpenChange,
            Qt::UniqueConnection);
    connect(gui, &AGuiInterface::scanInterfaces, this, &AController::onScanInterfaces, Qt::UniqueConnection);
    connect(gui, &AGuiInterface::downloadFirmwareNow, this, &AController::onDownloadFirmwareNow, Qt::UniqueConnection);
    connect(gui, &AGuiInterface::downloadFirmwareCancel, this, &AController::onDownloadFirmwareCancel,
            Qt::UniqueConnection);
    connect(gui, &AGuiInterface::clickedInfoButton, this, &AController::onClickedInfoButton, Qt::UniqueConnection);
    connect(gui, &AGuiInterface::systemInfoRequest, this, &AController::onSystemInfoRequest,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connectWebUpdateGui(gui);
}

void AController::connectWebUpdateGui(AGuiInterface *gui)
{
    auto *hub = qobject_cast<WebUpdate::CWebUpdate *>(m_webUpdate.get());
    if (!hub)
        return;
    connect(gui, &AGuiInterface::webSearchAll, hub, &WebUpdate::CWebUpdate::onWebSearchAll, Qt::UniqueConnection);
    connect(gui, &AGuiInterface::firmwareWebSearch, hub, &WebUpdate::CWebUpdate::onFirmwareWebSearch,
            Qt::UniqueConnection);
    connect(hub, &WebUpdate::CWebUpdate::webSearchError, gui, &AGuiInterface::onWebSearchError, Qt::UniqueConnection);
    connect(hub, &WebUpdate::CWebUpdate::appReleaseNotesPdf, gui, &AGuiInterface::emitShowPDF, Qt::UniqueConnection);
    connect(hub, &WebUpdate::CWebUpdate::webSearchFinished, gui, &AGuiInterface::onWebSearchFinished,
            Qt::UniqueConnection);
}

// --- fan-out ---

template<typename Call>
void AController::forEachDataManager(Call call)
{
    for (ManagerSlot slot : kDataNotificationOrder) {
        if (AControllerManager *m = manager(slot))
            call(m);
    }
    call(static_cast<AControllerManager *>(this));
}

template<typename Call>
void AController::forEachModeManager(Call call)
{
    for (ManagerSlot slot : kModeNotificationOrder) {
        if (AControllerManager *m = manager(slot))
            call(m);
    }
}

void AController::emitDataAdded(DataType dataType, const QVariant &id, QVariant extra)
{
    emitGatheredChangesBefore(dataType);
    // One copy of the id for every manager, as for a removal.
    const QVariant held = id;
    forEachDataManager([&](AControllerManager *m) { m->onDataAdded(dataType, held, extra); });
    if (m_gui)
        emit m_gui->dataAdded(dataType, held, extra);
}

void AController::emitDataChanged(DataType dataType, const QVariant &id, quint64 changes, QVariant extra)
{
    const QVariant held = id;
    forEachDataManager([&](AControllerManager *m) { m->onDataChanged(dataType, held, changes, extra); });
    if (m_gui && !m_gatheredChanges.gather(dataType, held, changes, extra)) {
        emitGatheredChangesBefore(dataType, CGatheredChanges::N_Changed);
        emit m_gui->dataChanged(dataType, held, changes, extra);
    }
    if (ARemoteItemHooks *remote = remoteItemHooks())
        remote->validateOnDataChanged(dataType, held, changes, extra);
}

void AController::emitDataAddedList(DataType dataType, const QVariantList &ids)
{
    emitGatheredChangesBefore(dataType);
    if (ids.size() <= 1) {
        if (!ids.isEmpty())
            emitDataAdded(dataType, ids.first());
        return;
    }
    forEachDataManager([&](AControllerManager *m) { m->onDataAddedList(dataType, ids); });
    if (m_gui)
        emit m_gui->dataAddedList(dataType, ids);
}

void AController::emitDataChangedList(DataType dataType, const QVariantList &ids, quint64 changes)
{
    if (ids.size() <= 1) {
        if (ids.isEmpty())
            emitGatheredChangesBefore(dataType, CGatheredChanges::N_Changed);
        else
            emitDataChanged(dataType, ids.first(), changes);
        return;
    }
    forEachDataManager([&](AControllerManager *m) { m->onDataChangedList(dataType, ids, changes); });
    // As a single notice would: while a gathering holds the kind, the ids wait with the others.
    if (m_gui && m_gatheredChanges.gather(dataType, ids.first(), changes, QVariant())) {
        for (int i = 1; i < ids.size(); ++i)
            m_gatheredChanges.gather(dataType, ids.at(i), changes, QVariant());
    } else if (m_gui) {
        emitGatheredChangesBefore(dataType, CGatheredChanges::N_Changed);
        emit m_gui->dataChangedList(dataType, ids, changes);
    }
    if (ARemoteItemHooks *remote = remoteItemHooks()) {
        for (const QVariant &id : ids)
            remote->validateOnDataChanged(dataType, id, changes, QVariant());
    }
}

void AController::endGatheringChanges(CGatheredChanges::Scope scope)
{
    if (m_gatheredChanges.end(scope))
        emitGatheredChanges();
}

void AController::emitGatheredChangesBefore(DataType dataType, CGatheredChanges::Notice notice)
{
    // A device property's notice is no change of an amplifier or a channel: the monitoring a
    // slice's rows set up goes out meanwhile, and the rows' own notices after it. An open's
    // amplifiers and channels come meanwhile too: none of them has a change held.
    if (!m_gatheredChanges.passes(dataType, notice))
        emitGatheredChanges();
}

void AController::emitGatheredChanges()
{
    // Taken out first: a receiver's own notices while these go out come after them.
    while (!m_gatheredChanges.isEmpty()) {
        for (CGatheredChanges::Batch &batch : m_gatheredChanges.take()) {
            if (!m_gui)
                return;
            if (batch.ids.size() == 1)
                emit m_gui->dataChanged(batch.type, batch.ids.first(), batch.changes, QVariant());
            else
                emit m_gui->dataChangedList(batch.type, batch.ids, batch.changes);
        }
    }
}

void AController::emitDataAboutToBeRemoved(DataType dataType, const QVariant &id, QVariant extra)
{
    emitGatheredChangesBefore(dataType, CGatheredChanges::N_Removal);
    // One copy of the id for every manager: whatever a manager's reaction does to the caller's
    // own, the next ones hear the same id, and no manager copies it again.
    const QVariant held = id;
    forEachDataManager([&](AControllerManager *m) { m->onDataAboutToBeRemoved(dataType, held, extra); });
    if (m_gui)
        emit m_gui->dataAboutToBeRemoved(dataType, held, extra);
}

void AController::emitDataRemoved(DataType dataType, const QVariant &id, QVariant extra)
{
    emitGatheredChangesBefore(dataType, CGatheredChanges::N_Removal);
    const QVariant held = id;
    forEachDataManager([&](AControllerManager *m) { m->onDataRemoved(dataType, held, extra); });
    if (m_gui)
        emit m_gui->dataRemoved(dataType, held, extra);
}

// --- hooks passed on ---

int AController::onInitController()
{
    const QString dataPath = CApplication::dataLocationPath();
    if (!dataPath.isEmpty() && !QDir().mkpath(dataPath))
        qWarning("AController::onInitController: cannot create the data folder %s",
                 qPrintable(dataPath));
    applyUserPreferencesAtStart();
    initFilterList();
    for (int slot = 0; slot < kCreatedSlotCount; ++slot) {
        if (m_managers[slot])
            m_managers[slot]->onInitController();
    }
    loadLastSessionInterfaces();
    return 0;
}

void AController::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                         ApplicationOnlineOperationMode newMode)
{
    emitGatheredChanges();
    if (m_gui)
        emit m_gui->appOnlineModeChanged(oldMode, newMode);
    forEachModeManager([&](AControllerManager *m) { m->onAppOnlineModeChanged(oldMode, newMode); });
}

void AController::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    emitGatheredChanges();
    if (m_gui)
        emit m_gui->appOpModeChanged(oldMode, newMode);
    forEachModeManager([&](AControllerManager *m) { m->onAppOpModeChanged(oldMode, newMode); });
}

void AController::onMainWindowShow()
{
    if (currentProject()) {
        DataModel::CProjectInfoRecord info;
        info.SetProjectState(DataModel::CProjectInfoRecord::PS_Idle);
        info.setProcessModifyProject(false);
        setRecord(info.uniqueId(), &info);

        DataModel::CGroupRecord root;
        root.setDisplayName(tr("Groups"));
        root.setProcessModifyProject(false);
        setRecord(QVariant::fromValue(currentProject()->dataSet().rootGroupTreeId()), &root);
    }
    // The hub reads its settings (perhaps asking for the schedule), stores them at once and
    // looks into the local firmware folder.
    if (m_webUpdateSettings) {
        m_webUpdateSettings->init();
        m_webUpdateSettings->saveSettings();
        m_webUpdateSettings->localFirmwareSearch();
        // The values the preferences took at start were the hub's before it read its settings.
        takeWebUpdatePreferences();
    }
    for (int slot = 0; slot < kCreatedSlotCount; ++slot) {
        if (m_managers[slot])
            m_managers[slot]->onMainWindowShow();
    }
    if (m_webUpdateSettings) {
        int major = 0;
        int minor = 0;
        int bugfix = 0;
        quorvel::RemLib::libVersion(major, minor, bugfix);
        m_webUpdateSettings->setRemLibCurrentVersion(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bugfix));
    }
    if (appOnlineMode == AOOM_Undefined)
        setAppOnlineMode(AOOM_Offline);
    if (appOpMode == AOM_Undefined)
        onRequestAppOpModeChange(AOM_Edit);
    // The first interface scan; with auto scanning the next ones follow on their own.
    if (m_remLib && m_remLib->isInterfaceAutoScanning())
        m_remLib->scanInterfaces();
}

void AController::initialCheckForUpdates()
{
    if (m_webUpdateSettings && m_webUpdateSettings->webSearchRequired())
        m_webUpdateSettings->webSearch(WebUpdate::WebSearchAtStart);
}

// --- system check ---

void AController::startSystemCheck(const QVariantList &channels, SystemCheckAction action)
{
    if (m_systemCheck) {
        qWarning("AController::startSystemCheck: a check is running; it is ended first");
        endSystemCheck();
    }
    if (!m_systemCheckFactory) {
        qWarning("AController::startSystemCheck: no system check is available");
        return;
    }
    std::unique_ptr<AControllerManager> check = m_systemCheckFactory(m_self, channels, action);
    m_systemCheck = check.release();
    if (auto *run = qobject_cast<CSystemCheckManager *>(m_systemCheck.data()))
        run->startSystemCheck(channels, action);
}

void AController::endSystemCheck()
{
    if (AControllerManager *check = m_systemCheck.data()) {
        m_systemCheck.clear();
        check->deleteLater();
    }
}

// --- power and driver ---

bool AController::blockAutoSleep()
{
    return m_powerMgmt && m_powerMgmt->blockAutoSleep();
}

bool AController::allowAutoSleep()
{
    return m_powerMgmt && m_powerMgmt->allowAutoSleep();
}

bool AController::isAutoSleepBlocked() const
{
    return quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked();
}

} // namespace P7742::Controller
