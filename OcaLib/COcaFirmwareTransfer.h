#pragma once

// The firmware transfer shared by the device layer and the update tool: an update pack's
// package file goes out in numbered packets through the devices' firmware managers (start,
// image data per packet, end), all devices in lock-step. Devices that fail or are lost are
// dropped; the others go on. What differs between the two senders (packet size, wording,
// whether a cancelled transfer reports its end) is a profile; each keeps a thin QObject
// front that owns one transfer and passes its events on as signals.

#include "tolvar_global.h"

#include "dataTypes/CRemId.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

namespace quorvel::RemLib::OcaLib {

class COcaFirmwareUpdateActionAsyncDelegate;

// The wording and sizes of one sender. Texts are translated in the profile's context; each
// %-argument is described beside it.
struct COcaFirmwareTransferProfile
{
    // One step's log lines (%1 device, %2 session; image data sent: %1 packet, %2, %3).
    struct StepTexts
    {
        const char *sent;
        const char *notSent;
        const char *answerFailed; // %3 the status
        const char *answerGood; // null: none logged
    };

    const char *context;
    // Bytes per packet; the first packet holds the 8-byte header and then the file.
    quint32 packetSize;
    // Whether a transfer cancelled with devices in it reports its end (firmwareUpdateFinished
    // after the last end answer). A cancel with no device left reports it at once either way.
    bool cancelReportsEnd;
    StepTexts start;
    StepTexts imageData;
    StepTexts end;
    const char *statusPackageMissing;
    const char *statusPackageUnopenable;
    const char *statusPackageEmpty;
    const char *statusSendingEnd;
    const char *statusAllStartsFailed;
    const char *logPackUnopenable; // %1 the update file
    const char *logPackWithoutName; // %1 the update file
    const char *logEndOfFile;
};

// What a transfer tells its owner. Every call but commandReplied comes on the owner's thread,
// from inside the transfer's own calls.
class COcaFirmwareTransferEvents
{
public:
    using CRemId = CoreLib::DataTypes::CRemId;

    virtual ~COcaFirmwareTransferEvents() = default;
    virtual void transferFinished(const QList<CRemId> &succeeded, const QList<CRemId> &failed) = 0;
    virtual void stepProgress(int progress) = 0;
    virtual void statusInfo(const QString &text) = 0;
    virtual void loggingInfo(const QString &text) = 0;
    // One device has completed EndUpdateProcess without an earlier failure.
    virtual void deviceTransferFinished(const CRemId &remId) { Q_UNUSED(remId) }
    // On the OCA thread: the answer to handle is in. The owner hands the handle back to
    // commandFinished() on its own thread.
    virtual void commandReplied(quint32 handle) = 0;
};

class TOLVAR_EXPORT COcaFirmwareTransfer
{
public:
    using CRemId = CoreLib::DataTypes::CRemId;
    using Device = QPair<CRemId, quint16>;

    // The request a response handle belongs to.
    struct HandleInfo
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
    static constexpr quint32 HeaderSize = 8;

    // Both must outlive the transfer.
    COcaFirmwareTransfer(const COcaFirmwareTransferProfile &profile,
                         COcaFirmwareTransferEvents &events);
    // Ends every outstanding request first, so that no answer reaches the events any more.
    ~COcaFirmwareTransfer();
    COcaFirmwareTransfer(const COcaFirmwareTransfer &) = delete;
    COcaFirmwareTransfer &operator=(const COcaFirmwareTransfer &) = delete;

    // The checks before anything is sent (device list, update pack, package file); false with
    // its status and log lines, never with transferFinished.
    bool prepare(const QString &updateFile, const QList<Device> &devices);
    // Sends StartUpdateProcess to every device; false (after transferFinished) when it went
    // out to none.
    bool begin();
    // A refusal between prepare() and begin(): the status and log lines, then false.
    bool failStart(const QString &status, const QString &logging);

    void cancel();
    void connectionLost(quint16 sessionId);
    // Every device of the transfer with that remote id and a session.
    void deviceLost(const CRemId &remId);
    // The answer to handle, on the owner's thread.
    void commandFinished(quint32 handle);

    // The package file named by an update pack: a relative name inside the pack's folder
    // (sub-folders allowed, no way out through a symbolic link).
    static bool extractPackageFileName(const COcaFirmwareTransferProfile &profile,
                                       const QString &updateFile, QString &packageFile,
                                       QString &errorText);

    int state() const { return m_state; }
    quint32 totalLength() const { return m_totalLength; }
    quint32 packetCount() const { return m_packetCount; }

private:
    QString text(const char *source) const;
    void log(const QString &text);
    const COcaFirmwareTransferProfile::StepTexts &stepTexts(qint32 type) const;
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
    void endOutstandingRequests();

    const COcaFirmwareTransferProfile &m_profile;
    COcaFirmwareTransferEvents &m_events;
    int m_state = Idle;
    QString m_packageFile;
    QFile m_file;
    quint32 m_totalLength = 0;
    quint32 m_packetCount = 0;
    quint32 m_packetCounter = 0;
    bool m_cancel = false;
    // Above 0 while the update moves on from a step: a device lost meanwhile (in a nested event
    // loop of a slot) is only taken out, and the move under way goes on without it.
    int m_stepping = 0;
    QHash<quint32, HandleInfo> m_handles;
    QHash<quint16, CRemId> m_sessions;
    QList<Device> m_devices;
    QList<quint16> m_active;
    QList<quint16> m_awaited;
    QList<quint16> m_endList;
    QList<CRemId> m_succeeded;
    QList<CRemId> m_failed;
    std::vector<unsigned char> m_packet;
    std::unique_ptr<COcaFirmwareUpdateActionAsyncDelegate> m_delegate;
};

} // namespace quorvel::RemLib::OcaLib
