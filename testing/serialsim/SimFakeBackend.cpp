// The in-process serial transport to a simulated device.
#include "SimFakeBackend.h"

#include "SimClock.h"
#include "SimDevice.h"
#include "comPort/CSerialBackendRegistry.h"

#include <mutex>

#include <cerrno>

using quorvel::CoreLib::ComPort::CSerialBackendRegistry;
using quorvel::CoreLib::ComPort::CSerialPort;

namespace serialsim {

SimFakeBackend::SimFakeBackend(std::shared_ptr<SimDevice> device)
    : m_device(std::move(device))
{
}

std::shared_ptr<SimFakeBackend> SimFakeBackend::registerAs(const QString &portName,
                                                           std::shared_ptr<SimDevice> device)
{
    auto backend = std::make_shared<SimFakeBackend>(std::move(device));
    CSerialBackendRegistry::registerBackend(portName, backend);
    return backend;
}

void SimFakeBackend::unregister(const QString &portName)
{
    CSerialBackendRegistry::unregisterBackend(portName);
}

void SimFakeBackend::unplug()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plugged = false;
    ++m_generation;
}

void SimFakeBackend::replug()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plugged = true;
}

bool SimFakeBackend::isPlugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_plugged;
}

void SimFakeBackend::failNext(Call call, int errnoValue, int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures[int(call)] = {errnoValue, times};
}

int SimFakeBackend::hostBaud() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_baud;
}

int SimFakeBackend::openCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openCount;
}

int SimFakeBackend::openDescriptors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fdGeneration.size();
}

bool SimFakeBackend::scripted(Call call, int &error)
{
    auto it = m_failures.find(int(call));
    if (it == m_failures.end() || it->times <= 0)
        return false;
    --it->times;
    error = it->errnoValue;
    return true;
}

bool SimFakeBackend::alive(int fd) const
{
    return m_plugged && m_fdGeneration.value(fd, -1) == m_generation;
}

void SimFakeBackend::checkUnplugRequest()
{
    if (m_device->takeUnplugRequest()) {
        m_plugged = false;
        ++m_generation;
    }
}

bool SimFakeBackend::transfer(int fd, Call call, int &error, int &baud)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    checkUnplugRequest();
    if (!alive(fd)) {
        error = EIO; // how a pulled USB adapter answers
        return false;
    }
    if (scripted(call, error))
        return false;
    baud = m_baud;
    return true;
}

int SimFakeBackend::openDevice(const QString &)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int error = 0;
    if (!m_plugged || scripted(Call::Open, error))
        return -1;
    const int fd = m_nextFd++;
    m_fdGeneration.insert(fd, m_generation);
    ++m_openCount;
    return fd;
}

int SimFakeBackend::closeDevice(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fdGeneration.remove(fd) > 0 ? 0 : -1;
}

int SimFakeBackend::applyConfig(int fd, const CSerialPort::SConfig &config)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int error = 0;
    if (!alive(fd) || scripted(Call::Config, error))
        return -1;
    if (config.dataBits < 5 || config.dataBits > 8 || !CSerialPort::isConfigValid(config))
        return -1;
    m_baud = config.baudrate;
    return 0;
}

qint64 SimFakeBackend::writeSome(int fd, const uchar *data, uint count, int &error)
{
    int baud = 0;
    if (!transfer(fd, Call::Write, error, baud))
        return -1;
    m_device->hostWrite(QByteArray(reinterpret_cast<const char *>(data), int(count)), baud);
    error = 0;
    return count;
}

qint64 SimFakeBackend::readSome(int fd, uchar *data, uint maxCount, int &error)
{
    int baud = 0;
    if (!transfer(fd, Call::Read, error, baud))
        return -1;
    const QByteArray due = m_device->takeDue(simNowUs(), baud, int(maxCount));
    if (due.isEmpty()) {
        error = EAGAIN;
        return -1;
    }
    std::copy(due.cbegin(), due.cend(), data);
    error = 0;
    return due.size();
}

int SimFakeBackend::flush(int fd, FlushQueue)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!alive(fd))
            return -1;
    }
    m_device->discardDue(simNowUs());
    return 0;
}

int SimFakeBackend::drain(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return alive(fd) ? 0 : -1;
}

int SimFakeBackend::setModemLines(int fd, int mask, bool on)
{
    bool rts = false;
    bool dtr = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int error = 0;
        if (!alive(fd) || scripted(Call::Lines, error))
            return -1;
        if (mask & LineRts)
            m_rts = on;
        if (mask & LineDtr)
            m_dtr = on;
        rts = m_rts;
        dtr = m_dtr;
    }
    m_device->hostLines(rts, dtr);
    return 0;
}

int SimFakeBackend::modemLines(int fd, int &mask)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int error = 0;
    if (!alive(fd) || scripted(Call::Lines, error))
        return -1;
    mask = (m_rts ? LineRts : 0) | (m_dtr ? LineDtr : 0) | m_device->statusLines();
    return 0;
}

} // namespace serialsim
