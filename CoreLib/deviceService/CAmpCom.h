#pragma once

#include "strund_global.h"
#include "comPort/CSerialPort.h"
#include "dataTypes/DeviceType.h"
#include "deviceService/CFwUpdateDescriptor.h"
#include "deviceService/EMcuCpuType.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

namespace quorvel::CoreLib::SRecord {
class CSRecordRead;
}

namespace quorvel::CoreLib::DeviceService {

class CLoaderCom;

// Base of the serial service drivers of the older amplifiers. A driver lives in the
// service thread for one action; cancelAction and setReplyRetry come from the
// application's thread and only write atomics.
class STRUND_EXPORT CAmpCom : public QObject
{
    Q_OBJECT
public:
    enum EActivePassive : qint32 { Passive = 0, Active = 1 };
    enum EEraseDataType : qint32 {
        EraseFirmwareVersionNumber = 0,
        EraseFixedSettings = 1,
        EraseLogFile = 2,
        EraseAmpPresets = 3,
    };
    // Reply word while a question is open.
    static constexpr int kReplyWaiting = 0xAFFE;

    CAmpCom(const QString &portName, const QString &folder, DeviceType deviceType,
            SleepFunction sleep, QObject *parent = nullptr);

    // The value between the first two delimiters after the first `key`; a key at
    // position 0 does not count. `value` changes only on success.
    virtual bool getTerminalStringValueFromKey(const QString &text, const QString &key,
                                               const QChar &delimiter, QString &value);
    virtual bool isCancelAction() const;
    // The last loader descriptor listing the CPU type wins; else folder/defaultName.
    virtual QString determineFwUpdateLoaderFile(const CFwUpdateDescriptor &descriptor,
                                                int cpuType, const QString &folder,
                                                const QString &defaultName);
    virtual bool updateFirmware(const CFwUpdateDescriptor &descriptor) = 0;
    virtual void cancelAction() = 0;
    virtual void runModePortConfig(ComPort::CSerialPort::SConfig &config) = 0;
    virtual bool readRunModeTerminalString(ComPort::CSerialPort &port, QString &terminal,
                                           QString &error, bool showProgress) = 0;
    virtual bool startServiceAccessControl() = 0;
    virtual bool eraseSettingsData(EEraseDataType type, QString &error) = 0;

    DeviceType deviceType() const { return m_deviceType; }
    void setDeviceType(DeviceType type) { m_deviceType = type; }
    void setReplyRetry(int reply) { m_replyRetry = reply; }
    int replyRetry() const { return m_replyRetry; }
    EMcuCpuType cpuType() const { return m_cpuType; }
    static QString cpuTypeToString(EMcuCpuType type);

    // Emits the question and polls the reply word every 70 ms until it is answered; no
    // time-out, cancel does not end the wait. True when the answer is 1.
    bool askUserAndWaitAnswer(const QString &question);

    // "%1.%2sec", rounded to the nearest tenth.
    static QString secondsText(qint64 ms);
    // "%1min %2sec" above 59999 ms (rounded to the second), else secondsText.
    static QString durationText(qint64 ms);

signals:
    void loggingInfoAmpCom(QString logString);
    void statusInfoAmpCom(QString currentActionText, int progress);
    void askRetryAmpCom(QString retryMsg);
    void replyRetryAmpCom(bool retry);

protected:
    void sleepMs(unsigned long ms) const;
    void log(const QString &text) { emit loggingInfoAmpCom(text); }
    void status(const QString &text, int progress) { emit statusInfoAmpCom(text, progress); }
    void statusAndLog(const QString &text, int progress)
    {
        status(text, progress);
        log(text);
    }
    void logAndStatus(const QString &text, int progress)
    {
        log(text);
        status(text, progress);
    }
    // Runs the run-mode configuration on `port`: applies it when open, else opens.
    // Fills `error` and gives false on failure; `wasOpen` tells which.
    bool prepareRunModePort(ComPort::CSerialPort &port, QString &error, bool &wasOpen);
    // Bytes up to the first NUL.
    static QByteArray cutAtNul(const QByteArray &bytes);
    // Opens `port` with the run-mode configuration; reports a failure.
    bool openServicePort(ComPort::CSerialPort &port);

    // The retry loop of an update: runs attempts until one succeeds (success text as status
    // and log, then "Finished after " and the duration of that attempt), the user declines
    // the question an attempt left (log "Retry was canceled.", then failure text), an
    // attempt fails without a question (failure text) or a cancel comes (status and log
    // "Firmware update canceled by user."). True on success.
    bool runAttempts(const std::function<bool(QString &question)> &attempt,
                     const QString &successText, const QString &failureText,
                     QString (*duration)(qint64));

    using BlockSender = std::function<bool(unsigned int address, const QByteArray &data)>;
    // Sends a loader image block by block through a ROM, with "Upload loader" progress.
    // 0, or -1 (a missing file or an unreadable or unsent block is logged).
    int uploadLoaderBlocks(const QString &file, unsigned int blockSize, const BlockSender &send);
    // Writes an image (total bytes > 0) into flash through the loader with "Uploading
    // Firmware" progress; a failure is logged and reported. A cancel ends it: after a
    // written block with true, else with false.
    bool writeImageBlocks(ComPort::CSerialPort &port, CLoaderCom *loader,
                          SRecord::CSRecordRead &image, unsigned int blockSize,
                          unsigned int total);

    SleepFunction m_sleep;
    QString m_portName;
    QString m_folder;
    DeviceType m_deviceType;
    std::atomic<int> m_replyRetry {0};
    std::atomic<bool> m_cancelAction {false};
    EMcuCpuType m_cpuType = McuUnknown;
};

} // namespace quorvel::CoreLib::DeviceService
