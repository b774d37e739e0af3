#pragma once

#include "strund_global.h"
#include "comPort/CSerialPort.h"
#include "deviceService/EMcuCpuType.h"

#include <QObject>

#include <atomic>

namespace quorvel::CoreLib::DeviceService {

// The boot ROM of the MB90F540 / MB90F340: probe, load a program into RAM, start it.
// Runs in the service thread; only the cancel flag is set from another thread.
class STRUND_EXPORT CFujitsuBiRomCom : public QObject
{
    Q_OBJECT
public:
    explicit CFujitsuBiRomCom(SleepFunction sleep, QObject *parent = nullptr);

    void serialPortConfig(ComPort::CSerialPort::SConfig &config) const;
    unsigned int maxTransferBlockSize() const { return 64; }

    bool checkCom(ComPort::CSerialPort &port);
    bool uploadBlock(ComPort::CSerialPort &port, unsigned short address,
                     const unsigned char *data, unsigned short count);
    bool execute(ComPort::CSerialPort &port);
    // Count of the first non-empty read, 0 after `polls` steps or on cancel.
    int waitResponse(unsigned long polls, ComPort::CSerialPort &port, unsigned char *buffer,
                     unsigned int size);

    void setCancelFlag(bool cancel) { m_cancel = cancel; }
    bool cancelFlag() const { return m_cancel; }

private:
    SleepFunction m_sleep;
    std::atomic<bool> m_cancel {false};
};

} // namespace quorvel::CoreLib::DeviceService
