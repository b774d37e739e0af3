// Serial line of the USB box: termios setup, the poll thread, reopen after a loss.
#include "CNeskoComPortDevice.h"

#include <QDebug>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace quorvel::Carnit {

CNeskoComPortDevice::CNeskoComPortDevice() = default;

// The interface deletes a thread that did not stop only after finished(); the wait is a
// last guard, since destroying a running QThread aborts the process.
CNeskoComPortDevice::~CNeskoComPortDevice()
{
    close();
    wait();
}

int CNeskoComPortDevice::openOsSpecific(int &fd)
{
    fd = ::open(m_portName.toUtf8().constData(), O_RDWR | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        fd = -1;
        return -1;
    }
    struct termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        fd = -1;
        return -1;
    }
    ::cfmakeraw(&tio);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 10;
    ::cfsetspeed(&tio, B115200);
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS8;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        fd = -1;
        return -1;
    }
    return 0;
}

void CNeskoComPortDevice::closeFd()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

int CNeskoComPortDevice::open(const QString &portName)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_fd >= 0)
        return -1;
    m_portName = portName;
    if (openOsSpecific(m_fd) != 0)
        return -1;
    m_disconnected = false;
    m_pollIntervalMs = PollMs;
    lock.unlock();
    emit connected();
    m_stopRequested = false;
    start(QThread::InheritPriority);
    return 0;
}

void CNeskoComPortDevice::setPollHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(m_hookMutex);
    m_pollHook = std::move(hook);
}

void CNeskoComPortDevice::run()
{
    while (!m_stopRequested) {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> hookLock(m_hookMutex);
            hook = m_pollHook;
        }
        if (hook)
            hook();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stopRequested)
                break;
            if (m_disconnected) {
                closeFd();
                if (openOsSpecific(m_fd) == 0) {
                    m_disconnected = false;
                    emit connected();
                    m_pollIntervalMs = PollMs;
                } else {
                    m_pollIntervalMs = RetryMs;
                }
            } else {
                readPoll();
            }
        }
        // Sleep in short steps so that close need not wait a whole retry interval.
        for (unsigned long slept = 0; slept < m_pollIntervalMs && !m_stopRequested;
             slept += PollMs)
            QThread::msleep(PollMs);
    }
}

// Called with m_mutex held. A removed device reads end of file or fails with EIO, ENXIO
// or ENODEV (USB-serial adapters and ptys report EIO).
void CNeskoComPortDevice::readPoll()
{
    m_pollIntervalMs = PollMs;
    if (m_fd < 0)
        return;
    const ssize_t n = ::read(m_fd, m_readBuf, sizeof(m_readBuf));
    if (n > 0) {
        const bool wasEmpty = m_rxBuffer.isEmpty();
        m_rxBuffer.append(m_readBuf, int(n));
        if (wasEmpty)
            emit readyRead();
        return;
    }
    const int err = n < 0 ? errno : 0;
    if (n < 0 && (err == EAGAIN || err == EWOULDBLOCK || err == EINTR))
        return;
    if (n == 0 || err == EIO || err == ENXIO || err == ENODEV) {
        m_disconnected = true;
        emit disconnected();
        m_pollIntervalMs = RetryMs;
    }
}

int CNeskoComPortDevice::write(const unsigned char *bytes, unsigned int length)
{
    if (m_disconnected)
        return -1;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_fd < 0 || m_disconnected)
        return -1;
    unsigned int done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, bytes + done, length - done);
        if (n < 0)
            return int(n);
        done += unsigned(n);
        if (done < length)
            QThread::msleep(1);
    }
    return int(done);
}

int CNeskoComPortDevice::read(QByteArray &bytes)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    bytes = m_rxBuffer;
    m_rxBuffer.clear();
    return bytes.size();
}

int CNeskoComPortDevice::bytesAvailable()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_rxBuffer.size();
}

void CNeskoComPortDevice::clearRxBuffer()
{
    bool lostHere = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool before = m_disconnected;
        const bool wasBlocked = blockSignals(true);
        if (!before)
            readPoll();
        m_rxBuffer.clear();
        if (m_fd >= 0)
            ::tcflush(m_fd, TCIFLUSH);
        blockSignals(wasBlocked);
        lostHere = !before && m_disconnected;
    }
    if (lostHere)
        emit disconnected();
}

int CNeskoComPortDevice::close()
{
    m_stopRequested = true;
    int rc = 0;
    if (isRunning()) {
        for (int step = 0; step < StopSteps && !wait(StopStepMs);)
            ++step;
        if (isRunning()) {
            qWarning("%s: Could not stop thread!", "close");
            rc = -1;
        }
    }
    bool wasConnected = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        closeFd();
        m_rxBuffer.clear();
        wasConnected = !m_disconnected.exchange(true);
    }
    if (wasConnected)
        emit disconnected();
    return rc;
}

} // namespace quorvel::Carnit
