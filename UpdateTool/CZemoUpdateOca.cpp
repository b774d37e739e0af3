// The update engine's OCA side: the transfer of the initial package, and each device's
// connection events until it is back with its old remote id.
#include "CZemoUpdate.h"

namespace quorvel::TovanUpdate {

namespace {
constexpr int PackageTransferProgress = 9;
constexpr int UpdatedProgress = 100;
} // namespace

bool CZemoUpdate::startLoadInitialPackageViaOca()
{
    QString file;
    if (!getUpdateFileInFirmwarePackageDir(m_fwPackageDir, file)) {
        terminate();
        return false;
    }
    QList<AZemoPackageTransfer::Device> list;
    const quint64 generation = m_generation;
    for (const QString &address : deviceAddresses()) {
        CZemoUpdateDevice *device = deviceWithIpAddress(address);
        if (generation != m_generation) {
            return false;
        }
        if (device == nullptr || device->updateFailed || device->sessionId == 0) {
            continue;
        }
        setState(device, CZemoUpdateDevice::OcaInitPackageTransfer);
        list.append({ device->remId, device->sessionId });
        emit updateProgress(address, PackageTransferProgress);
    }
    if (generation != m_generation) {
        return false;
    }
    if (list.isEmpty()) {
        terminate();
        return false;
    }
    connectPackageTransfer();
    if (ocaFirmwareUpdate->startUpdate(file, list)) {
        if (generation == m_generation && updateActive) {
            engineState = CZemoUpdateDevice::OcaInitPackageTransfer;
        }
        return true;
    }
    terminate();
    return false;
}

void CZemoUpdate::connectPackageTransfer()
{
    AZemoPackageTransfer *transfer = ocaFirmwareUpdate.get();
    connect(transfer, &AZemoPackageTransfer::firmwareUpdateFinished, this,
            &CZemoUpdate::on_ocaFirmwareUpdateFinished);
    connect(transfer, &AZemoPackageTransfer::firmwareUpdateStepProgress, this,
            &CZemoUpdate::on_ocaFirmwareUpdateStepProgress);
    connect(transfer, &AZemoPackageTransfer::firmwareUpdateStatusInfo, this,
            &CZemoUpdate::on_ocaFirmwareUpdateStatusInfo);
    connect(transfer, &AZemoPackageTransfer::firmwareUpdateLoggingInfo, this,
            &CZemoUpdate::on_ocaFirmwareUpdateLoggingInfo);
    connect(transfer, &AZemoPackageTransfer::firmwareUpdateTransferFinishedForDevice, this,
            &CZemoUpdate::on_ocaFirmwareUpdateTransferFinishedForDevice);
}

void CZemoUpdate::disconnectPackageTransfer()
{
    disconnect(ocaFirmwareUpdate.get(), nullptr, this, nullptr);
}

void CZemoUpdate::on_ocaFirmwareUpdateTransferFinishedForDevice(const CRemId &remId)
{
    if (ending()) {
        return;
    }
    if (CZemoUpdateDevice *device = deviceWithRemId(remId)) {
        setState(device, CZemoUpdateDevice::WaitForUImageInitRamFs);
    }
}

void CZemoUpdate::on_ocaFirmwareUpdateFinished(const QList<CRemId> &, const QList<CRemId> &failed)
{
    if (ending()) {
        return;
    }
    const quint64 generation = m_generation;
    for (const CRemId &remId : failed) {
        if (CZemoUpdateDevice *device = deviceWithRemId(remId)) {
            setUpdateFailedForDevice(device);
        }
        if (generation != m_generation) {
            return;
        }
    }
    engineState = CZemoUpdateDevice::WaitForUImageInitRamFs;
}

void CZemoUpdate::on_ocaFirmwareUpdateLoggingInfo(const QString &loggingInfo)
{
    log(loggingInfo);
}

void CZemoUpdate::on_ocaFirmwareUpdateStepProgress(int) { }

void CZemoUpdate::on_ocaFirmwareUpdateStatusInfo(const QString &) { }

void CZemoUpdate::onOcaConnectionLost(QString ipAddress, ushort sessionId)
{
    CZemoUpdateDevice *device =
        !updateActive || ending() ? nullptr : deviceWithIpAddress(ipAddress);
    if (device == nullptr) {
        return;
    }
    switch (device->state) {
    case CZemoUpdateDevice::WaitForUImageInitRamFs:
        log(QStringLiteral("Device %1 OCA connection lost [expected]. Wait for TFTP requests.")
                .arg(ipAddress));
        break;
    case CZemoUpdateDevice::OcaInitPackageTransfer:
        ocaFirmwareUpdate->onConnectionLost(sessionId);
        break;
    default:
        break;
    }
}

void CZemoUpdate::onOcaServiceLost(QString ipAddress)
{
    if (!updateActive || ending() || engineState != CZemoUpdateDevice::OcaInitPackageTransfer) {
        return;
    }
    if (const CZemoUpdateDevice *device = deviceWithIpAddress(ipAddress)) {
        ocaFirmwareUpdate->onDeviceLost(device->remId);
    }
}

void CZemoUpdate::deviceUpdated(CZemoUpdateDevice *device)
{
    setState(device, CZemoUpdateDevice::UpdateFinishedSuccessful);
    emit updateProgress(device->ipAddress, UpdatedProgress);
}

void CZemoUpdate::remIdRestored(CZemoUpdateDevice *device)
{
    log(QStringLiteral("Device %1 OCA connection established, RemId %2 successfully restored")
            .arg(device->ipAddress, device->remId.toString()));
    deviceUpdated(device);
}

void CZemoUpdate::onOcaConnectionEstablished(QString ipAddress, CRemId remId, ushort sessionId,
                                             CDeviceGuid guid)
{
    CZemoUpdateDevice *device =
        !updateActive || ending() ? nullptr : deviceWithIpAddress(ipAddress);
    if (device == nullptr) {
        return;
    }
    device->sessionId = sessionId;
    if (sessionId == 0) {
        // The connect failed: the device is not back on OCA, whatever its record announced.
        return;
    }
    const bool sameId = remId == device->remId;
    switch (device->state) {
    case CZemoUpdateDevice::WaitOcaReconnect:
        log(QStringLiteral("Device %1 OCA connection re-established. GUID %2")
                .arg(ipAddress)
                .arg(guid.value(), 8, 16, QLatin1Char('0')));
        if (sameId) {
            log(QStringLiteral("Device %1 remId = %2 already correct. No need to restore it.")
                    .arg(ipAddress, remId.toString()));
            deviceUpdated(device);
        } else {
            setRemIdViaHttp(device->remId, device);
        }
        break;
    case CZemoUpdateDevice::RestoreRemId:
        if (sameId) {
            remIdRestored(device);
        } else {
            log(QStringLiteral("Device %1 OCA connection established, current RemId =%2, repeat "
                               "restore RemId %3")
                    .arg(ipAddress, remId.toString(), device->remId.toString()));
            setRemIdViaHttp(device->remId, device);
        }
        break;
    case CZemoUpdateDevice::WaitOcaConnectedWithRestoredRemId:
        if (sameId) {
            remIdRestored(device);
        } else {
            log(QStringLiteral("Device %1 OCA connection established, RemId expected %2, RemId "
                               "found: %3")
                    .arg(ipAddress, device->remId.toString(), remId.toString()));
        }
        break;
    default:
        break;
    }
}

} // namespace quorvel::TovanUpdate
