#pragma once

#include "UpdateTypes.h"

#include "CanDevice/CanDeviceTypes.h"
#include "CanStream/AStreaming.h"
#include "CanStream/StreamTypes.h"
#include "CanStream/StreamingError.h"
#include "stopwatch/CStopwatch.h"

#include <QObject>
#include <QSet>
#include <QVariant>
#include <QVector>

#include <functional>

namespace quorvel::Carnit {
class ATimer;
}

namespace quorvel::RemLib::CanLib {
class CCanLib;
}

namespace quorvel::RemLib::CanLib::CanStream {
class AStreamInfo;
}

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

class CUpdateScript;

// Carries out an update script over a list of CAN devices: a verification pass that runs
// every line at once in verify-only mode, then the real run on a 100 ms timer that waits
// after each step for the devices' acknowledgements, a fixed time or a time-out, and retries
// (stream idents, the line or the UPDATEBLOCK) at most four times per run. Lives in the
// thread of its library object; takes the library's mutex for every device-list access.
class KESSEN_EXPORT CUpdateFirmwareCan : public QObject
{
    Q_OBJECT
public:
    // Figures of one step kind: time limit (-1 unchanged), fixed wait, stream command (-1
    // none), send delay in the real run, and whether the job awaits acknowledgements.
    struct StepFigures
    {
        UpdateAction action;
        qint32 timeoutMax;
        qint32 waitMs;
        qint32 command;
        quint16 sendDelay;
        bool awaitAcknowledge;
    };
    // The figures of an action; null for actions without a step.
    static const StepFigures *stepFigures(UpdateAction action);

    // The sleep of the start-loader step (real by default); null restores the real one.
    using SleepFunction = std::function<void(int ms)>;
    static void setSleepFunction(SleepFunction sleep);

    CUpdateFirmwareCan(const QList<uint> &devices, CUpdateScript *script, CCanLib *lib,
                       QObject *parent = nullptr);
    ~CUpdateFirmwareCan() override;

    bool simulateUpdate();
    bool update();
    QString createErrorMessage() const;

    ProcessActionState writeStreaming(CanStream::AStreamInfo *info, bool flag,
                                      const QString &fileName);
    void wait(int ms);
    void onFinishedCurrentAction();
    void clearReadFiles();
    void clearAcknowledges();
    int collectStreamIdents();
    void checkProcessActionState(ProcessActionState state);

    ProcessActionState nextStep();
    void acknowledged();
    bool waitingForAcknowledge() const;
    bool waiting();
    void reset();
    void raiseTimoutTimer(bool resetRetries = false);
    ProcessActionState repeatLastAction();
    ProcessActionState repeatLastWriteAction();
    bool retryAction();
    void devicesNotResponding(QList<uint> &out) const;

    // State, for the library and for tests.
    qint32 runState() const { return m_runState; }
    UpdateAction currentAction() const { return m_currentAction; }
    qint32 result() const { return m_result; }
    qint32 timeoutMax() const { return m_timeoutMax; }
    qint32 waitTime() const { return m_waitTime; }
    qint32 retryCount() const { return m_retryCount; }
    qint32 updateBlockLine() const { return m_updateBlockLine; }
    bool cancelEnabled() const { return m_cancelEnabled; }
    bool isAckPending() const { return m_ackPending; }
    quint8 requiredLoginLevel() const { return m_requiredLoginLevel; }
    const QList<uint> &sectionDevices() const { return m_sectionDevices; }
    CanStream::AStreaming *streamJob() const { return m_streamJob; }
    quint64 totalElapsed() const { return m_totalStopwatch.elapsed(); }
    bool isTimerRunning() const { return m_updateTimer != nullptr; }

signals:
    void enterAction(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action,
                     QString *message);
    void finishedAction(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action,
                        qulonglong duration, QString *message);
    void stepProgress(int step);
    void cancelStateChanged(bool enabled);
    void stateMessageChanged(QString newMessage);
    void finished(bool success);
    void timeout();
    void error(QString message);
    void deviceError(uint deviceKey, quorvel::RemLib::CanLib::CanStream::StreamingError error);

public slots:
    void abort(bool reboot);
    void abort();
    void processAction(int commandIndex,
                       quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action,
                       const QVector<QVariant> &data,
                       quorvel::RemLib::CanLib::FirmwareUpdate::ProcessActionState &state);
    void onLoginlevelAcknowledged(quint16 deviceId, uchar loginlevel);
    void onUpdateTimer();
    void onWriteStreamFinished();
    void onStreamingDeviceError(uint deviceKey,
                                quorvel::RemLib::CanLib::CanStream::StreamingError err);
    void onWriteStreamingError(quorvel::RemLib::CanLib::CanDevice::WriteStreamingResult wsr);
    void onWriteStreamingTimeout(quorvel::RemLib::CanLib::CanStream::CDeviceKeyList devices);

protected:
    using Params = QVector<QVariant>;
    virtual ProcessActionState processLoader(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processHardwareType(UpdateAction action, int line,
                                                   const Params &data);
    virtual ProcessActionState processUntag(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processLoginlevel(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processMemoryWrite(UpdateAction action, int line,
                                                  const Params &data);
    virtual ProcessActionState processCmdLoopmode(UpdateAction action, int line,
                                                  const Params &data);
    virtual ProcessActionState processCmdBootFirmware(UpdateAction action, int line,
                                                      const Params &data);
    virtual ProcessActionState processCmdEraseFlash(UpdateAction action, int line,
                                                    const Params &data);
    virtual ProcessActionState processCmdEraseFlashBlock(UpdateAction action, int line,
                                                         const Params &data);
    virtual ProcessActionState processCmdStartLoader(UpdateAction action, int line,
                                                     const Params &data);
    virtual ProcessActionState processChecksumS19(UpdateAction action, int line,
                                                  const Params &data);
    virtual ProcessActionState processLoadS19(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processWait(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processMessage(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processLoadBin(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processSection(UpdateAction action, int line, const Params &data);
    virtual ProcessActionState processUpdateBlock(UpdateAction action, int line,
                                                  const Params &data);
    virtual ProcessActionState processUpdateBlockEnd(UpdateAction action, int line,
                                                     const Params &data);
    virtual ProcessActionState processCancel(UpdateAction action, int line, const Params &data);

private:
    bool verifying() const { return m_runState == 2; }
    // The installed sleep, else a real one.
    static void sleepMs(int ms);
    // Starts a step: stopwatch, current action, enterAction in the real run.
    void startStep(UpdateAction action, const QString *text = nullptr);
    ProcessActionState missingParameters();
    // The command steps: option of the figures, send, fixed wait; -5 or the send's result.
    ProcessActionState commandStep(UpdateAction action, const QString &fileName = QString());
    // The memory, binary-file and S-record steps' stream data.
    ProcessActionState streamDataStep(CanStream::AStreamInfo::StreamDataType type,
                                      const QString &memType, const QString &address,
                                      const QByteArray &bytes, const QString &fileName);
    // Where an upload step finds its parameters: data type, parameter count, and the
    // indexes of path, memory type and address (-1 none).
    struct UploadLayout
    {
        CanStream::AStreamInfo::StreamDataType type;
        int minimum;
        int path;
        int memoryType;
        int address;
    };
    ProcessActionState uploadStep(UpdateAction action, const Params &data,
                                  const UploadLayout &layout);
    // A retry after a time-out or an error.
    void markRetry();
    // Ends the run after the fifth failure with the given error text (none: timeout()).
    void failRun(const QString &errorText);
    void onJobFailure(const QString &errorText);
    bool fileMissing(const QString &path);
    qint64 sinceTimeoutMark() const;

    CCanLib *m_lib = nullptr;
    CUpdateScript *m_script = nullptr;
    qint32 m_runState = 0;
    UpdateAction m_currentAction = NoAction;
    qint32 m_result = 0;
    QList<uint> m_devices;
    QList<uint> m_sectionDevices;
    bool m_ackPending = false;
    bool m_identRequestPending = false;
    Carnit::ATimer *m_updateTimer = nullptr;
    qint64 m_scriptErrorLine = -1;
    qint32 m_errorLine = -1;
    qint32 m_timeoutMax = 10000;
    qint64 m_waitTimerMs = -1;
    qint32 m_waitTime = 0;
    quint8 m_requiredLoginLevel = 5;
    CanStream::AStreaming *m_streamJob = nullptr;
    bool m_onlyTaggedIdents = false;
    QString m_fileName;
    bool m_retryBlockPending = false;
    bool m_retryLinePending = false;
    qint32 m_updateBlockLine = -1;
    qint64 m_timeoutTimerMs = 0;
    bool m_finishedEmitted = false;
    qint32 m_retryCount = 0;
    QSet<uint> m_acknowledgedDevices;
    bool m_cancelEnabled = true;
    // Each reports its last measurement when the runner goes: named, so the log line says
    // what the microseconds are.
    CoreLib::CStopwatch m_totalStopwatch { QStringLiteral("CAN firmware update: microseconds of the whole run:") };
    CoreLib::CStopwatch m_actionStopwatch { QStringLiteral("CAN firmware update: microseconds of the last step:") };
    bool m_skipLoader = false;
    QMetaObject::Connection m_loginConnection;
    QMetaObject::Connection m_scriptConnection;
};

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
