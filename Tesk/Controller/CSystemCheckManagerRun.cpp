// CSystemCheckManager: the run itself, from building it over the reports and the start watch
// to the summary, the restore and the close.

#include "Controller/CSystemCheckManager.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CSystemCheckManagerRules.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"

#include "CDeviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QTimer>

namespace P7742::Controller {

using DataModel::CDeviceRecord;
using SystemCheckRules::rulesOf;

namespace {
QByteArray systemCheckKeyText(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key)
{
    return QStringLiteral("%1/%2").arg(key.deviceId()).arg(key.channelNumber()).toLatin1();
}
} // namespace

void CSystemCheckManager::startSystemCheck(QList<QVariant> ids, SystemCheckAction action)
{
    if (action == SCA_None || ids.isEmpty())
        return;
    resetDeviceList();
    for (const QVariant &id : ids) {
        CDeviceChannelKey key;
        key.fromString(id.toString());
        addChannel(key);
    }
    m_action = action;
    m_lastPercent = 0;
    startProgressDialog();
    int counted = 0;
    for (const CDeviceChannelKey &key : channelKeys()) {
        CDeviceRecord device(CDeviceRecord::M_Status);
        device.setDeviceId(key.deviceId());
        if (controller()->getRecord(&device) && (!device.isConnected() || device.isTimeout()))
            channelData(key)->setState(-3);
        verifySupported(key);
        if (isFirstChannel(key)) {
            if (m_action == SCA_SystemCheck)
                verifyCalibrationAllWays(key);
            startChannelMonitoring(key);
            if (!inSkippedState(key))
                ++counted;
        } else if (m_action == SCA_ArrayVerification) {
            qWarning("%s 2-Way setup: setting CalibMode of [%s] to 0.", "startSystemCheck",
                     systemCheckKeyText(key).constData());
            if (CSystemCheckChannelData *data = channelData(key))
                data->setCalibMode(0);
        }
    }
    if (counted > 0) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CSystemCheckManager::onTimerTimeout);
        m_timer->setSingleShot(true);
        m_timer->start(CSystemCheckTiming::current().startWatchMs);
    } else {
        systemCheckFinished();
    }
}

bool CSystemCheckManager::startIfAllChannelsReady()
{
    if (m_action == SCA_None)
        return false;
    const QList<CDeviceChannelKey> keys = channelKeys();
    for (const CDeviceChannelKey &key : keys) {
        if (inSkippedState(key))
            continue;
        if (!channelReady(key) || inProgressState(key) || inErrorState(key))
            return false;
    }
    const char *start = rulesOf(m_action).startProperty;
    if (m_action == SCA_ArrayVerification || !start)
        return true;
    for (const CDeviceChannelKey &key : keys) {
        if (!isFirstChannel(key) || inSkippedState(key))
            continue;
        qWarning("%s setting %s to 1 on %s ...", "startIfAllChannelsReady", start, systemCheckKeyText(key).constData());
        writeProperty(key.deviceId(), key.channelNumber(), start, 1);
    }
    return true;
}

void CSystemCheckManager::devicePropertyChanged(const CDeviceProperty &property)
{
    if (!property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue) || m_action == SCA_None)
        return;
    if (!deviceData(CDeviceChannelKey(property.deviceId(), 1)))
        return;
    const int v = property.value().toInt();
    if (isDeviceReport(property))
        handleDeviceProperty(property, v);
    else
        handleChannelProperty(property, v);
}

bool CSystemCheckManager::isDeviceReport(const CDeviceProperty &property)
{
    return property.deviceChannel() < 1;
}

void CSystemCheckManager::handleDeviceProperty(const CDeviceProperty &property, int v)
{
    CSystemCheckDeviceData *device = deviceData(CDeviceChannelKey(property.deviceId(), 1));
    const QString name = property.uniquePropertyName();
    if (name == QLatin1String("Settings_PwrOn")) {
        if (v != 1)
            writeProperty(property.deviceId(), 0, "Settings_PwrOn", 1);
    } else if (name == QLatin1String("Status_PwrOk")) {
        qWarning("%s device[%d] ** PwrOk ** is now %d (was %d).", "devicePropertyChanged", int(property.deviceId()), v,
                 device->powerStatus());
        if (device->oldPowerStatus() < 0)
            device->setOldPowerStatus(v);
        device->setPowerStatus(v);
        if (v == 1)
            startIfAllChannelsReady();
        else
            writeProperty(property.deviceId(), 0, "Settings_PwrOn", 1);
    }
}

void CSystemCheckManager::handleChannelProperty(const CDeviceProperty &property, int v)
{
    const CDeviceChannelKey key(property.deviceId(), property.deviceChannel());
    CSystemCheckChannelData *data = channelData(key);
    if (!data || inSkippedState(key))
        return;
    const SystemCheckRules::Rules &rules = rulesOf(m_action);
    const QString name = property.uniquePropertyName();
    if (rules.startProperty && name == QLatin1String(rules.startProperty)) {
        if (v == 0) {
            const int was = data->running();
            data->setRunning(0);
            if (was == -1)
                startIfAllChannelsReady();
        } else if (data->running() == -1) {
            // The routine was already running when the run started.
            data->setState(defaultErrorState());
            stopSystemCheck(key, true);
        } else {
            data->setRunning(1);
        }
    } else if (rules.stateProperty && name == QLatin1String(rules.stateProperty)) {
        const int old = data->state();
        data->setState(v);
        if (v == 0) {
            if (isErrorState(old))
                startIfAllChannelsReady();
        } else if (old == -1) {
            data->setState(0); // a value left from before the run
        } else {
            showProgress(stateTotalPercent());
        }
    } else if (name == QLatin1String("En_En_ModeAV") && m_action != SCA_ArrayVerification) {
        data->setCalibMode(v);
        if (v == 0)
            startIfAllChannelsReady();
        else
            writeProperty(key.deviceId(), key.channelNumber(), "En_En_ModeAV", 0);
    } else if (name == QLatin1String("Config_Mute")) {
        qWarning("%s chan[%s] Mute now %d (was %d).", "devicePropertyChanged", systemCheckKeyText(key).constData(), v,
                 data->muteStatus());
        if (data->oldMuteStatus() < 0)
            data->setOldMuteStatus(v);
        data->setMuteStatus(v);
        if (v == 0)
            startIfAllChannelsReady();
        else
            writeProperty(key.deviceId(), key.channelNumber(), "Config_Mute", 0);
    }
}

void CSystemCheckManager::showProgress(int percent)
{
    if (percent <= m_lastPercent)
        return;
    CProgressHandler *progress = controller()->progressHandler();
    if (progress && m_lastPercent == 0) {
        progress->setStatusText(m_action == SCA_SystemCheck ? tr("Running system check ...") : tr("Calibrating ..."));
        progress->setAbortButtonState(BS_Enabled);
    }
    if (progress) {
        progress->setCurrentValue(percent);
        progress->progressUpdate();
    }
    m_lastPercent = percent;
    if (percent > 99)
        systemCheckFinished();
}

void CSystemCheckManager::onTimerTimeout()
{
    if (m_lastPercent == 0) {
        QString text = tr("Waiting ...");
        for (const CDeviceChannelKey &key : channelKeys()) {
            if (inSkippedState(key) || (channelReady(key) && !inProgressState(key) && !inErrorState(key)))
                continue;
            // What the device still lacks goes to the log and, under the dialog's own words, on screen.
            const QString reason = notReadyReason(key);
            qWarning("%s channel %s is not ready: %s.", "onTimerTimeout", systemCheckKeyText(key).constData(),
                     qPrintable(reason));
            CDeviceRecord device(CDeviceRecord::M_RemId);
            device.setDeviceId(key.deviceId());
            if (controller()->getRecord(&device)) {
                const char *kind = rulesOf(m_action).runKind;
                text += tr("\n\nAt least one selected device (ID %1) is not ready for %2.\n")
                            .arg(device.remId().toString(), kind ? QLatin1String(kind) : P7742Text::arrayVerification());
                text += tr("Please wait or cancel and verify the device.");
                if (!reason.isEmpty())
                    text += tr("\nNot ready on channel %1: %2.").arg(key.channelNumber()).arg(reason);
            }
            break;
        }
        if (CProgressHandler *progress = controller()->progressHandler()) {
            progress->setStatusText(text);
            progress->setAbortButtonState(BS_Enabled);
            progress->progressUpdate();
        }
    }
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

void CSystemCheckManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    if (dataType != DT_Device || !(changes & CDeviceRecord::M_Status) || m_action == SCA_None)
        return;
    bool ok = false;
    const uint number = id.toUInt(&ok);
    if (!ok || number == 0 || number > 0xFFFF || !deviceData(CDeviceChannelKey(quint16(number), 1)))
        return;
    const quint16 deviceId = quint16(number);
    CDeviceRecord device(CDeviceRecord::M_Status);
    device.setDeviceId(deviceId);
    if (!controller()->getRecord(&device) || !device.isTimeout())
        return;
    bool pending = false;
    for (const CDeviceChannelKey &key : channelKeys()) {
        CSystemCheckChannelData *data = channelData(key);
        if (key.deviceId() == deviceId) {
            qWarning("%s channel %s has gone into Timeout!", "onDataChanged", systemCheckKeyText(key).constData());
            data->setState(-3);
        }
        if (inProgressState(key) || data->state() == 0 || data->state() == -1)
            pending = true;
    }
    if (!pending)
        systemCheckFinished();
}

bool CSystemCheckManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    return !added && dataType == DT_Device && (changes & CDeviceRecord::M_Status) != 0;
}

void CSystemCheckManager::stopSystemCheck(CDeviceChannelKey key, bool)
{
    if (m_action == SCA_None || inSkippedState(key))
        return;
    const quint16 deviceId = key.deviceId();
    const int channel = key.channelNumber();
    const QByteArray text = systemCheckKeyText(key);
    if (deviceSupports(key, "En_En_ModeAV") && storedValue(deviceId, channel, QStringLiteral("En_En_ModeAV")).toInt() != 0) {
        qWarning("%s Resetting En_En_ModeAV of channel %s", "stopSystemCheck", text.constData());
        writeProperty(deviceId, channel, "En_En_ModeAV", 0);
    }
    if (storedValue(deviceId, channel, QStringLiteral("En_En_Calibrate")).toInt() != 0) {
        qWarning("%s Resetting En_En_Calibrate of channel %s", "stopSystemCheck", text.constData());
        writeProperty(deviceId, channel, "En_En_Calibrate", 0);
    }
    if (storedValue(deviceId, channel, QStringLiteral("En_En_LoadCheck")).toInt() != 0) {
        qWarning("%s Resetting En_En_LoadCheck of channel %s", "stopSystemCheck", text.constData());
        writeProperty(deviceId, channel, "En_En_LoadCheck", 0);
    }
}

void CSystemCheckManager::stopSystemCheck(bool force)
{
    for (const CDeviceChannelKey &key : channelKeys()) {
        if (isFirstChannel(key))
            stopSystemCheck(key, force);
    }
}

void CSystemCheckManager::systemCheckFinished()
{
    if (CProgressHandler *progress = controller()->progressHandler()) {
        progress->setCurrentValue(100);
        progress->setAbortButtonState(BS_Disabled);
        progress->setAcceptButtonState(BS_Enabled);
        QString text;
        if (m_action == SCA_Calibration)
            text = tr("Calibration completed.");
        else if (m_action == SCA_SystemCheck)
            text = tr("System check completed.");
        else
            text = tr("%1 completed.").arg(P7742Text::arrayVerification());
        const QList<CDeviceChannelKey> keys = channelKeys();
        int success = 0, errors = 0, unsupported = 0, offline = 0, badCalibration = 0;
        for (const CDeviceChannelKey &key : keys) {
            const CSystemCheckChannelData *data = channelData(key);
            if (inFinishedState(key))
                ++success;
            else if (inErrorState(key))
                ++errors;
            else if (data->state() == -4)
                ++unsupported;
            else if (data->state() == -3)
                ++offline;
            else if (data->state() == -2)
                ++badCalibration;
        }
        if (m_action == SCA_Calibration)
            text += tr("\nChannels calibrated successfully: %1 of %2").arg(success).arg(keys.size());
        else if (m_action == SCA_SystemCheck)
            text += tr("\nChannels checked successfully: %1 of %2").arg(success).arg(keys.size());
        if (errors > 0)
            text += tr("\nChannels producing errors: %1").arg(errors);
        if (badCalibration > 0)
            text += tr("\nChannels skipped due to bad calibration: %1").arg(badCalibration);
        if (offline > 0)
            text += tr("\nChannels offline or in timeout (skipped): %1").arg(offline);
        if (unsupported > 0)
            text += tr("\nChannels not supporting system check (skipped): %1").arg(unsupported);
        if (m_action == SCA_ArrayVerification)
            text += tr("\nPlease view the results on the %1 table.").arg(P7742Text::arrayVerification());
        progress->setStatusText(text);
        progress->progressUpdate();
    }
    stopSystemCheck(true);
    restorePreviousStatus();
}

void CSystemCheckManager::restorePreviousStatus()
{
    if (m_action == SCA_None)
        return;
    m_action = SCA_None; // the echoes of the writes below are not the run's any more
    for (const auto &device : m_deviceList) {
        if (device->powerStatus() != device->oldPowerStatus())
            writeProperty(device->deviceId(), 0, "Settings_PwrOn", device->oldPowerStatus());
        for (const CSystemCheckChannelData *channel : device->channels()) {
            if (channel->muteStatus() != channel->oldMuteStatus())
                writeProperty(device->deviceId(), channel->channelNumber(), "Config_Mute", channel->oldMuteStatus());
        }
    }
}

void CSystemCheckManager::startProgressDialog()
{
    CProgressHandler *progress = controller()->progressHandler();
    if (!progress)
        return;
    if (m_action == SCA_Calibration) {
        progress->setTitle(tr("System calibration"));
        progress->setStatusText(tr("Initializing system calibration ..."));
    } else if (m_action == SCA_SystemCheck) {
        progress->setTitle(P7742Text::systemCheck());
        progress->setStatusText(tr("Initializing system check ..."));
    } else if (m_action == SCA_ArrayVerification) {
        progress->setTitle(P7742Text::arrayVerification());
        progress->setStatusText(tr("Initializing %1 ...").arg(P7742Text::arrayVerification().toLower()));
    }
    progress->preparePercentDialog(BS_Disabled, BS_Disabled);
    progress->progressStart();
    connect(progress, &CProgressHandler::progressAborted, this, &CSystemCheckManager::onAbortSystemCheckCalibrate,
            Qt::UniqueConnection);
    connect(progress, &CProgressHandler::progressAccepted, this, &CSystemCheckManager::onAbortSystemCheckCalibrate,
            Qt::UniqueConnection);
}

void CSystemCheckManager::onAbortSystemCheckCalibrate()
{
    stopSystemCheck(true);
    if (CProgressHandler *progress = controller()->progressHandler())
        progress->progressFinish(true);
    restorePreviousStatus();
    stopChannelMonitoring();
    controller()->endSystemCheck();
}

void CSystemCheckManager::endSystemCheck()
{
    if (CProgressHandler *progress = controller()->progressHandler())
        progress->progressFinish(true);
    restorePreviousStatus();
    stopChannelMonitoring();
    controller()->endSystemCheck();
}

} // namespace P7742::Controller
