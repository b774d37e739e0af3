// What the user may do: the access level, the project password, the views each operation
// mode blocks, write access and the conflicted remote-control items.
#include "Controller/AController.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "CRemoteDriver.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/remoteControl.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"

#include <utility>

namespace P7742::Controller {

using namespace P7742::DataModel;

AController::EAccessLevel AController::accessLevelSelected() const
{
    const EAccessLevel level = m_userPreferences->accessLevelSelected();
    return int(level) > int(accessLevelMax()) ? accessLevelMax() : level;
}

void AController::setAccessLevelSelected(EAccessLevel level)
{
    if (int(level) > int(accessLevelMax()))
        level = accessLevelMax();
    if (level == m_userPreferences->accessLevelSelected())
        return;
    if (isPasswordProtectionActive(true, QVariant())) {
        qWarning("AController::setAccessLevelSelected: refused while the project password protection is active");
        // The user asked for the change: the screen says why nothing happened.
        if (m_gui) {
            GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
            emit m_gui->displayMessage(tr("The access level was not changed: the project's password protection is "
                                          "active.\n\nEnter the project's password to change the access level."),
                                       tr("Warning"), buttons, AGuiInterface::MT_Warning);
        }
        return;
    }
    m_userPreferences->setAccessLevelSelected(level);
    qInfo("Access level changed to %d", int(level));
    if (m_remLib)
        m_remLib->setDeviceAccessLevel(level);
    refreshPropertyControlTypes();
    if (m_gui)
        emit m_gui->accessServiceMode(level == EAccessLevel::Service || level == EAccessLevel::Developer);
    enableDeveloperView(level == EAccessLevel::Developer);
}

void AController::refreshPropertyControlTypes()
{
    CProject *project = currentProject();
    const auto *driver = m_remLib ? m_remLib->remoteDriver() : nullptr;
    QStringList ids;
    if (project == nullptr || driver == nullptr || !project->dataSet().listAmplifierPropertyIds(ids, true))
        return;
    for (const QString &id : qAsConst(ids)) {
        CDevicePropertyRecord property(CDevicePropertyRecord::M_ControlType);
        property.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(id));
        if (!getRecord(&property))
            continue;
        const auto &key = property.constKey();
        const quint16 device = key.deviceId();
        if (!m_remLib->containsDevice(device))
            continue;
        quorvel::RemLib::SpeakerId speaker = m_remLib->speakerId(device, key.channelNumber());
        if (speaker == 0)
            speaker = 1;
        bool changeable = false;
        const auto type = driver->determineSimpleControlType(m_remLib->deviceGUID(device), speaker,
                                                             key.propertyName(), changeable);
        if (type == property.controlType())
            continue;
        CDevicePropertyRecord change;
        change.setKey(key);
        change.setControlType(type);
        change.setProcessModifyProject(false);
        setRecord(id, &change);
    }
}

bool AController::isPasswordProtectionActive(bool ask, const QVariant &viewId)
{
    if (m_passwordUnlocked)
        return false;
    CProjectInfoRecord info(CProjectInfoRecord::M_PasswordActive);
    if (!getRecord(&info))
        return true;
    if (!info.passwordActive())
        return false;
    if (!viewId.isNull()) {
        if (viewId.toULongLong() == VT_HomeView)
            return false;
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(viewId.toULongLong());
        if (!getRecord(&view) || !view.isProtected())
            return false;
    }
    if (!ask)
        return true;
    if (m_gui)
        emit m_gui->displayPasswordRequest();
    return isPasswordProtectionActive(false, viewId);
}

bool AController::unlockPassword(const QString &password)
{
    if (m_otherPassword) {
        ++m_passwordChecks;
        if (!m_otherPassword(password))
            return false;
        m_otherPasswordMatched = password;
        return true;
    }
    CProjectInfoRecord info(CProjectInfoRecord::M_PasswordActive);
    if (!getRecord(&info) || !info.passwordActive())
        return false;
    ++m_passwordChecks;
    m_passwordUnlocked = currentProject()->dataSet().checkPassword(password);
    m_announcedPasswordState = 2 + int(m_passwordUnlocked);
    if (m_gui)
        emit m_gui->passwordStateChanged(true, m_passwordUnlocked);
    return m_passwordUnlocked;
}

void AController::announcePasswordState()
{
    CProjectInfoRecord info(CProjectInfoRecord::M_PasswordActive);
    const bool active = getRecord(&info) && info.passwordActive();
    const bool unlocked = active && m_passwordUnlocked;
    const int state = int(active) * 2 + int(unlocked);
    if (state == m_announcedPasswordState)
        return;
    m_announcedPasswordState = state;
    if (m_gui)
        emit m_gui->passwordStateChanged(active, unlocked);
}

QString AController::askPasswordOf(const std::function<bool(const QString &)> &matches)
{
    if (!m_gui || !matches)
        return QString();
    m_otherPassword = matches;
    m_otherPasswordMatched.clear();
    emit m_gui->displayPasswordRequest();
    m_otherPassword = nullptr;
    return std::exchange(m_otherPasswordMatched, QString());
}

bool AController::checkProjectPassword(const QString &password)
{
    CProjectInfoRecord info(CProjectInfoRecord::M_PasswordActive);
    CProject *project = currentProject();
    return project && getRecord(&info) && info.passwordActive() && project->dataSet().checkPassword(password);
}

// Rows: view type; columns: the operation modes 1 to 4.
bool AController::isViewTypeBlocked(int viewType, bool inUse)
{
    const int mode = appOpMode;
    const bool unset = mode <= AOM_MonitoringOff;
    switch (viewType) {
    case VT_HomeView:
    case 999:
        return false;
    case VT_DeviceManagerView:
    case VT_GroupManagerView:
        return mode == AOM_Show || mode == AOM_ShowNLock;
    case VT_ServiceView:
        return unset || mode != AOM_Edit;
    case VT_SnapshotView:
    case VT_TarvexView:
    case VT_SystemCheckView:
        return unset || mode != AOM_Rehearse;
    case VT_RemoteView:
    case VT_LargeEqView:
        return (mode == AOM_Show || mode == AOM_ShowNLock) && !inUse;
    default:
        return true;
    }
}

bool AController::isViewBlockedByApplicationOperationMode(quint64 viewId) const
{
    CViewPropertiesRecord view(VM_Type | VM_Status);
    view.setUniqueId(viewId);
    if (!getRecord(&view))
        return true;
    return isViewTypeBlocked(view.viewType(), view.isInUse());
}

bool AController::checkUserWriteAccess(const QVariant &viewId)
{
    if (isPasswordProtectionActive(true, viewId))
        return false;
    if (viewId.isNull())
        return appOpMode != AOM_Show && appOpMode != AOM_ShowNLock;
    return !isViewBlockedByApplicationOperationMode(viewId.toULongLong());
}

QList<quint64> AController::listConflictedRemoteItems() const
{
    QList<quint64> conflicted;
    CProject *project = currentProject();
    QList<quint64> views;
    if (!project || !project->dataSet().listValueRecordIds(DG_View, views))
        return conflicted;
    for (quint64 viewId : qAsConst(views)) {
        CViewPropertiesRecord view(VM_Type);
        view.setUniqueId(viewId);
        if (!getRecord(&view) || view.viewType() != VT_RemoteView)
            continue;
        for (quint64 itemId : project->dataSet().listRemoteItemIds(viewId)) {
            CRemoteControlRecord item(VM_Flags);
            item.setUniqueId(itemId);
            if (getRecord(&item) && item.isConflicted())
                conflicted.append(itemId);
        }
    }
    return conflicted;
}

} // namespace P7742::Controller
