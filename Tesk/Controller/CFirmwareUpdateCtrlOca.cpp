// The OCA road of the firmware update control: the OCA module's package transfer started,
// relayed to the dialog, ended with its result lines, cancelled and cleaned up.
#include "Controller/CFirmwareUpdateCtrl.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"

#include <QFileInfo>

#include <utility>

namespace P7742::Controller {

using quorvel::CoreLib::DeviceType;

void CFirmwareUpdateCtrl::setOcaModelFlags(DeviceType model)
{
    m_hintDisplayMessages = model == DeviceType::Tovan || model == DeviceType::Pessa;
    m_hintFrontPanelLeds = model == DeviceType::Ulvo || model == DeviceType::Wendo;
    m_nounAmplifier = model != DeviceType::Vantor;
    m_interruptsAudio = m_nounAmplifier;
    m_resetsToDefaults = m_nounAmplifier;
}

QString CFirmwareUpdateCtrl::ocaNotice() const
{
    QString notice;
    const QString noun = m_nounAmplifier ? tr("amplifiers") : tr("devices");
    if (m_resetsToDefaults)
        notice += tr("Updating your firmware will reset the selected %1 to factory default settings").arg(noun);
    if (m_interruptsAudio) {
        notice += m_resetsToDefaults ? tr(" and interrupt your audio program!")
                                     : tr("Updating your firmware will interrupt your audio program!");
    }
    if (!notice.isEmpty())
        notice += QStringLiteral("\n\n");
    notice += tr("During the update procedure make sure the power supply of the involved devices is not interrupted "
                 "and the OCA network is not disrupted.\n\nDo not use any other Tesk application in the OCA network "
                 "during the update procedure.");
    return notice;
}

bool CFirmwareUpdateCtrl::initFirmwareUpdateOca(CRemLib *remLib)
{
    m_ocaRemote = m_roads.oca ? m_roads.oca(remLib) : nullptr;
    if (!m_ocaRemote)
        return false;
    m_ocaStarted = false;
    AFirmwareOcaRoad *road = m_ocaRemote.get();
    connect(road, &AFirmwareOcaRoad::firmwareUpdateFinished, this, &CFirmwareUpdateCtrl::onOcaFirmwareUpdateFinished);
    connect(road, &AFirmwareOcaRoad::firmwareUpdateStepProgress, this,
            &CFirmwareUpdateCtrl::onOcaFirmwareUpdateStepProgress);
    connect(road, &AFirmwareOcaRoad::firmwareUpdateStatusInfo, this, &CFirmwareUpdateCtrl::onOcaFirmwareUpdateStatusInfo);
    connect(road, &AFirmwareOcaRoad::firmwareUpdateLoggingInfo, this,
            &CFirmwareUpdateCtrl::onOcaFirmwareUpdateLoggingInfo);
    return prepareAmplifierRoad();
}

bool CFirmwareUpdateCtrl::startFirmwareUpdateOca()
{
    m_progressUnknown = false;
    if (!m_ocaRemote) {
        logLine(QStringLiteral("No pointer to the qvOCA lib!"));
        return false;
    }
    // The module takes one update object at a time: a restart ends the finished one first.
    if (m_ocaStarted)
        m_ocaRemote->firmwareUpdateTerminate(true);
    m_ocaStarted = true;
    logCurrentDateTime(tr("Start firmware update: "));
    // The module may end the run inside the start (no device's request could be sent): that
    // finish is held back and reported once, in place of the refused start's own lines.
    m_ocaStarting = true;
    m_ocaEarlyFinish.reset();
    const bool started = m_ocaRemote->firmwareUpdateStart(m_ocaRemIds, m_updateFile);
    m_ocaStarting = false;
    if (auto early = std::exchange(m_ocaEarlyFinish, std::nullopt)) {
        onOcaFirmwareUpdateFinished(early->first, early->second);
        return false;
    }
    if (started)
        return true;
    const QString text = tr("Firmware update failed.");
    statusLine(text);
    logLine(text);
    finishRun(false);
    return false;
}

void CFirmwareUpdateCtrl::onOcaFirmwareUpdateFinished(QList<CRemId> devicesSuccess, QList<CRemId> devicesFailed)
{
    if (m_ocaStarting) {
        m_ocaEarlyFinish.emplace(std::move(devicesSuccess), std::move(devicesFailed));
        return;
    }
    QString text;
    bool success = false;
    if (devicesSuccess.isEmpty()) {
        text = tr("Firmware update failed.");
    } else if (devicesFailed.isEmpty()) {
        text = tr("File transfer successful.");
        success = true;
    } else {
        text = tr("File transfer not successful for all devices.");
    }
    statusLine(text);
    logLine(text);
    logCurrentDateTime(tr("End of firmware update file transfer: "));
    if (!devicesSuccess.isEmpty()) {
        const QString noun = m_nounAmplifier ? QStringLiteral("amplifier") : QStringLiteral("device");
        QString hint = tr("Do not switch off the %1 until it has completed its update.\n").arg(noun);
        if (m_hintDisplayMessages)
            hint += tr("Check the messages displayed on the %1.\n").arg(noun);
        else if (m_hintFrontPanelLeds)
            hint += tr("Check the LED's on the front panel of the %1.\n").arg(noun);
        logLine(hint);
    }
    finishRun(success);
}

void CFirmwareUpdateCtrl::onOcaFirmwareUpdateStepProgress(int progress)
{
    relayProgress(progress);
}

void CFirmwareUpdateCtrl::onOcaFirmwareUpdateStatusInfo(QString statusInfo)
{
    statusLine(statusInfo);
}

void CFirmwareUpdateCtrl::onOcaFirmwareUpdateLoggingInfo(QString loggingInfo)
{
    logLine(loggingInfo);
}

void CFirmwareUpdateCtrl::cleanUpFwUpdateOca()
{
    if (m_ocaRemote) {
        m_ocaRemote->disconnect(this);
        connectDialog(false);
        m_ocaRemote->firmwareUpdateTerminate(true);
        m_ocaRemote.reset();
        m_updateFile.clear();
        m_ocaStarted = false;
    }
    restorePolling();
}

} // namespace P7742::Controller
