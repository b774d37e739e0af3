// The device layer's front of the firmware transfer: its profile, its delegates and signals.
#include "COcaFirmwareUpdate.h"

#include "COcaDeviceAddress.h"

namespace quorvel::RemLib::OcaLib {

namespace {

#define FW_TR(text) QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaFirmwareUpdate", text)

const COcaFirmwareTransferProfile Profile = {
    "quorvel::RemLib::OcaLib::COcaFirmwareUpdate",
    COcaFirmwareUpdate::PacketSize,
    true,
    { FW_TR("Send start of update process to device %1 (sessionId=%2)"),
      FW_TR("Failed to send StartUpdateProcess to device %1 (sessionId=%2)"),
      FW_TR("Start update process failed for device %1 (sessionId=%2), status=%3"),
      FW_TR("Start update process successful for device %1 (sessionId=%2)") },
    { FW_TR("Send image data packetId=%1 to device %2 (sessionId=%3)"),
      FW_TR("Failed to send image data to device %1 (sessionId=%2)"),
      FW_TR("Add Image Data failed for device %1 (sessionId=%2), status=%3"), nullptr },
    { FW_TR("Send end of update process to device %1 (sessionId=%2)"),
      FW_TR("Failed to send end of update process to device %1 (sessionId=%2)"),
      FW_TR("End update process failed for device %1 (sessionId=%2), status=%3"),
      FW_TR("End update process successful for device %1 (sessionId=%2)") },
    FW_TR("Package file for the update does not exist."),
    FW_TR("Failed to open package file for the update."),
    FW_TR("Package file for the update is empty."),
    FW_TR("Sending end of update to the devices."),
    FW_TR("All devices failed to start the update."),
    FW_TR("Failed to open file '%1'"),
    FW_TR("Could not extract name of binary package file in '%1'."),
    FW_TR("Sending of image data called, but being at the end of the file."),
};

} // namespace

COcaFirmwareUpdate::COcaFirmwareUpdate()
    : m_transfer(std::make_unique<COcaFirmwareTransfer>(
          Profile, static_cast<COcaFirmwareTransferEvents &>(*this)))
{
    registerOcaLibMetaTypes();
    qRegisterMetaType<QList<CRemId>>("QList<CRemId>");
    connect(this, &COcaFirmwareUpdate::firmwareUpdateActionCmdFinished, this,
            &COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished, Qt::QueuedConnection);
}

COcaFirmwareUpdate::~COcaFirmwareUpdate()
{
    disconnect(this, &COcaFirmwareUpdate::firmwareUpdateActionCmdFinished, this,
               &COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished);
    m_transfer.reset();
    if (m_connectionLost) {
        disconnect(m_connectionLost, nullptr, this, nullptr);
    }
    if (m_browseCallback) {
        disconnect(m_browseCallback, nullptr, this, nullptr);
    }
}

bool COcaFirmwareUpdate::extractBinFileNameFromUpdateFile(const QString &updateFile,
                                                          QString &packageFile, QString &errorText)
{
    return COcaFirmwareTransfer::extractPackageFileName(Profile, updateFile, packageFile,
                                                        errorText);
}

bool COcaFirmwareUpdate::startUpdate(const QString &updateFile, const QList<Device> &devices,
                                     COcaConnectionLostDelegate *connectionLost,
                                     QObject *browseCallback)
{
    if (!m_transfer->prepare(updateFile, devices)) {
        return false;
    }
    if (m_connectionLost) {
        disconnect(m_connectionLost, nullptr, this, nullptr);
    }
    m_connectionLost = connectionLost;
    if (connectionLost != nullptr &&
        !connect(connectionLost, &COcaConnectionLostDelegate::connectionLost, this,
                 &COcaFirmwareUpdate::onConnectionLost, Qt::QueuedConnection)) {
        return m_transfer->failStart(
            tr("Internal error: cannot connect to connection lost delegate."),
            tr("Failed to use the connection lost delegate."));
    }
    if (m_browseCallback) {
        disconnect(m_browseCallback, nullptr, this, nullptr);
    }
    m_browseCallback = browseCallback;
    if (browseCallback != nullptr &&
        !connect(browseCallback, SIGNAL(deviceLost(COcaDeviceIdent, uint)), this,
                 SLOT(onDeviceLost(COcaDeviceIdent, uint)))) {
        return m_transfer->failStart(
            tr("Internal error: cannot connect to device lost of service browser."),
            tr("Failed to use the device lost from service browser."));
    }
    return m_transfer->begin();
}

void COcaFirmwareUpdate::cancelUpdate()
{
    m_transfer->cancel();
}

void COcaFirmwareUpdate::emitFirmwareUpdateActionCmdFinished(quint32 handle)
{
    emit firmwareUpdateActionCmdFinished(handle);
}

void COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished(quint32 handle)
{
    m_transfer->commandFinished(handle);
}

void COcaFirmwareUpdate::onConnectionLost(OcaLibSessionId sessionId)
{
    m_transfer->connectionLost(sessionId);
}

void COcaFirmwareUpdate::onDeviceLost(COcaDeviceIdent, uint address)
{
    m_transfer->deviceLost(CRemId(COcaDeviceAddress(address).remId()));
}

void COcaFirmwareUpdate::transferFinished(const QList<CRemId> &succeeded,
                                          const QList<CRemId> &failed)
{
    emit firmwareUpdateFinished(succeeded, failed);
}

void COcaFirmwareUpdate::stepProgress(int progress)
{
    emit firmwareUpdateStepProgress(progress);
}

void COcaFirmwareUpdate::statusInfo(const QString &text)
{
    emit firmwareUpdateStatusInfo(text);
}

void COcaFirmwareUpdate::loggingInfo(const QString &text)
{
    emit firmwareUpdateLoggingInfo(text);
}

void COcaFirmwareUpdate::commandReplied(quint32 handle)
{
    emitFirmwareUpdateActionCmdFinished(handle);
}

} // namespace quorvel::RemLib::OcaLib
