// Poll steps and sleeps shared by the ROM and loader protocols.
#include "deviceService/ServiceWait.h"

#include "comPort/CSerialPort.h"

#include <QThread>

namespace quorvel::CoreLib::DeviceService::ServiceWait {

void sleep(SleepFunction hook, unsigned long ms)
{
    if (hook)
        hook(ms);
    else
        QThread::msleep(ms);
}

int receive(ComPort::CSerialPort &port, const std::atomic<bool> &cancel, SleepFunction hook,
            unsigned long polls, unsigned char *buffer, unsigned int size,
            unsigned int expected)
{
    if (polls == 0)
        polls = 1;
    unsigned int got = 0;
    for (unsigned long step = 0; step < polls; ++step) {
        if (cancel.load())
            return 0;
        if (!port.isOpened())
            return -1;
        port.onPollTimerTimeout();
        const int n = got < size ? port.read(buffer + got, size - got) : 0;
        if (n < 0)
            return -1;
        got += unsigned(n);
        if (got >= expected)
            return int(got);
        if (n == 0)
            sleep(hook, 1);
    }
    return int(got);
}

int loaderResponse(ComPort::CSerialPort &port, const std::atomic<bool> &cancel,
                   SleepFunction hook, unsigned long polls, int expected,
                   unsigned char *buffer, unsigned int size)
{
    if (expected <= 0) {
        sleep(hook, polls);
        port.onPollTimerTimeout();
        return port.read(buffer, size);
    }
    return receive(port, cancel, hook, polls, buffer, size, uint(expected));
}

unsigned char sum8(const unsigned char *data, unsigned int count)
{
    unsigned int sum = 0;
    for (unsigned int i = 0; data && i < count; ++i)
        sum += data[i];
    return uchar(sum);
}

void lineConfig(ComPort::CSerialPort::SConfig &config, int baudrate)
{
    using ComPort::CSerialPort;
    config = CSerialPort::SConfig();
    config.baudrate = baudrate;
    config.parity = CSerialPort::ParityNone;
    config.dataBits = 8;
    config.stopBits = CSerialPort::OneStopBit;
    config.rts = CSerialPort::Off;
    config.dtr = CSerialPort::Off;
    config.ctsFlow = false;
    config.dsrFlow = false;
    config.localMode = true;
}

bool sendAll(ComPort::CSerialPort &port, const unsigned char *data, unsigned int count)
{
    return count == 0 || port.write(data, count) == int(count);
}

} // namespace quorvel::CoreLib::DeviceService::ServiceWait
