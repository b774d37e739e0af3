#pragma once

// Poll steps and sleeps shared by the ROM and loader protocols (internal).

#include "comPort/CSerialPort.h"
#include "deviceService/EMcuCpuType.h"

#include <atomic>

namespace quorvel::CoreLib::DeviceService::ServiceWait {

// Sleeps through the hook; without one through QThread::msleep.
void sleep(SleepFunction hook, unsigned long ms);

// Up to `polls` poll steps (0 counts as 1): cancel test, one device read, take what
// fits behind what came, 1 ms sleep when nothing came. Stops once `expected` bytes are
// in. Gives the bytes received, 0 on cancel or time-out with nothing, -1 on a port error.
int receive(ComPort::CSerialPort &port, const std::atomic<bool> &cancel, SleepFunction hook,
            unsigned long polls, unsigned char *buffer, unsigned int size,
            unsigned int expected);

// A loader's receive: with expected <= 0 one sleep of `polls` ms, one device read and
// whatever is buffered (no cancel test); otherwise receive().
int loaderResponse(ComPort::CSerialPort &port, const std::atomic<bool> &cancel,
                   SleepFunction hook, unsigned long polls, int expected,
                   unsigned char *buffer, unsigned int size);

// Low 8 bits of the sum of `count` bytes (0 without data).
unsigned char sum8(const unsigned char *data, unsigned int count);

// The service's line settings at a speed: no parity, 8 data bits, one stop bit, RTS and
// DTR not asserted, no CTS/DSR flow control, local mode.
void lineConfig(ComPort::CSerialPort::SConfig &config, int baudrate);

// True when all `count` bytes went out.
bool sendAll(ComPort::CSerialPort &port, const unsigned char *data, unsigned int count);

} // namespace quorvel::CoreLib::DeviceService::ServiceWait
