// The tool's front of the firmware transfer: its profile and signals.
#include "COcaFirmwareUpdate.h"

using quorvel::RemLib::OcaLib::COcaFirmwareTransfer;
using quorvel::RemLib::OcaLib::COcaFirmwareTransferProfile;

namespace {

#define TOOL_FW_TR(text) QT_TRANSLATE_NOOP("COcaFirmwareUpdate", text)

const COcaFirmwareTransferProfile Profile = {
    "COcaFirmwareUpdate",
    COcaFirmwareUpdate::PacketSize,
    false,
    { TOOL_FW_TR("Send StartUpdateProcess command to device %1 (sessionId=%2)."),
      TOOL_FW_TR("Failed to send StartUpdateProcess command to device %1 (sessionId=%2)."),
      TOOL_FW_TR("StartUpdateProcess command failed for device %1 (sessionId=%2), status=%3"),
      TOOL_FW_TR("StartUpdateProcess command successful for device %1 (sessionId=%2)") },
    { TOOL_FW_TR("Send image data packetId=%1 to device %2 (sessionId=%3)."),
      TOOL_FW_TR("Failed to send image data to device %1 (sessionId=%2)."),
      TOOL_FW_TR("AddImageData command failed for device %1 (sessionId=%2), status=%3."), nullptr },
    { TOOL_FW_TR("Send EndUpdateProcess command to device %1 (sessionId=%2)."),
      TOOL_FW_TR("Failed to send EndUpdateProcess command to device %1 (sessionId=%2)."),
      TOOL_FW_TR("EndUpdateProcess command failed for device %1 (sessionId=%2), status=%3."),
      TOOL_FW_TR("EndUpdateProcess command for device %1 (sessionId=%2) completed successfully.") },
    TOOL_FW_TR("Package file for update does not exist."),
    TOOL_FW_TR("Failed to open package file for update."),
    TOOL_FW_TR("Package file for update is empty."),
    TOOL_FW_TR("Sending 'end of update' command to the devices."),
    TOOL_FW_TR("Failed to start update on all devices."),
    TOOL_FW_TR("Failed to open file '%1'."),
    TOOL_FW_TR("Cannot extract name of binary package file from '%1'."),
    TOOL_FW_TR("Sending image data called but end of file reached."),
};

} // namespace

COcaFirmwareUpdate::COcaFirmwareUpdate()
    : m_transfer(std::make_unique<COcaFirmwareTransfer>(
          Profile, static_cast<COcaFirmwareTransferEvents &>(*this)))
{
    qRegisterMetaType<QList<CRemId>>("QList<CRemId>");
    connect(this, &COcaFirmwareUpdate::firmwareUpdateActionCmdFinished, this,
            &COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished, Qt::QueuedConnection);
}

COcaFirmwareUpdate::~COcaFirmwareUpdate()
{
    disconnect(this, &COcaFirmwareUpdate::firmwareUpdateActionCmdFinished, this,
               &COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished);
    m_transfer.reset();
}

bool COcaFirmwareUpdate::startUpdate(const QString &updateFile, QList<Device> &devices)
{
    QList<COcaFirmwareTransfer::Device> sessions;
    for (const Device &device : qAsConst(devices)) {
        sessions.append({ device.first, quint16(device.second) });
    }
    return m_transfer->prepare(updateFile, sessions) && m_transfer->begin();
}

void COcaFirmwareUpdate::cancelUpdate()
{
    m_transfer->cancel();
}

void COcaFirmwareUpdate::onDeviceLost(const CRemId &remId)
{
    m_transfer->deviceLost(remId);
}

void COcaFirmwareUpdate::onConnectionLost(unsigned short sessionId)
{
    m_transfer->connectionLost(sessionId);
}

void COcaFirmwareUpdate::emitFirmwareUpdateActionCmdFinished(uint handle)
{
    emit firmwareUpdateActionCmdFinished(handle);
}

void COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished(uint handle)
{
    m_transfer->commandFinished(handle);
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

void COcaFirmwareUpdate::deviceTransferFinished(const CRemId &remId)
{
    emit firmwareUpdateTransferFinishedForDevice(remId);
}

void COcaFirmwareUpdate::commandReplied(quint32 handle)
{
    emitFirmwareUpdateActionCmdFinished(handle);
}
