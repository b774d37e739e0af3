// The snapshot manager: storing the system settings of the project's devices. Values the
// project holds as loaded are stored at once; the others are requested from the devices and
// stored as they answer. A repeating saving timer gives up properties that stay silent and
// asks the user what to do with an incomplete snapshot.
#include "Controller/CSnapshotManager.h"

#include "CDeviceProperty.h"
#include "Controller/ADevice.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/CRemoteManagerTables.h"
#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/snapshot.h"
#include "MessageBoxButtons.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace P7742::Controller {

using DataModel::CSnapshotEntryRecord;
using quorvel::Gui::CWaitCursor;
using SettingsButtons = GUI::CMessageBoxButtons;

namespace {

// The configuration properties of a system-settings snapshot, in the order they are listed.
const char *const kSystemSettingsNames[] = {
    "Config_DelayOn", "Display_LcdMode", "Settings_Buzzer", "Settings_LcdMode", "Settings_LockScreen",
    "Settings_MCLEnable", "Settings_MCLValue", "Settings_PwrOn", "Settings_TSMDetection", "Settings_LaserMode",
    "Tarvex_Enable", "Config_Filter1", "Config_Filter2", "Config_Filter3", "Config_FreqGenFreq",
    "Config_FreqGenLevel", "Config_FreqGenMode", "Config_LoImp", "Config_StavikCableCrossSection",
    "Config_StavikCableLength", "Config_StavikEnable", "Config_StavikSpeakerCount", "Config_Mute",
    "Config_PotiLevel", "Eq_Mode", "Eq_Fg", "Eq_Q", "Eq_Vdb", "Eq_Enable", "Config_EqsEnabled",
    "Config_Eq1Enable", "Config_Eq2Enable", "Eq_Order", "Eq_Fg2", "Eq_Order2", "Config_Eq1CurveSelect",
    "Config_Eq2CurveSelect", "Settings_InputMode", "Config_InputSource", "Config_InputEnable1",
    "Config_InputEnable2", "Config_InputEnable3", "Config_InputEnable4", "Config_InputEnable5",
    "Config_InputEnable6", "Config_InputEnable7", "Config_InputEnable8", "Input_Digital_Mode",
    "Settings_InputGainEnable", "Input_Analog_Gain", "Input_Digital_Gain", "Gpio_Mode", "Gpio_FunctionIn",
    "Gpio_FunctionOut", "En_Psp_Enabled", "En_Psp_NotchOut", "En_Psp_DetectionTime", "En_Psp_Fg",
    "En_Psp_FgFine", "En_Psp_Q", "En_Psp_Threshold", "Settings_PspInputMode", "Psp_Psp_Enabled",
    "Psp_Psp_NotchOut", "Psp_Psp_DetectionTime", "Psp_Psp_Fg", "Psp_Psp_FgFine", "Psp_Psp_Q",
    "Psp_Psp_Threshold", "InputMonitoring_Digital_Mode", "InputMonitoring_Digital_Enable",
    "InputMonitoring_Digital_NotchOut", "InputMonitoring_Digital_DetectionTime", "InputMonitoring_Digital_Freq",
    "InputMonitoring_Digital_Q", "InputMonitoring_Digital_Threshold", "InputMonitoring_Analog_Mode",
    "InputMonitoring_Analog_Enable", "InputMonitoring_Analog_NotchOut", "InputMonitoring_Analog_DetectionTime",
    "InputMonitoring_Analog_Freq", "InputMonitoring_Analog_Q", "InputMonitoring_Analog_Threshold",
    "En_En_Enabled", "En_En_DetectionTime", "En_PzMax", "En_PzMin", "En_PilotLevel", "En_UThreshold",
    "En_PzMaxLM", "En_PzMinLM", "En_PilotLevelLM", "En_UThresholdLM", "Settings_AutoStandbyMode",
    "Settings_AutoStandbyTime", "Settings_AutoStandbyThreshold", "Input_Digital_AutoStandbyEnable",
    "Input_Analog_AutoStandbyEnable", "Settings_InputFallbackMode", "Status_InputFallbackActive",
    "Settings_InputOverrideMode", "Status_InputOverrideActive", "Settings_InputOverrideThreshold",
    "Settings_InputOverrideHoldTime", "Settings_InputOverrideAttackTime", "Settings_InputOverrideReleaseTime",
    "ChStatus_MsDelay",
};
static_assert(sizeof(kSystemSettingsNames) / sizeof(kSystemSettingsNames[0]) == 107,
              "a system-settings snapshot covers 107 properties");

// A counter above this gives the key up.
constexpr int kSystemTimeoutRuns = 3;
// The snapshot's entries changed.
constexpr quint64 kSnapshotEntriesChanged = 0x4;

CSnapshotManager::CDeviceProperty systemProperty(const CSnapshotManager::CDevicePropertyKey &key)
{
    CSnapshotManager::CDeviceProperty property;
    property.setDeviceId(key.deviceId());
    property.setDeviceChannel(key.channelNumber());
    property.setPropertyName(key.propertyName(), QString());
    property.setRecord(key.recordNumber());
    return property;
}

} // namespace

QStringList CSnapshotManager::propertiesForMonitoring()
{
    QStringList names;
    names.reserve(int(std::size(kSystemSettingsNames)));
    for (const char *name : kSystemSettingsNames)
        names << QLatin1String(name);
    return names;
}

bool CSnapshotManager::isSavingTimerActive() const
{
    return m_savingTimer && m_savingTimer->isActive();
}

bool CSnapshotManager::fillSystemSettingsSnapshot(quint64 snapshotId)
{
    if (snapshotId == 0)
        return false;
    const CWaitCursor busy;
    m_snapshotId = snapshotId;
    clearMemberData();
    initProgressDialog();

    QList<CKey> devices;
    QStringList ids;
    controller()->listValueRecordIdentifiers(DG_Device, ids);
    for (const QString &id : qAsConst(ids)) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
        device.setUniqueId(id.toUInt());
        if (controller()->getRecord(&device) && device.isInProject())
            devices << quorvel::CoreLib::DataTypes::CDeviceKey(quint16(id.toUInt()));
    }
    if (devices.isEmpty()) {
        if (CProgressHandler *progress = controller()->progressHandler())
            progress->progressFinish(true);
        if (AGuiInterface *gui = controller()->gui()) {
            AGuiInterface::StandardButtons buttons(SettingsButtons::Ok);
            emit gui->displayMessage(tr("No device available for saving."), tr("Error saving file."), buttons,
                                     AGuiInterface::MT_Information);
        }
        return false;
    }
    // A re-store replaces the old values only now that there is something to store.
    if (!removeOldEntries(snapshotId)) {
        if (CProgressHandler *progress = controller()->progressHandler())
            progress->progressFinish(true);
        return false;
    }
    const int aborts = m_abortCount;
    CreatePropertiesList(devices);
    // Cancelled while preparing: the snapshot is gone, and the caller hears so.
    if (aborts != m_abortCount)
        return false;
    restartTimer();
    updateGuiProgress();
    return true;
}

bool CSnapshotManager::processEventsUnlessAborted()
{
    const int aborts = m_abortCount;
    QCoreApplication::processEvents();
    return aborts == m_abortCount;
}

void CSnapshotManager::CreatePropertiesList(const QList<CKey> &devices)
{
    CRemLib *remLib = controller()->remLib();
    CProgressHandler *progress = controller()->progressHandler();
    auto setProgress = [progress](int value) {
        if (progress)
            progress->updateCurrentValue(value);
    };
    const QStringList names = propertiesForMonitoring();
    QList<CDeviceProperty> properties;
    for (int i = 0; i < devices.size(); ++i) {
        if (remLib)
            remLib->createDevicePropertiesList(names, devices.at(i).deviceId(), properties);
        setProgress(4 * i / devices.size());
        // An abort meanwhile ends the preparation here: nothing was requested yet.
        if (i % 5 == 0 && !processEventsUnlessAborted())
            return;
    }
    RemoveMultiWayProperties(properties);
    RemoveUnsupportedProperties(properties);
    // Requests mixed over devices and names rather than device by device.
    std::shuffle(properties.begin(), properties.end(), m_random);

    const int total = properties.size();
    QList<CDevicePropertyKey> toRequest;
    for (const CDeviceProperty &property : qAsConst(properties)) {
        const CDevicePropertyKey key = property.key();
        DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Value
                                                | DataModel::CDevicePropertyRecord::M_Flags);
        stored.setUniqueId(key.toString());
        if (controller()->getRecord(&stored) && stored.isLoaded())
            addSystemEntry(key, stored.value());
        else
            toRequest << key;
        ++m_propertyCount;
        setProgress(5 * m_propertyCount / total + 5);
        if (m_propertyCount % 500 == 0 && !processEventsUnlessAborted())
            return;
    }
    properties.clear();

    if (progress)
        progress->updateStatusText(tr("Requesting device data..."));
    for (int j = 0; j < toRequest.size(); ++j) {
        const CDevicePropertyKey &key = toRequest.at(j);
        if (startMonitoring(key))
            m_pendingProperties.insert(key, 0);
        setProgress(35 * (j + 1) / total + 10);
        // The abort released everything requested so far; nothing more is asked.
        if (j % 2 == 1 && !processEventsUnlessAborted())
            return;
    }
    m_listComplete = true;
}

void CSnapshotManager::RemoveMultiWayProperties(QList<CDeviceProperty> &properties) const
{
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [this](const CDeviceProperty &property) {
                                        if (property.deviceChannel() <= 0)
                                            return false;
                                        DataModel::CDeviceChannelRecord channel(
                                            DataModel::CDeviceChannelRecord::M_Flags);
                                        channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(
                                            property.deviceId(), property.deviceChannel()));
                                        return controller()->getRecord(&channel) && channel.isMultiWay()
                                            && !channel.isFirstChMultiWay();
                                    }),
                     properties.end());
}

void CSnapshotManager::RemoveUnsupportedProperties(QList<CDeviceProperty> &properties) const
{
    const CDeviceManager *devices = controller()->deviceManager();
    if (!devices)
        return;
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [devices](const CDeviceProperty &property) {
                                        const ADevice *device = devices->deviceAt(property.deviceId());
                                        return device && !device->isDevicePropertySupported(property.key());
                                    }),
                     properties.end());
}

bool CSnapshotManager::startMonitoring(const CDevicePropertyKey &key)
{
    const CWaitCursor busy;
    CRemLib *remLib = controller()->remLib();
    if (!remLib)
        return false;
    const CDeviceProperty property = systemProperty(key);
    if (!remLib->monitorDeviceProperty(true, property))
        return false;
    return remLib->setDevicePropertyPolling(quorvel::RemLib::ARemoteModule::PM_Once, property);
}

bool CSnapshotManager::stopMonitoring(const CDevicePropertyKey &key)
{
    const CWaitCursor busy;
    CRemLib *remLib = controller()->remLib();
    return remLib && remLib->monitorDeviceProperty(false, systemProperty(key));
}

void CSnapshotManager::addSystemEntry(const CDevicePropertyKey &key, const QVariant &value)
{
    CSnapshotEntryRecord entry;
    entry.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
    entry.setTargetKey(key);
    entry.setSnapshotUniqueId(m_snapshotId);
    entry.setValue(value);
    // A refusal (the snapshot is gone) drops the value.
    addSnapshotEntry(entry, false);
}

void CSnapshotManager::devicePropertyChanged(const CDeviceProperty &property)
{
    if (m_pendingProperties.isEmpty())
        return;
    if (!property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue))
        return;
    const CDevicePropertyKey key = property.key();
    if (m_pendingProperties.contains(key)) {
        addSystemEntry(key, property.value());
        if (stopMonitoring(key))
            m_pendingProperties.remove(key);
        restartTimer();
        updateGuiProgress();
    }
    if (m_listComplete && m_pendingProperties.isEmpty())
        onSavingTimer();
}

void CSnapshotManager::restartTimer()
{
    if (m_savingTimer) {
        m_savingTimer->start();
        return;
    }
    if (!m_listComplete)
        return;
    m_savingTimer = new QTimer(this);
    connect(m_savingTimer, &QTimer::timeout, this, &CSnapshotManager::onSavingTimer);
    const RemoteTables::Timing &t = RemoteTables::timing();
    m_savingTimer->start(t.scaled(t.savingTimerMs));
}

void CSnapshotManager::dropSavingTimer()
{
    // The timer may be the one whose timeout runs now: it goes once that returned.
    if (QTimer *timer = m_savingTimer.data()) {
        timer->stop();
        timer->deleteLater();
        m_savingTimer = nullptr;
    }
}

void CSnapshotManager::updateGuiProgress()
{
    if (!m_progressTime.isValid())
        m_progressTime.start();
    const RemoteTables::Timing &t = RemoteTables::timing();
    // A throttle of 0 refreshes at every call.
    const bool throttled = t.progressThrottleMs > 0 && m_progressTime.elapsed() <= t.scaled(t.progressThrottleMs);
    if (!m_listComplete || throttled || m_propertyCount <= 0)
        return;
    if (CProgressHandler *progress = controller()->progressHandler()) {
        const QString text = tr("Reading device data...");
        const int value = (m_propertyCount - m_pendingProperties.size()) * 53 / m_propertyCount + 46;
        CProgressInformation shown;
        progress->progressInformation(shown);
        // One redraw with the new text and its value, never the new text with the old value.
        if (shown.statusText() != text) {
            progress->setCurrentValue(value);
            progress->updateStatusText(text);
        } else {
            progress->updateCurrentValue(value);
        }
    }
    m_progressTime.restart();
}

bool CSnapshotManager::raisePropertyTimeoutCounter(const CDevicePropertyKey &key)
{
    const auto found = m_pendingProperties.find(key);
    if (found == m_pendingProperties.end()) {
        m_pendingProperties.insert(key, 1);
        return true;
    }
    if (*found > kSystemTimeoutRuns)
        return false;
    ++*found;
    return true;
}

bool CSnapshotManager::loadingProgress()
{
    static bool isRunning = false;
    if (isRunning) {
        qWarning("%s called twice!", "loadingProgress");
        return false;
    }
    isRunning = true;
    {
        const CWaitCursor busy;
        for (const CDevicePropertyKey &key : m_pendingProperties.keys()) {
            if (!raisePropertyTimeoutCounter(key)) {
                m_timedOutProperties << key;
                if (stopMonitoring(key))
                    m_pendingProperties.remove(key);
            }
            updateGuiProgress();
        }
    }
    isRunning = false;
    return m_pendingProperties.isEmpty();
}

void CSnapshotManager::onSavingTimer()
{
    const CWaitCursor busy;
    if (!loadingProgress())
        return;
    dropSavingTimer();
    controller()->emitDataChanged(DT_Snapshot, QVariant::fromValue(m_snapshotId), kSnapshotEntriesChanged, QVariant());
    CProgressHandler *progress = controller()->progressHandler();
    if (m_timedOutProperties.isEmpty()) {
        if (progress)
            progress->showAcceptStep(tr("Completed successfully."));
        return;
    }
    if (progress) {
        progress->setCurrentValue(100);
        progress->progressUpdate();
        progress->progressFinish(true);
    }
    AGuiInterface::StandardButtons buttons(SettingsButtons::Save | SettingsButtons::Retry | SettingsButtons::Cancel);
    QList<CKey> keys;
    for (const CDevicePropertyKey &key : qAsConst(m_timedOutProperties))
        keys << key;
    if (AGuiInterface *gui = controller()->gui())
        gui->emitDisplayPropertiesTable(
            tr("At least one device property was not responding.\nSaved data might be incomplete.\n\nChoose 'Save' "
               "to store anyhow, 'Retry' for reading the missing properties again or 'Cancel' to erase your "
               "snapshot."),
            tr("Error saving file."), buttons, AGuiInterface::MT_Information, keys);
    else
        buttons = SettingsButtons::NoButton;
    if (buttons.testFlag(SettingsButtons::Save)) {
        clearMemberData();
    } else if (buttons.testFlag(SettingsButtons::Cancel)) {
        removeSnapshot(m_snapshotId);
        clearMemberData();
    } else if (buttons.testFlag(SettingsButtons::Retry)) {
        for (const CDevicePropertyKey &key : qAsConst(m_timedOutProperties))
            if (startMonitoring(key))
                m_pendingProperties.insert(key, 0);
        m_timedOutProperties.clear();
        initProgressDialog();
        restartTimer();
        updateGuiProgress();
    }
}

void CSnapshotManager::initProgressDialog()
{
    CProgressHandler *progress = controller()->progressHandler();
    if (!progress || progress->progressState() == CProgressHandler::PS_Running)
        return;
    progress->setTitle(tr("Store system settings..."));
    progress->setStatusText(tr("Preparing device data..."));
    progress->preparePercentDialog(BS_Enabled, BS_Hidden);
    progress->progressStart();
    connect(progress, &CProgressHandler::progressAborted, this, &CSnapshotManager::onAbortSavingSystemSettings,
            Qt::UniqueConnection);
    connect(progress, &CProgressHandler::progressAccepted, this, &CSnapshotManager::onAcceptSavingSystemSettings,
            Qt::UniqueConnection);
}

void CSnapshotManager::onAbortSavingSystemSettings()
{
    const CWaitCursor busy;
    ++m_abortCount;
    dropSavingTimer();
    for (const CDevicePropertyKey &key : m_pendingProperties.keys())
        stopMonitoring(key);
    m_pendingProperties.clear();
    m_timedOutProperties.clear();
    m_propertyCount = 0;
    m_listComplete = false;
    removeSnapshot(m_snapshotId);
    if (CProgressHandler *progress = controller()->progressHandler())
        progress->progressFinish(true);
}

void CSnapshotManager::onAcceptSavingSystemSettings()
{
    if (CProgressHandler *progress = controller()->progressHandler())
        progress->progressFinish(true);
    clearMemberData();
}

void CSnapshotManager::clearMemberData()
{
    m_pendingProperties.clear();
    m_timedOutProperties.clear();
    m_propertyCount = 0;
    m_listComplete = false;
    dropSavingTimer();
}

} // namespace P7742::Controller
