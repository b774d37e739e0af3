#pragma once

#include "comPort/ASerialPortBackend.h"

namespace quorvel::CoreLib::ComPort {

// Serial devices through termios. Rates without a B-constant go through termios2/BOTHER
// (LinuxBaudrate). RTS handshake and CTS flow map to CRTSCTS; DTR handshake and DSR flow
// have no counterpart and are ignored.
class LinuxTermiosBackend : public ASerialPortBackend
{
public:
    int openDevice(const QString &path) override;
    int closeDevice(int fd) override;
    int applyConfig(int fd, const CSerialPort::SConfig &config) override;
    qint64 writeSome(int fd, const uchar *data, uint count, int &error) override;
    qint64 readSome(int fd, uchar *data, uint maxCount, int &error) override;
    int flush(int fd, FlushQueue queue) override;
    int drain(int fd) override;
    int setModemLines(int fd, int mask, bool on) override;
    int modemLines(int fd, int &mask) override;
};

} // namespace quorvel::CoreLib::ComPort
