#pragma once

#include "AZemoPackageTransfer.h"

#include "OcaLib/COcaFirmwareTransfer.h"

#include <memory>

// The tool's sender of the initial package: the firmware transfer with packets of 3004 bytes
// and the tool's wording; a cancelled transfer reports no end. The tool reports lost
// connections and services itself. Lives on the GUI thread; the OCA thread only posts
// completions to it.
class COcaFirmwareUpdate : public quorvel::TovanUpdate::AZemoPackageTransfer,
                           private quorvel::RemLib::OcaLib::COcaFirmwareTransferEvents
{
    Q_OBJECT

public:
    using COcaFwUpdateHandleInfo = quorvel::RemLib::OcaLib::COcaFirmwareTransfer::HandleInfo;
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;

    static constexpr quint32 PacketSize = 3004;

    COcaFirmwareUpdate();
    ~COcaFirmwareUpdate() override;
    COcaFirmwareUpdate(const COcaFirmwareUpdate &) = delete;
    COcaFirmwareUpdate &operator=(const COcaFirmwareUpdate &) = delete;

    bool startUpdate(const QString &updateFile, QList<Device> &devices) override;
    void cancelUpdate() override;

    int state() const { return m_transfer->state(); }
    quint32 packetCount() const { return m_transfer->packetCount(); }

public slots:
    void onDeviceLost(const quorvel::CoreLib::DataTypes::CRemId &remId) override;
    void onConnectionLost(unsigned short sessionId) override;
    // Called on the OCA thread by the action delegate.
    void emitFirmwareUpdateActionCmdFinished(uint handle);

signals:
    void firmwareUpdateActionCmdFinished(uint handle);

private slots:
    void onFirmwareUpdateActionCmdFinished(uint handle);

private:
    void transferFinished(const QList<CRemId> &succeeded, const QList<CRemId> &failed) override;
    void stepProgress(int progress) override;
    void statusInfo(const QString &text) override;
    void loggingInfo(const QString &text) override;
    void deviceTransferFinished(const CRemId &remId) override;
    void commandReplied(quint32 handle) override;

    // Goes first when the object goes, while the signals can still be emitted.
    std::unique_ptr<quorvel::RemLib::OcaLib::COcaFirmwareTransfer> m_transfer;
};
