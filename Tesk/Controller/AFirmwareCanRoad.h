#pragma once

// AFirmwareCanRoad: the CAN library's script-driven firmware update as the firmware update
// control uses it (device keys, transmit queues, stream idents, the run and its reports);
// CCanFirmwareRoad forwards to the application's CAN module, tests put a scripted road in
// its place.

#include "CanStream/StreamingError.h"
#include "FirmwareUpdate/UpdateTypes.h"
#include "dataTypes/CRemId.h"

#include <QList>
#include <QObject>
#include <QString>

namespace P7742::Controller {

class AFirmwareCanRoad : public QObject
{
    Q_OBJECT

public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using UpdateAction = quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction;
    using StreamingError = quorvel::RemLib::CanLib::CanStream::StreamingError;

    using QObject::QObject;

    // The CAN device key of the remote id; 0 when the module knows no address for it.
    virtual quint32 deviceKey(const CRemId &remId) const = 0;
    // Data packages still waiting in the transmit queues.
    virtual int pendingDataPackages() = 0;
    // Under the library's lock: with clearFirst, forgets the stream ident and the buffered
    // streaming data of every key the device list knows; then broadcasts one stream-ident
    // request.
    virtual void requestStreamIdents(const QList<uint> &keys, bool clearFirst) = 0;
    // Under the lock: whether every key that the device list knows has its stream ident (a
    // key the list lacks is not waited for).
    virtual bool streamIdentsArrived(const QList<uint> &keys) = 0;
    // 0 when the run started; otherwise errorText says why.
    virtual int updateFirmware(const QList<uint> &keys, const QString &scriptPath, QString &errorText) = 0;
    virtual bool isFirmwareUpdating() const = 0;
    virtual void abortFirmwareUpdate(bool reboot) = 0;

signals:
    void deviceFirmwareUpdateFinished(bool success);
    void deviceFirmwareUpdateError(QString message);
    void deviceFirmwareUpdateStateMessageChanged(QString message);
    void deviceFirmwareUpdateStepProgress(int progress);
    // The text behind the pointer is read during the call only.
    void deviceFirmwareUpdateEnterAction(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action, QString *message);
    void deviceFirmwareUpdateFinishedAction(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action,
                                            qulonglong duration, QString *message);
    void deviceFirmwareUpdateTimout();
    void deviceFirmwareUpdateDeviceError(uint deviceKey, quorvel::RemLib::CanLib::CanStream::StreamingError error);
    void deviceFirmwareUpdateCancelStateChanged(bool enabled);
};

} // namespace P7742::Controller
