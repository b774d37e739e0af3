#pragma once

// CAmpComFirmwareThread: the core library's serial service thread set up for one firmware
// update (owned).

#include "Controller/AServicePortFirmwareThread.h"
#include "dataTypes/DeviceType.h"

#include <memory>

namespace quorvel::CoreLib::DeviceService {
class CAmpComThread;
class CFwUpdateDescriptor;
} // namespace quorvel::CoreLib::DeviceService

namespace P7742::Controller {

class CAmpComFirmwareThread : public AServicePortFirmwareThread
{
    Q_OBJECT

public:
    CAmpComFirmwareThread(const QString &portName, quorvel::CoreLib::DeviceType model,
                          const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor,
                          QObject *parent = nullptr);
    // The core thread's destructor waits for a running action to end.
    ~CAmpComFirmwareThread() override;

    void start() override;
    void cancelAction() override;
    void sendReplyRetry(int retry) override;
    bool isRunning() const override;
    bool fwUpdateSuccess() const override;

private:
    std::unique_ptr<quorvel::CoreLib::DeviceService::CAmpComThread> m_thread;
};

} // namespace P7742::Controller
