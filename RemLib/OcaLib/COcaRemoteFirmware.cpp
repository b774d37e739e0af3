// The OCA module's firmware update: the update object of the layer, its devices and its
// four signals passed on.
#include "OcaLib/COcaRemote.h"

#include "COcaRemoteTemplates.h"

#include "COcaBrowseCallbacks.h"
#include "COcaFirmwareUpdate.h"
#include "COcaLib.h"

namespace quorvel::RemLib::OcaLib {

bool COcaRemote::firmwareUpdateStart(const QList<CRemId> &remIds, const QString &updateFile)
{
    if (m_firmwareUpdate != nullptr) {
        qWarning("COcaRemote::firmwareUpdateStart: an update object exists already.");
        return false;
    }
    m_firmwareUpdate = new COcaFirmwareUpdate();
    m_firmwareUpdateEnded = false;
    const bool connected = firmwareUpdateConnectSignals();
    connect(m_firmwareUpdate, &COcaFirmwareUpdate::firmwareUpdateFinished, this,
            &COcaRemote::onFirmwareUpdateFinished);
    QList<COcaFirmwareUpdate::Device> devices;
    COcaConnectionLostDelegate *connectionLost = nullptr;
    QObject *browseCallback = nullptr;
    {
        COcaLibLock lock;
        COcaLib *lib = lock.lib();
        for (const CRemId &remId : remIds) {
            const DeviceUniqueId device = idOfRemId(remId.id());
            if (device == 0)
                continue;
            const AOcaDevice *found = lib != nullptr ? lib->deviceList().device(device) : nullptr;
            devices.append({ remId, found != nullptr ? found->sessionId() : quint16(0) });
        }
        if (lib != nullptr) {
            connectionLost = lib->connectionLostDelegate();
            browseCallback = lib->ocp1InsecureBrowseCallback();
        }
    }
    m_firmwareUpdateRemIds.clear();
    for (const auto &device : qAsConst(devices))
        m_firmwareUpdateRemIds.append(device.first);
    if (!connected)
        return false;
    return m_firmwareUpdate->startUpdate(updateFile, devices, connectionLost, browseCallback);
}

void COcaRemote::firmwareUpdateAbort()
{
    if (m_firmwareUpdate != nullptr)
        m_firmwareUpdate->cancelUpdate();
}

void COcaRemote::firmwareUpdateTerminate(bool deleteLater)
{
    if (m_firmwareUpdate == nullptr)
        return;
    firmwareUpdateDisconnectSignals();
    disconnect(m_firmwareUpdate, nullptr, this, nullptr);
    COcaFirmwareUpdate *update = std::exchange(m_firmwareUpdate, nullptr);
    if (deleteLater)
        update->deleteLater();
    else
        delete update;
}

bool COcaRemote::firmwareUpdateConnectSignals()
{
    if (m_firmwareUpdate == nullptr) {
        qWarning("%s: no COcaFirmwareUpdate module created, connect signals not possible.",
                 "firmwareUpdateConnectSignals");
        return false;
    }
    COcaFirmwareUpdate *update = m_firmwareUpdate;
    const bool finished = bool(connect(update, &COcaFirmwareUpdate::firmwareUpdateFinished, this,
                                       &COcaRemote::firmwareUpdateFinished));
    const bool progress = bool(connect(update, &COcaFirmwareUpdate::firmwareUpdateStepProgress,
                                       this, &COcaRemote::firmwareUpdateStepProgress));
    const bool status = bool(connect(update, &COcaFirmwareUpdate::firmwareUpdateStatusInfo, this,
                                     &COcaRemote::firmwareUpdateStatusInfo));
    const bool logging = bool(connect(update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo,
                                      this, &COcaRemote::firmwareUpdateLoggingInfo));
    return finished && progress && status && logging;
}

void COcaRemote::firmwareUpdateDisconnectSignals()
{
    if (m_firmwareUpdate == nullptr)
        return;
    COcaFirmwareUpdate *update = m_firmwareUpdate;
    disconnect(update, &COcaFirmwareUpdate::firmwareUpdateFinished, this,
               &COcaRemote::firmwareUpdateFinished);
    disconnect(update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, this,
               &COcaRemote::firmwareUpdateStepProgress);
    disconnect(update, &COcaFirmwareUpdate::firmwareUpdateStatusInfo, this,
               &COcaRemote::firmwareUpdateStatusInfo);
    disconnect(update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo, this,
               &COcaRemote::firmwareUpdateLoggingInfo);
}

void COcaRemote::onFirmwareUpdateFinished()
{
    m_firmwareUpdateEnded = true;
}

void COcaRemote::endFirmwareUpdateOnClose()
{
    if (m_firmwareUpdate == nullptr)
        return;
    if (!m_firmwareUpdateEnded) {
        m_firmwareUpdateEnded = true;
        emit firmwareUpdateFinished({}, m_firmwareUpdateRemIds);
    }
    COcaFirmwareUpdate *update = m_firmwareUpdate;
    firmwareUpdateDisconnectSignals();
    disconnect(update, nullptr, this, nullptr);
    m_firmwareUpdate = nullptr;
    update->cancelUpdate();
    update->deleteLater();
}

} // namespace quorvel::RemLib::OcaLib
