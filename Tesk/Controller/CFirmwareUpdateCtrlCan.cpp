// The CAN road of the firmware update control: the devices' keys, stopped polling, the wait
// for empty transmit queues and for every device's stream ident, the CAN library's run with
// its reports as dialog lines, and its cancel and clean-up.
#include "Controller/CFirmwareUpdateCtrl.h"

#include "ATimer.h"
#include "CanDevice/CCanDeviceAddress.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "DataModel/device.h"

#include <QFileInfo>

#include <array>
#include <optional>
#include <utility>

namespace P7742::Controller {

namespace {

constexpr int kWaitTickMs = 100;
// Ticks a stream-ident request is given (the 36th tick repeats it), and the repeats.
constexpr int kStreamIdentTicks = 35;
constexpr int kStreamIdentRepeats = 4;

// The names of the update actions 1 to 21.
constexpr std::array<const char *, 21> kActionTexts = {
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Preparing update..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Checking hardware type..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Logging in..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Writing to memory..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Uploading binary..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Entering loop mode..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Uploading loader..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Starting loader..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Erasing flash..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Uploading firmware..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Comparing checksums..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Booting..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Waiting..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Untagging..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Erasing flash block..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Section"),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Message"),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Updating block..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Updating block end..."),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Cancel"),
    QT_TRANSLATE_NOOP("P7742::Controller::CFirmwareUpdateCtrl", "Waiting for stream idents..."),
};

QString textOf(const QString *message)
{
    return message ? *message : QString();
}

} // namespace

QString CFirmwareUpdateCtrl::canUpdateActionToString(int action)
{
    if (action >= 1 && action <= int(kActionTexts.size()))
        return tr(kActionTexts[size_t(action - 1)]);
    return tr("Unknown action");
}

bool CFirmwareUpdateCtrl::generateCanDeviceKeyList(const DeviceRecords &devices, QList<uint> &keys) const
{
    keys.clear();
    for (const DataModel::CDeviceRecord *device : devices) {
        const quint32 key = device->remId().isCanId() && m_canLib ? m_canLib->deviceKey(device->remId()) : 0u;
        if (key == 0) {
            keys.clear();
            return false;
        }
        keys.append(key);
    }
    return true;
}

bool CFirmwareUpdateCtrl::initFirmwareUpdateCan()
{
    AFirmwareCanRoad *road = m_canLib.get();
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateFinished, this, &CFirmwareUpdateCtrl::canUpdateFinished);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateError, this, &CFirmwareUpdateCtrl::canUpdateError);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateStateMessageChanged, this,
            &CFirmwareUpdateCtrl::canUpdateStateMessageChanged);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateStepProgress, this, &CFirmwareUpdateCtrl::canUpdateStepProgress);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateEnterAction, this, &CFirmwareUpdateCtrl::canUpdateEnterAction,
            Qt::DirectConnection);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateFinishedAction, this,
            &CFirmwareUpdateCtrl::canUpdateFinishedAction, Qt::DirectConnection);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateTimout, this, &CFirmwareUpdateCtrl::canUpdateTimout);
    connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateDeviceError, this, &CFirmwareUpdateCtrl::canUpdateDeviceError);
    if (AGuiInterface *facade = gui()) {
        connect(road, &AFirmwareCanRoad::deviceFirmwareUpdateCancelStateChanged, facade,
                &AGuiInterface::emitFwUpdateCancelStateChanged);
    }
    return prepareAmplifierRoad();
}

void CFirmwareUpdateCtrl::startFirmwareUpdateCan()
{
    m_progressUnknown = false;
    // The run's start and end carry the time, as the OCA road's log does.
    logCurrentDateTime(tr("Start firmware update: "));
    const QString text = tr("Waiting for Tx queue to drain.");
    statusLine(text);
    logLine(text);
    if (m_canLib->pendingDataPackages() != 0)
        m_txQueueTimer->start(kWaitTickMs);
    else
        sendStreamIdentRequestsCan();
}

void CFirmwareUpdateCtrl::onCheckForTransmitQueueEmptyTimer_timeout()
{
    if (!m_canLib) {
        m_txQueueTimer->stop();
        logLine(QStringLiteral("Upps there is no pointer to the CAN lib!"));
        return;
    }
    if (m_canLib->pendingDataPackages() != 0)
        return;
    m_txQueueTimer->stop();
    sendStreamIdentRequestsCan();
}

void CFirmwareUpdateCtrl::sendStreamIdentRequestsCan()
{
    statusLine(tr("Scanning devices for update."));
    logLine(tr("Requesting stream idents."));
    m_canLib->requestStreamIdents(m_canDeviceKeys, true);
    m_streamIdentRepeats = 0;
    m_streamIdentTicks = 0;
    m_streamIdentTimer->start(kWaitTickMs);
}

void CFirmwareUpdateCtrl::onCheckForReceivedStreamIdentsTimer_timeout()
{
    if (!m_canLib) {
        m_streamIdentTimer->stop();
        canUpdateError(QStringLiteral("No CanLib in onCheckForReceivedStreamIdentsTimer_timeout"));
        return;
    }
    const bool arrived = m_canLib->streamIdentsArrived(m_canDeviceKeys);
    const int ticks = m_streamIdentTicks++;
    if (arrived) {
        m_streamIdentTimer->stop();
        triggerFirmwareUpdateInCanLib();
        return;
    }
    if (ticks < kStreamIdentTicks)
        return;
    if (++m_streamIdentRepeats > kStreamIdentRepeats) {
        m_streamIdentTimer->stop();
        canUpdateError(tr("Permanent timeouts for stream ident. Cannot start firmware update."));
        canUpdateFinished(false);
        return;
    }
    logLine(QStringLiteral("Repeat requesting stream idents. repeat=%1").arg(m_streamIdentRepeats));
    m_canLib->requestStreamIdents(m_canDeviceKeys, false);
    m_streamIdentTicks = 0;
}

void CFirmwareUpdateCtrl::triggerFirmwareUpdateInCanLib()
{
    // The library may end the run inside the call (a script refused by its dry run does):
    // that finish is held back, so the run ends once and after the call's own error line.
    QString errorText;
    m_canStarting = true;
    m_canEarlyFinish.reset();
    const int result = m_canLib->updateFirmware(m_canDeviceKeys, m_updateFile, errorText);
    m_canStarting = false;
    const std::optional<bool> early = std::exchange(m_canEarlyFinish, std::nullopt);
    if (result != 0) {
        canUpdateError(errorText);
        // A refused start ends the run: the dialog can close and the block goes.
        canUpdateFinished(false);
    } else if (early) {
        canUpdateFinished(*early);
    }
}

void CFirmwareUpdateCtrl::canUpdateError(QString message)
{
    logLine(QStringLiteral("Error: %1").arg(message));
}

void CFirmwareUpdateCtrl::canUpdateStateMessageChanged(QString newMessage)
{
    logLine(newMessage);
}

void CFirmwareUpdateCtrl::canUpdateStepProgress(int step)
{
    relayProgress(step);
}

void CFirmwareUpdateCtrl::canUpdateEnterAction(UpdateAction action, QString *message)
{
    const QString text = canUpdateActionToString(int(action));
    const QString extra = textOf(message);
    logLine(QStringLiteral("Action '%1' entered, additional message: '%2'").arg(text, extra));
    const QFileInfo file(extra);
    if (action == quorvel::RemLib::CanLib::FirmwareUpdate::LoadBin && message && !file.fileName().isEmpty()
        && file.exists()) {
        QString shown = text;
        shown.remove(QStringLiteral("..."));
        statusLine(QStringLiteral("%1 '%2'").arg(shown, file.fileName()));
        return;
    }
    statusLine(text);
}

void CFirmwareUpdateCtrl::canUpdateFinishedAction(UpdateAction action, qulonglong duration, QString *message)
{
    logLine(QStringLiteral("Action '%1' completed, duration %2us, additional message '%3'")
                .arg(canUpdateActionToString(int(action)))
                .arg(duration)
                .arg(textOf(message)));
}

void CFirmwareUpdateCtrl::canUpdateTimout()
{
    logLine(QStringLiteral("Timeout"));
}

void CFirmwareUpdateCtrl::canUpdateDeviceError(uint deviceKey, StreamingError error)
{
    logLine(QStringLiteral("Device error: deviceKey = %1, streaming error = %2")
                .arg(quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(deviceKey).toString())
                .arg(int(error)));
}

void CFirmwareUpdateCtrl::canUpdateFinished(bool success)
{
    if (m_canStarting) {
        m_canEarlyFinish = success;
        return;
    }
    const QString text = success ? tr("Update successful.") : tr("Firmware update unsuccessful.");
    statusLine(text);
    logLine(text);
    logCurrentDateTime(tr("End of firmware update: "));
    finishRun(success);
}

void CFirmwareUpdateCtrl::cleanUpFwUpdateCan()
{
    m_streamIdentTimer->stop();
    // A transmit-queue tick left running would start the ident phase of a later road.
    m_txQueueTimer->stop();
    if (!m_canLib)
        return;
    m_canLib->disconnect(this);
    if (AGuiInterface *facade = gui())
        m_canLib->disconnect(facade);
    connectDialog(false);
    restorePolling();
    m_canLib.reset();
    m_canDeviceKeys.clear();
    m_updateFile.clear();
}

} // namespace P7742::Controller
