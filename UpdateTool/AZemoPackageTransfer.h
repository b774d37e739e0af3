#pragma once

#include "dataTypes/CRemId.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

namespace quorvel::TovanUpdate {

// What the update engine uses of the transfer of the initial package over OCA: start, cancel,
// the two losses and five signals. The tool's COcaFirmwareUpdate is the one in the product;
// tests script their own.
class AZemoPackageTransfer : public QObject
{
    Q_OBJECT

public:
    using CRemId = CoreLib::DataTypes::CRemId;
    using Device = QPair<CRemId, unsigned short>;

    explicit AZemoPackageTransfer(QObject *parent = nullptr)
        : QObject(parent)
    { }

    // True when the transfer to the listed sessions has started; false, without
    // firmwareUpdateFinished, when it cannot start.
    virtual bool startUpdate(const QString &updateFile, QList<Device> &devices) = 0;
    virtual void cancelUpdate() = 0;

public slots:
    virtual void onDeviceLost(const quorvel::CoreLib::DataTypes::CRemId &remId) = 0;
    virtual void onConnectionLost(unsigned short sessionId) = 0;

signals:
    void firmwareUpdateFinished(const QList<quorvel::CoreLib::DataTypes::CRemId> &devicesSuccess,
                                const QList<quorvel::CoreLib::DataTypes::CRemId> &devicesFailed);
    void firmwareUpdateStepProgress(int progress);
    void firmwareUpdateStatusInfo(const QString &statusInfo);
    void firmwareUpdateLoggingInfo(const QString &loggingInfo);
    void firmwareUpdateTransferFinishedForDevice(const quorvel::CoreLib::DataTypes::CRemId &remId);
};

} // namespace quorvel::TovanUpdate
