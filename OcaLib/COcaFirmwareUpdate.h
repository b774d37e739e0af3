#pragma once

#include "COcaConnectionLostDelegate.h"
#include "COcaDeviceIdent.h"
#include "OcaLibTypes.h"
#include "tolvar_global.h"

#include "dataTypes/CRemId.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <memory>
#include <vector>

namespace quorvel::RemLib::OcaLib {

class COcaFirmwareUpdateActionAsyncDelegate;

using CRemId = CoreLib::DataTypes::CRemId;

// Updates the firmware of several devices at once: the package file named by an update pack
// goes out in numbered packets through the devices' firmware managers (start, image data per
// packet, end), all devices in lock-step. Devices that fail or are lost are dropped; the
// others go on. Lives on one thread; the OCA thread only posts completions to it.
class TOLVAR_EXPORT COcaFirmwareUpdate : public QObject
{
    Q_OBJECT
public:
    // The request a response handle belongs to.
    struct COcaFwUpdateHandleInfo
    {
        quint16 sessionId = 0;
        qint32 actionRequestType = 0;
    };
    enum ActionRequestType : qint32 {
        StartUpdateProcess = 1,
        AddImageData = 3,
        EndUpdateProcess = 7,
    };
    enum State : int {
        Idle = 1,
        Starting = 2,
        SendingImageData = 3,
        Ending = 4,
    };
    using Device = QPair<CRemId, quint16>;

    // Bytes per packet; the first packet holds the 8-byte header and then the file.
    static constexpr quint32 PacketSize = 6076;
    static constexpr quint32 HeaderSize = 8;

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

    int state() const { return m_state; }
    quint32 totalLength() const { return m_totalLength; }
    quint32 packetCount() const { return m_packetCount; }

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
    bool failStart(const QString &status, const QString &logging);
    void log(const QString &text);
    // Begins the step's request to every device of the list; awaited := the list after it.
    void sendStep(qint32 type, QList<quint16> &stepList);
    bool runStartStep();
    bool runImageDataStep();
    bool runEndStep();
    bool readPacket();
    bool beginRequest(qint32 type, quint16 sessionId, quint32 &handle) const;
    void allDevicesFinishedStep();
    void afterStart();
    void afterPacket();
    void afterEnd();
    void enterEndStep();
    void finishUpdate();
    void removeDeviceFromUpdate(quint16 sessionId, bool keepInEndList);
    void handleDeviceLost(quint16 sessionId, const QString &reason);
    CRemId getSessionIdToRemId(quint16 sessionId) const;
    QString deviceText(quint16 sessionId) const;
    // Ends every outstanding request so that no answer reaches the delegate any more.
    void endOutstandingRequests();

    int m_state = Idle;
    QString m_updateFile;
    QString m_packageFile;
    QFile m_file;
    quint32 m_totalLength = 0;
    quint32 m_packetCount = 0;
    quint32 m_packetCounter = 0;
    bool m_cancel = false;
    // Above 0 while the update moves on from a step: a device lost meanwhile (in a nested event
    // loop of a slot) is only taken out, and the move under way goes on without it.
    int m_stepping = 0;
    QHash<quint32, COcaFwUpdateHandleInfo> m_handles;
    QHash<quint16, CRemId> m_sessions;
    QList<Device> m_devices;
    QList<quint16> m_active;
    QList<quint16> m_awaited;
    QList<quint16> m_endList;
    QList<CRemId> m_succeeded;
    QList<CRemId> m_failed;
    std::vector<unsigned char> m_packet;
    std::unique_ptr<COcaFirmwareUpdateActionAsyncDelegate> m_delegate;
    QPointer<COcaConnectionLostDelegate> m_connectionLost;
    QPointer<QObject> m_browseCallback;
};

} // namespace quorvel::RemLib::OcaLib
