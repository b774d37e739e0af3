#pragma once

// AServicePortFirmwareThread: the serial service thread that runs a firmware update on a
// service port, as the firmware update control uses it; CAmpComFirmwareThread forwards to
// the core library's thread, tests put a scripted thread in its place. Its signals arrive on
// the owner's thread.

#include <QObject>
#include <QString>

namespace P7742::Controller {

class AServicePortFirmwareThread : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts (or starts again) the update on the worker thread.
    virtual void start() = 0;
    virtual void cancelAction() = 0;
    // The answer to a question: 1 continues, 0 cancels.
    virtual void sendReplyRetry(int retry) = 0;
    virtual bool isRunning() const = 0;
    virtual bool fwUpdateSuccess() const = 0;

signals:
    void loggingInfo(QString logString);
    void statusInfo(QString statusStr, int progress);
    void askRetry(QString message);
    // The run has ended (delivered after the worker stopped).
    void finished();
};

} // namespace P7742::Controller
