#pragma once

#include "strund_global.h"
#include "comPort/CSerialPort.h"
#include "deviceService/EMcuCpuType.h"

#include <QObject>

#include <atomic>

namespace quorvel::CoreLib::DeviceService {

// The monitor ROM of the MC68HC908AZ60 / AZ60A: every byte sent comes back twice.
// Runs in the service thread; only the cancel flag is set from another thread.
class STRUND_EXPORT CHc8MonitorRomCom : public QObject
{
    Q_OBJECT
public:
    explicit CHc8MonitorRomCom(SleepFunction sleep, QObject *parent = nullptr);

    void serialPortConfig(ComPort::CSerialPort::SConfig &config) const;
    static int initialBaudrate() { return 2215; }
    static int speedUpBaudrate() { return 28800; }
    unsigned int maxTransferBlockSize() const { return 64; }

    bool sendByteAndCheckEcho(ComPort::CSerialPort &port, const unsigned char *byte,
                              unsigned int echoCount);
    bool readByteCommand(ComPort::CSerialPort &port, unsigned short address,
                         unsigned char &value);
    bool writeByteCommand(ComPort::CSerialPort &port, unsigned short address,
                          unsigned char value);
    bool indexedReadCommand(ComPort::CSerialPort &port, unsigned char *twoBytes);
    bool indexedWriteCommand(ComPort::CSerialPort &port, const unsigned char *value);
    bool readStackPointerCommand(ComPort::CSerialPort &port, unsigned short &stackPointer);
    bool runUserProgramCommand(ComPort::CSerialPort &port);
    bool sendSecurity(ComPort::CSerialPort &port, const unsigned char *eightBytes);
    bool checkSecurityUnlocked(ComPort::CSerialPort &port, bool *unlocked);
    bool detectCpuType(ComPort::CSerialPort &port, EMcuCpuType &type);
    bool setBaudrate(ComPort::CSerialPort &port, ComPort::CSerialPort::SConfig config);
    bool writeBlock(ComPort::CSerialPort &port, unsigned short address,
                    const unsigned char *data, unsigned short count);
    bool execute(ComPort::CSerialPort &port, unsigned short startAddress);
    // 1 when a byte came, 0 after `polls` steps or on cancel, negative on a port error.
    int waitOneByteResponse(unsigned long polls, ComPort::CSerialPort &port,
                            unsigned char &byte);

    void setCancelFlag(bool cancel) { m_cancel = cancel; }
    bool cancelFlag() const { return m_cancel; }

private:
    bool sendCommand(ComPort::CSerialPort &port, const unsigned char *bytes, unsigned int count);

    SleepFunction m_sleep;
    std::atomic<bool> m_cancel {false};
};

} // namespace quorvel::CoreLib::DeviceService
