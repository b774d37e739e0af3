#pragma once

#include "strund_global.h"
#include "dataTypes/DeviceType.h"
#include "deviceService/CFwUpdateDescriptor.h"

#include <QString>
#include <QThread>

#include <memory>
#include <mutex>

namespace quorvel::CoreLib::DeviceService {

class CAmpCom;

// Runs one serial service action (firmware update, amplifier detection, service access)
// on a worker thread. Slots run in the owner's thread; the driver lives in the worker.
class STRUND_EXPORT CAmpComThread : public QThread
{
    Q_OBJECT
public:
    enum EAmpComAction : qint32 {
        FirmwareUpdate = 1,
        AmpTypeDetection = 2,
        ServiceAccessControl = 3,
    };

    CAmpComThread(const QString &portName, const QString &folder, DeviceType deviceType,
                  QObject *parent = nullptr);
    // A running action is cancelled (an open question answered no) until it has ended.
    ~CAmpComThread() override;

    void setAction(EAmpComAction action) { m_action = action; }
    EAmpComAction action() const { return m_action; }
    void setFwUpdateDescriptor(const CFwUpdateDescriptor &descriptor);
    CFwUpdateDescriptor fwUpdateDescriptor() const;
    bool fwUpdateSuccess() const { return m_fwUpdateSuccess; }

    // The sleep hook of every driver: the serial clock's sleep (real time by default).
    static void msleepPublic(unsigned long ms);

signals:
    void loggingInfo(QString logString);
    void statusInfo(QString currentActionText, int progress);
    void askRetry(QString retryMsg);
    void ampTypeDetectionResult(quorvel::CoreLib::DeviceType deviceType);

public slots:
    void sendLoggingInfo(QString logInfo);
    void sendStatusInfo(QString currentActionText, int progress);
    void sendAskRetry(QString retryMsg);
    void sendReplyRetry(int retry);
    void cancelAction();

protected:
    void run() override;

private:
    void detectAmpType();
    bool connectSignalsFromAmpCom();
    // A new driver for the type, or null; installed as m_ampCom under the lock.
    CAmpCom *installDriver(DeviceType type);
    void removeDriver();

    DeviceType m_deviceType;
    QString m_portName;
    QString m_folder;
    // Set, used and cleared under m_ampComMutex: the owner's slots reach it while the
    // worker creates and deletes drivers.
    std::unique_ptr<CAmpCom> m_ampCom;
    mutable std::mutex m_ampComMutex;
    EAmpComAction m_action = EAmpComAction(0);
    CFwUpdateDescriptor m_fwUpdateDescriptor;
    bool m_fwUpdateSuccess = false;
};

} // namespace quorvel::CoreLib::DeviceService
