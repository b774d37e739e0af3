// The CAN library's firmware-update entry points and the relays of the runner's signals.
#include "CCanLib.h"

#include "FirmwareUpdate/CUpdateFirmwareCan.h"
#include "FirmwareUpdate/CUpdateScript.h"

#include <QFile>

namespace quorvel::RemLib::CanLib {

using FirmwareUpdate::CUpdateFirmwareCan;
using FirmwareUpdate::CUpdateScript;

namespace {
// Where the relays failed, as updateFirmware reports it.
constexpr int kRelayFailureLine = 1966;
} // namespace

int CCanLib::updateFirmware(const QList<uint> &deviceKeys, const QString &scriptPath,
                            QString &errorText)
{
    {
        QFile probe(scriptPath);
        if (!probe.open(QIODevice::ReadOnly)) {
            errorText = tr("Can not open file %1.").arg(scriptPath);
            return 7;
        }
    }
    CUpdateFirmwareCan *run = nullptr;
    {
        CLocker lock(this);
        if (m_firmwareUpdate) {
            errorText =
                FirmwareUpdate::updateResultText(FirmwareUpdate::ResultAlreadyRunning, QString());
            return FirmwareUpdate::ResultAlreadyRunning;
        }
        const CanDevice::CScanHelper &normal = m_deviceList.scanHelper(CanDevice::IdentNormal);
        const CanDevice::CScanHelper &stream = m_deviceList.scanHelper(CanDevice::IdentStream);
        m_savedAutoScanning = (normal.m_autoScanning ? CanDevice::IdentNormal : 0) |
            (stream.m_autoScanning ? CanDevice::IdentStream : 0);
        m_deviceList.setAutoScanning(false, CanDevice::IdentNormal | CanDevice::IdentStream);
        m_updateScript = new CUpdateScript(this);
        if (m_updateScript->setScriptFile(scriptPath) != 0) {
            errorText = m_updateScript->errorString();
            restoreAutoScanning();
            return 7;
        }
        m_firmwareUpdate = new CUpdateFirmwareCan(deviceKeys, m_updateScript, this, this);
        run = m_firmwareUpdate;
    }
    if (!connectUpdateSignals()) {
        errorText = tr("Internal error at line %1.").arg(kRelayFailureLine);
        CLocker lock(this);
        delete m_firmwareUpdate;
        m_firmwareUpdate = nullptr;
        restoreAutoScanning();
        return 6;
    }
    if (!run->simulateUpdate()) {
        errorText = run->createErrorMessage();
        const int result = run->result();
        clearFirmwareUpdate(false);
        return result;
    }
    run->update();
    return 0;
}

void CCanLib::abortFirmwareUpdate()
{
    abortFirmwareUpdate(false);
}

void CCanLib::abortFirmwareUpdate(bool reboot)
{
    CLocker lock(this);
    if (!m_firmwareUpdate)
        return;
    m_firmwareUpdate->abort(reboot);
    disconnectUpdateSignals();
    restoreAutoScanning();
    retireFirmwareUpdate();
}

void CCanLib::clearFirmwareUpdate(bool success)
{
    {
        CLocker lock(this);
        if (!m_firmwareUpdate)
            return;
        disconnectUpdateSignals();
        restoreAutoScanning();
    }
    emit deviceFirmwareUpdateFinished(success);
    CLocker lock(this);
    retireFirmwareUpdate();
}

QString CCanLib::updateFirmwareErrorMessage() const
{
    return m_firmwareUpdate ? m_firmwareUpdate->createErrorMessage() : QString();
}

quint64 CCanLib::updateFirmwareMeasuredDuration() const
{
    return m_firmwareUpdate ? m_firmwareUpdate->totalElapsed() : 0;
}

void CCanLib::restoreAutoScanning()
{
    const auto saved = CanDevice::IdentTypes(m_savedAutoScanning);
    if (saved)
        m_deviceList.setAutoScanning(true, saved);
}

void CCanLib::retireFirmwareUpdate()
{
    if (!m_firmwareUpdate)
        return;
    m_retiredUpdates.append(m_firmwareUpdate);
    m_firmwareUpdate->deleteLater();
    m_firmwareUpdate = nullptr;
}

void CCanLib::deleteFirmwareUpdates()
{
    if (m_firmwareUpdate) {
        disconnectUpdateSignals();
        delete m_firmwareUpdate;
        m_firmwareUpdate = nullptr;
    }
    for (const QPointer<CUpdateFirmwareCan> &run : qAsConst(m_retiredUpdates))
        delete run.data();
    m_retiredUpdates.clear();
}

bool CCanLib::connectUpdateSignals()
{
    disconnectUpdateSignals();
    CUpdateFirmwareCan *run = m_firmwareUpdate;
    if (!run)
        return false;
    const auto add = [this](QMetaObject::Connection connection) {
        if (connection)
            m_updateConnections.append(connection);
        return bool(connection);
    };
    const bool ok = add(connect(run, &CUpdateFirmwareCan::stateMessageChanged, this,
                                &CCanLib::deviceFirmwareUpdateStateMessageChanged)) &&
        add(connect(run, &CUpdateFirmwareCan::enterAction, this,
                    &CCanLib::deviceFirmwareUpdateEnterAction)) &&
        add(connect(run, &CUpdateFirmwareCan::finishedAction, this,
                    &CCanLib::deviceFirmwareUpdateFinishedAction, Qt::DirectConnection)) &&
        add(connect(run, &CUpdateFirmwareCan::cancelStateChanged, this,
                    &CCanLib::deviceFirmwareUpdateCancelStateChanged)) &&
        add(connect(run, &CUpdateFirmwareCan::stepProgress, this,
                    &CCanLib::deviceFirmwareUpdateStepProgress)) &&
        add(connect(run, &CUpdateFirmwareCan::finished, this, &CCanLib::clearFirmwareUpdate)) &&
        add(connect(run, &CUpdateFirmwareCan::timeout, this,
                    &CCanLib::deviceFirmwareUpdateTimout)) &&
        add(connect(run, &CUpdateFirmwareCan::error, this, &CCanLib::deviceFirmwareUpdateError)) &&
        add(connect(run, &CUpdateFirmwareCan::deviceError, this,
                    &CCanLib::deviceFirmwareUpdateDeviceError));
    if (!ok)
        disconnectUpdateSignals();
    return ok;
}

void CCanLib::disconnectUpdateSignals()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_updateConnections))
        disconnect(connection);
    m_updateConnections.clear();
}

} // namespace quorvel::RemLib::CanLib
