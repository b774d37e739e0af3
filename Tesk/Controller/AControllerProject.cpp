// Project-level operations of the controller: closing a project (reset), the views of an
// empty project, the remote library's signal set-up and the driver queries.
#include "Controller/AController.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::Controller {

using namespace P7742::DataModel;

namespace {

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
}

void AController::removeAll(DataGroup group, DataType type, const std::function<bool(const QVariant &)> &which)
{
    CProject *project = currentProject();
    QStringList ids;
    if (!project->dataSet().listValueRecordIds(group, ids))
        return;
    for (const QString &text : qAsConst(ids)) {
        const QVariant id = type == DT_DeviceChannel ? QVariant(text) : QVariant(text.toULongLong());
        if (which && !which(id))
            continue;
        emitDataAboutToBeRemoved(type, id);
        if (project->dataSet().removeRecord(group, id))
            emitDataRemoved(type, id);
    }
}

void AController::reset(int from, int to)
{
    Q_UNUSED(from)
    Q_UNUSED(to)
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    {
        ProjectStateScope closing(*this, CProjectInfoRecord::PS_Closing);
        if (m_systemCheck)
            endSystemCheck();
        removeAll(DG_RemoteItem, DT_RemoteItem, {});
        removeAll(DG_Snapshot, DT_Snapshot, {});
        removeAll(DG_View, DT_View, [this](const QVariant &id) {
            CViewPropertiesRecord view(VM_Type);
            view.setUniqueId(id);
            return getRecord(&view) && CViewPropertiesRecord::isUserView(view.viewType());
        });
        removeAll(DG_Picture, DT_Picture, {});
        // Devices the network does not show any more go with the project.
        removeAll(DG_Device, DT_Device, [this](const QVariant &id) {
            CDeviceRecord device(CDeviceRecord::M_Status);
            device.setUniqueId(id);
            return getRecord(&device) && !device.status().testFlag(DS_Found);
        });
        if (CProjectManager *projects = projectManager())
            projects->releaseProjectFile();
        if (project->reset() != DataModel::CProject::R_Ok)
            qCritical("AController::reset: the working project could not be renewed (%d)", project->lastError());
        project->dataSet().resetProjectInfo();
    }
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
    setProjectModified(false);
}

void AController::createUserViews()
{
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    CProjectDataSet &dataSet = project->dataSet();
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
        view.setHomeViewIndex(dataSet.nextHomeViewIndex(type));
        view.setNaviBarIndex(dataSet.nextNaviBarIndex());
        if (const quint64 id = dataSet.addViewProperties(&view))
            emitDataAdded(DT_View, id, int(type));
    }
    if (!dataSet.listUserViews(0).isEmpty())
        return;
    CRemoteViewPropertiesRecord first;
    first.setViewType(VT_RemoteView);
    first.setDisplayName(tr("View 1"));
    first.setInUse(true);
    first.setActive(true);
    first.setResolution(QSize(m_userPreferences->graphicsScreenSizeHor(), m_userPreferences->graphicsScreenSizeVer()));
    first.setHomeViewIndex(dataSet.nextHomeViewIndex(VT_RemoteView));
    first.setNaviBarIndex(dataSet.nextNaviBarIndex());
    if (const quint64 id = dataSet.addViewProperties(&first))
        emitDataAdded(DT_View, id, int(VT_RemoteView));
}

bool AController::devicePropertyEx(unsigned short deviceId, const QString &key, int &flags, int &address,
                                   QString &unit) const
{
    if (!m_remLib || currentProject() == nullptr)
        return false;
    quorvel::CoreLib::DataTypes::CDevicePropertyKey propertyKey;
    const QString name = propertyKey.fromString(key) ? propertyKey.propertyName() : key;
    return m_remLib->devicePropertyEx(deviceId, CRemLib::driverPropertyName(name), flags, address, unit);
}

bool AController::speakerSetupInfo(unsigned short id, quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo &info) const
{
    const auto *driver = m_remLib ? m_remLib->remoteDriver() : nullptr;
    return driver && driver->SpeakerSetupInfo(id, info);
}

} // namespace P7742::Controller
