// The controller's operation and online modes: the checks of a mode request, the nesting of
// monitoring off, the delayed change, and opening and closing the interfaces with Online.
#include "Controller/AController.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"

namespace P7742::Controller {

using Buttons = GUI::CMessageBoxButtons;

namespace {

bool isShowMode(int mode)
{
    return mode == AOM_Show || mode == AOM_ShowNLock;
}

} // namespace

unsigned int AController::askUser(const QString &text, const QString &title, unsigned int buttons, int type)
{
    Buttons::StandardButtons answer(buttons);
    if (!m_gui)
        return Buttons::NoButton;
    emit m_gui->displayMessage(text, title, answer, AGuiInterface::MessageType(type));
    return answer;
}

void AController::onRequestAppOpModeChange(ApplicationOperationMode newMode)
{
    if (newMode < AOM_MonitoringOff || newMode > AOM_ShowNLock) {
        qWarning("AController::onRequestAppOpModeChange: no operation mode %d", int(newMode));
        return;
    }
    // Monitoring off nests: every request for it counts, and each request for another mode
    // gives one back; the mode is left when none is held any more.
    if (newMode == AOM_MonitoringOff) {
        ++m_monitoringOffCount;
        if (appOpMode != AOM_MonitoringOff)
            setAppOpMode(AOM_MonitoringOff);
        return;
    }
    if (m_monitoringOffCount > 0 && --m_monitoringOffCount > 0)
        return;
    if (newMode == appOpMode)
        return;
    // A device list under way ends in the mode it found (and restores): it ends first.
    finishDeviceWork();
    if (!checkOpModeRequest(newMode))
        return;
    setAppOpMode(newMode);
    if (isShowMode(newMode) && appOnlineMode != AOOM_Online)
        m_showOnlineTimer.start();
}

bool AController::checkOpModeRequest(ApplicationOperationMode newMode)
{
    if (!isShowMode(newMode))
        return !isPasswordProtectionActive(true, QVariant());
    if (isShowMode(appOpMode))
        return true;
    const QList<quint64> conflicted = listConflictedRemoteItems();
    if (!conflicted.isEmpty()) {
        if (m_gui)
            emit m_gui->displayRemoteItemConflict(conflicted);
        return false;
    }
    if (isProjectModified()) {
        const unsigned int answer = askUser(
            tr("Changing to %1 mode is only possible when the project is saved.\n\nChoose Save to save "
               "your project or Abort to\nreturn to %2 mode.")
                .arg(P7742Text::operationModeName(newMode), P7742Text::operationModeName(appOpMode)),
            tr("Warning"), Buttons::Save | Buttons::Abort, AGuiInterface::MT_Warning);
        if (answer != Buttons::Save)
            return false;
        CProjectManager *projects = projectManager();
        if (!projects || projects->saveProject(projects->currentFileName()) != 0)
            return false;
    }
    if (appOnlineMode != AOOM_Online) {
        const unsigned int answer =
            askUser(tr("Changing to %1 mode will activate %2 mode.")
                        .arg(P7742Text::operationModeName(newMode), P7742Text::online()),
                    tr("Warning"), Buttons::Ok | Buttons::Abort, AGuiInterface::MT_Question);
        if (answer != Buttons::Ok)
            return false;
    }
    return true;
}

void AController::setAppOpMode(ApplicationOperationMode newMode)
{
    const ApplicationOperationMode oldMode = appOpMode;
    if (isShowMode(newMode) && !isShowMode(oldMode))
        m_passwordUnlocked = false;
    appOpMode = newMode;
    announcePasswordState();
    onAppOpModeChanged(oldMode, newMode);
}

void AController::setAppOnlineMode(ApplicationOnlineOperationMode newMode)
{
    const ApplicationOnlineOperationMode oldMode = appOnlineMode;
    appOnlineMode = newMode;
    // Online holds one sleep block of its own beside those of updates: a computer that sleeps
    // on idle in the middle of a show would drop every amplifier. Quitting releases it with
    // the power-management object; a process that ends closes the inhibitor by itself.
    if (newMode == AOOM_Online && !m_onlineSleepBlock) {
        m_onlineSleepBlock = true;
        blockAutoSleep();
    } else if (newMode != AOOM_Online && m_onlineSleepBlock) {
        m_onlineSleepBlock = false;
        allowAutoSleep();
    }
    onAppOnlineModeChanged(oldMode, newMode);
}

void AController::onRequestAppOnlineModeChange(ApplicationOnlineOperationMode newMode)
{
    if (newMode != AOOM_Online && newMode != AOOM_Offline) {
        qWarning("AController::onRequestAppOnlineModeChange: no online mode %d", int(newMode));
        return;
    }
    // The reports that still wait (of a listing, of the last Offline), a device list under
    // way and the closes of an Offline under way are taken in first: the records are as the
    // devices were left, and the mode is the one they end in, before any interface opens or
    // closes.
    finishDeviceWork();
    finishPendingOffline();
    if (newMode == appOnlineMode)
        return;
    if (newMode == AOOM_Offline) {
        m_showOnlineTimer.stop();
        // The interfaces close a few devices at a time from the device work, each device's
        // source change reaching its record in its step; the mode follows the last close.
        m_deviceWork.begin([this] { closeOpenInterfaces(); });
        return;
    }
    if (checkForValidInterface() != 0 && !(m_gui && m_gui->showIntefaceScanDialog(true))) {
        if (appOnlineMode == AOOM_Undefined)
            setAppOnlineMode(AOOM_Offline);
        onRequestAppOpModeChange(AOM_Edit);
        return;
    }
    // Every device gets its initialisation again once online.
    CDeviceManager *devices = deviceManager();
    if (devices)
        devices->resetDeviceInitFlag(0);
    if (!openMarkedInterfaces()) {
        if (appOnlineMode == AOOM_Undefined)
            setAppOnlineMode(AOOM_Offline);
        return;
    }
    setAppOnlineMode(AOOM_Online);
    if (m_remLib) {
        m_remLib->setDeviceScanInterval(kOnlineDeviceScanIntervalS);
        m_remLib->setDeviceAutoScanning(true);
    }
    if (devices)
        devices->sendDeviceInitIfNotDone(0);
}

void AController::finishOffline()
{
    m_offlinePending = false;
    m_closingInterfaces.clear();
    setAppOnlineMode(AOOM_Offline);
    // Devices outside the project that are not files go at the next sweep.
    if (CDeviceManager *devices = deviceManager())
        devices->startDeviceTimeoutRemovalTimer();
}

void AController::onConfigDelayedAppOpModeChange(int delayMs, int mode)
{
    if (delayMs < 0 || mode < 0 || mode > AOM_ShowNLock)
        return;
    m_delayedModeChangeDelay = delayMs;
    m_delayedModeChangeMode = mode;
}

void AController::onConfigDelayedAppOpModeChangeTrigger()
{
    const int delay = std::exchange(m_delayedModeChangeDelay, -1);
    if (delay == 0) {
        const int mode = std::exchange(m_delayedModeChangeMode, -1);
        if (mode >= 0 && mode <= AOM_ShowNLock)
            onRequestAppOpModeChange(ApplicationOperationMode(mode));
    } else if (delay > 0) {
        QTimer::singleShot(delay, this, &AController::onConfigDelayedAppOpModeChangeSlot);
    }
}

void AController::onConfigDelayedAppOpModeChangeSlot()
{
    const int mode = std::exchange(m_delayedModeChangeMode, -1);
    if (mode >= 0 && mode <= AOM_ShowNLock)
        onRequestAppOpModeChange(ApplicationOperationMode(mode));
}

} // namespace P7742::Controller
