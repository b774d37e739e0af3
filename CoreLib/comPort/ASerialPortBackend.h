#pragma once

#include "strund_global.h"
#include "comPort/CSerialPort.h"

#include <QString>

namespace quorvel::CoreLib::ComPort {

// The device primitives under CSerialPort. termios by default; a test registers another
// backend under a port name with CSerialBackendRegistry. Errors come back as errno values.
// A backend may be used from several ports and threads at once.
class STRUND_EXPORT ASerialPortBackend
{
public:
    enum ModemLine {
        LineRts = 0x01,
        LineDtr = 0x02,
        LineCts = 0x04,
        LineDsr = 0x08,
        LineRi = 0x10,
        LineDcd = 0x20,
    };
    enum FlushQueue { FlushInput, FlushBoth };

    virtual ~ASerialPortBackend();

    // Opens read/write, non-blocking, without controlling terminal: the descriptor or -1.
    virtual int openDevice(const QString &path) = 0;
    virtual int closeDevice(int fd) = 0;
    // Raw mode, speed, character format, flow control and CLOCAL: 0 or -1. The modem
    // lines are set by the caller afterwards.
    virtual int applyConfig(int fd, const CSerialPort::SConfig &config) = 0;
    // One write / read: the count, or -1 with the errno value in error.
    virtual qint64 writeSome(int fd, const uchar *data, uint count, int &error) = 0;
    virtual qint64 readSome(int fd, uchar *data, uint maxCount, int &error) = 0;
    virtual int flush(int fd, FlushQueue queue) = 0;
    virtual int drain(int fd) = 0;
    // Asserts (on) or clears the lines of the mask (LineRts, LineDtr): 0 or -1.
    virtual int setModemLines(int fd, int mask, bool on) = 0;
    // Asserted lines as a ModemLine mask: 0 or -1.
    virtual int modemLines(int fd, int &mask) = 0;
    // The pause between two write attempts.
    virtual void pause(ulong ms);
};

} // namespace quorvel::CoreLib::ComPort
