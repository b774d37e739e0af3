#pragma once

#include "COcaConnectionLostDelegate.h"
#include "COcaDeviceIdent.h"
#include "COcaFirmwareTransfer.h"
#include "OcaLibTypes.h"
#include "tolvar_global.h"

#include "dataTypes/CRemId.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace quorvel::RemLib::OcaLib {

using CRemId = CoreLib::DataTypes::CRemId;

// Updates the firmware of several devices at once with the device layer's packets (6076
// bytes) and wording; a cancelled update reports its end. It listens to the layer's own
// connection-lost delegate and service browser. Lives on one thread; the OCA thread only posts
// completions to it.
class TOLVAR_EXPORT COcaFirmwareUpdate : public QObject, private COcaFirmwareTransferEvents
{
    Q_OBJECT
public:
    using COcaFwUpdateHandleInfo = COcaFirmwareTransfer::HandleInfo;
    enum ActionRequestType : qint32 {
        StartUpdateProcess = COcaFirmwareTransfer::StartUpdateProcess,
        AddImageData = COcaFirmwareTransfer::AddImageData,
        EndUpdateProcess = COcaFirmwareTransfer::EndUpdateProcess,
    };
    enum State : int {
        Idle = COcaFirmwareTransfer::Idle,
        Starting = COcaFirmwareTransfer::Starting,
        SendingImageData = COcaFirmwareTransfer::SendingImageData,
        Ending = COcaFirmwareTransfer::Ending,
    };
    using Device = COcaFirmwareTransfer::Device;

    static constexpr quint32 PacketSize = 6076;
    static constexpr quint32 HeaderSize = COcaFirmwareTransfer::HeaderSize;

    COcaFirmwareUpdate();
    ~COcaFirmwareUpdate() override;
    COcaFirmwareUpdate(const COcaFirmwareUpdate &) = delete;
    COcaFirmwareUpdate &operator=(const COcaFirmwareUpdate &) = delete;

    // True when StartUpdateProcess went out to at least one device. The browse callback is
    // any object with the signal deviceLost(COcaDeviceIdent,quint32); both may be null.
    bool startUpdate(const QString &updateFile, const QList<Device> &devices,
                     COcaConnectionLostDelegate *connectionLost, QObject *browseCallback);

    // The package file named by the update pack: a relative name inside the pack's folder.
    static bool extractBinFileNameFromUpdateFile(const QString &updateFile, QString &packageFile,
                                                 QString &errorText);

    int state() const { return m_transfer->state(); }
    quint32 totalLength() const { return m_transfer->totalLength(); }
    quint32 packetCount() const { return m_transfer->packetCount(); }

signals:
    void firmwareUpdateFinished(QList<CRemId> devicesSuccess, QList<CRemId> devicesFailed);
    void firmwareUpdateStepProgress(int progress);
    void firmwareUpdateStatusInfo(QString statusInfo);
    void firmwareUpdateLoggingInfo(QString loggingInfo);
    void firmwareUpdateActionCmdFinished(quint32 handle);

public slots:
    void cancelUpdate();
    // Called on the OCA thread by the action delegate.
    void emitFirmwareUpdateActionCmdFinished(quint32 handle);

private slots:
    void onConnectionLost(OcaLibSessionId sessionId);
    void onDeviceLost(COcaDeviceIdent ident, uint address);
    void onFirmwareUpdateActionCmdFinished(quint32 handle);

private:
    void transferFinished(const QList<CRemId> &succeeded, const QList<CRemId> &failed) override;
    void stepProgress(int progress) override;
    void statusInfo(const QString &text) override;
    void loggingInfo(const QString &text) override;
    void commandReplied(quint32 handle) override;

    // Goes first when the object goes, while the signals can still be emitted.
    std::unique_ptr<COcaFirmwareTransfer> m_transfer;
    QPointer<COcaConnectionLostDelegate> m_connectionLost;
    QPointer<QObject> m_browseCallback;
};

} // namespace quorvel::RemLib::OcaLib
