// termios device layer.
#include "comPort/platform/Linux/LinuxTermiosBackend.h"

#include "comPort/platform/Linux/LinuxBaudrate.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace quorvel::CoreLib::ComPort {

namespace {

speed_t speedConstant(int rate, bool &found)
{
    struct Entry
    {
        int rate;
        speed_t constant;
    };
    static const Entry table[] = {
        {0, B0},         {50, B50},         {75, B75},         {110, B110},
        {134, B134},     {150, B150},       {200, B200},       {300, B300},
        {600, B600},     {1200, B1200},     {1800, B1800},     {2400, B2400},
        {4800, B4800},   {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600}, {115200, B115200}, {230400, B230400},
    };
    for (const Entry &e : table) {
        if (e.rate == rate) {
            found = true;
            return e.constant;
        }
    }
    found = false;
    return B38400;
}

// Drivers that offer it hand reads over at once instead of after up to 16 ms.
void requestLowLatency(int fd)
{
    serial_struct serial {};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &serial);
}

int toTiocm(int mask)
{
    int bits = 0;
    if (mask & ASerialPortBackend::LineRts) bits |= TIOCM_RTS;
    if (mask & ASerialPortBackend::LineDtr) bits |= TIOCM_DTR;
    return bits;
}

} // namespace

int LinuxTermiosBackend::openDevice(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0)
        requestLowLatency(fd);
    return fd;
}

int LinuxTermiosBackend::closeDevice(int fd)
{
    return ::close(fd) == 0 ? 0 : -1;
}

int LinuxTermiosBackend::applyConfig(int fd, const CSerialPort::SConfig &config)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return -1;
    ::cfmakeraw(&tio);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 10;

    bool standard = false;
    const speed_t speed = speedConstant(config.baudrate, standard);
    if (::cfsetspeed(&tio, speed) != 0)
        return -1;

    tio.c_cflag &= ~tcflag_t(CSIZE);
    switch (config.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return -1;
    }
    if (config.stopBits == CSerialPort::TwoStopBits)
        tio.c_cflag |= CSTOPB;
    else if (config.stopBits == CSerialPort::OneStopBit)
        tio.c_cflag &= ~tcflag_t(CSTOPB);
    else
        return -1;
    switch (config.parity) {
    case CSerialPort::ParityEven: tio.c_cflag |= PARENB; tio.c_cflag &= ~tcflag_t(PARODD); break;
    case CSerialPort::ParityOdd: tio.c_cflag |= PARENB | PARODD; break;
    case CSerialPort::ParityNone: tio.c_cflag &= ~tcflag_t(PARENB); break;
    default: return -1;
    }
    if (config.rts == CSerialPort::Handshake || config.ctsFlow)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~tcflag_t(CRTSCTS);
    if (config.localMode)
        tio.c_cflag |= CLOCAL;
    else
        tio.c_cflag &= ~tcflag_t(CLOCAL);
    tio.c_cflag |= CREAD;

    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return -1;
    if (!standard && LinuxBaudrate::setCustom(fd, uint(config.baudrate)) != 0)
        return -1;
    return 0;
}

qint64 LinuxTermiosBackend::writeSome(int fd, const uchar *data, uint count, int &error)
{
    const ssize_t n = ::write(fd, data, count);
    error = n < 0 ? errno : 0;
    return n;
}

qint64 LinuxTermiosBackend::readSome(int fd, uchar *data, uint maxCount, int &error)
{
    const ssize_t n = ::read(fd, data, maxCount);
    error = n < 0 ? errno : 0;
    if (n < 0 && error == EWOULDBLOCK)
        error = EAGAIN;
    // Without data a non-blocking raw read gives EAGAIN; end of file means the tty was
    // hung up (a USB adapter pulled while its node was open).
    if (n == 0 && maxCount > 0) {
        error = EIO;
        return -1;
    }
    return n;
}

int LinuxTermiosBackend::flush(int fd, FlushQueue queue)
{
    return ::tcflush(fd, queue == FlushInput ? TCIFLUSH : TCIOFLUSH) == 0 ? 0 : -1;
}

int LinuxTermiosBackend::drain(int fd)
{
    return ::tcdrain(fd) == 0 ? 0 : -1;
}

int LinuxTermiosBackend::setModemLines(int fd, int mask, bool on)
{
    int bits = toTiocm(mask);
    return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0 ? 0 : -1;
}

int LinuxTermiosBackend::modemLines(int fd, int &mask)
{
    int bits = 0;
    if (::ioctl(fd, TIOCMGET, &bits) != 0)
        return -1;
    mask = 0;
    if (bits & TIOCM_RTS) mask |= LineRts;
    if (bits & TIOCM_DTR) mask |= LineDtr;
    if (bits & TIOCM_CTS) mask |= LineCts;
    if (bits & TIOCM_DSR) mask |= LineDsr;
    if (bits & TIOCM_RI) mask |= LineRi;
    if (bits & TIOCM_CD) mask |= LineDcd;
    return 0;
}

} // namespace quorvel::CoreLib::ComPort
