#pragma once

// AFirmwareOcaRoad: the OCA module's firmware transfer as the firmware update control uses
// it (start, abort, terminate and its four reports); COcaFirmwareRoad forwards to the
// application's OCA module, tests put a scripted road in its place.

#include "dataTypes/CRemId.h"

#include <QList>
#include <QObject>
#include <QString>

namespace P7742::Controller {

class AFirmwareOcaRoad : public QObject
{
    Q_OBJECT

public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;

    using QObject::QObject;

    // Starts one transfer to the devices; false when the module refuses (for example while
    // an update object of an earlier transfer exists).
    virtual bool firmwareUpdateStart(const QList<CRemId> &remIds, const QString &updateFile) = 0;
    virtual void firmwareUpdateAbort() = 0;
    // Ends the update object (deleted later with true); a new start is possible afterwards.
    virtual void firmwareUpdateTerminate(bool deleteLater) = 0;

signals:
    void firmwareUpdateFinished(QList<quorvel::CoreLib::DataTypes::CRemId> devicesSuccess,
                                QList<quorvel::CoreLib::DataTypes::CRemId> devicesFailed);
    void firmwareUpdateStepProgress(int progress);
    void firmwareUpdateStatusInfo(QString statusInfo);
    void firmwareUpdateLoggingInfo(QString loggingInfo);
};

} // namespace P7742::Controller
