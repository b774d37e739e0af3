// Serving the master side of a pseudo-terminal for a simulated device.
#include "SimPtyServer.h"

#include "SimClock.h"
#include "SimDevice.h"
#include "comPort/platform/Linux/LinuxBaudrate.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <ctime>
#include <unistd.h>

using quorvel::CoreLib::ComPort::LinuxBaudrate;

namespace serialsim {

SimPtyServer::SimPtyServer(std::shared_ptr<SimDevice> device)
    : m_device(std::move(device))
{
}

SimPtyServer::~SimPtyServer()
{
    stop();
}

bool SimPtyServer::start(QString *error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        stop();
        return false;
    }
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        stop();
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0) {
        stop();
        return false;
    }
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimPtyServer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

unsigned int SimPtyServer::slaveBaud() const
{
    unsigned int rate = 0;
    if (m_slave < 0 || LinuxBaudrate::read(m_slave, rate) != 0)
        return 0;
    return rate;
}

void SimPtyServer::serve()
{
    QByteArray pending; // due answers the master could not take yet
    QByteArray incoming; // paced host bytes not yet at the device
    QList<qint64> arrivalUs; // when each of them has fully arrived
    qint64 lineBusyUntilUs = 0;
    char buffer[4096];
    while (!m_stop) {
        // Wake for the master, the next paced arrival or the next due answer, 2 ms at most.
        qint64 waitUs = 2000;
        const qint64 before = simNowUs();
        if (!arrivalUs.isEmpty())
            waitUs = qMin(waitUs, arrivalUs.first() - before);
        if (m_paceHostBytes) {
            const qint64 due = m_device->nextDueUs();
            if (due >= 0)
                waitUs = qMin(waitUs, due - before);
        }
        pollfd fd {m_master, POLLIN, 0};
        const timespec timeout {0, long(qMax<qint64>(waitUs, 0) * 1000)};
        ::ppoll(&fd, 1, &timeout, nullptr);
        const int baud = int(slaveBaud());
        for (;;) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            if (!m_paceHostBytes || baud <= 0) {
                m_device->hostWrite(QByteArray(buffer, int(n)), baud);
                continue;
            }
            const qint64 byteUs = 10000000LL / baud;
            lineBusyUntilUs = qMax(lineBusyUntilUs, simNowUs());
            for (ssize_t i = 0; i < n; ++i) {
                lineBusyUntilUs += byteUs;
                incoming.append(buffer[i]);
                arrivalUs.append(lineBusyUntilUs);
            }
        }
        const qint64 now = simNowUs();
        int arrived = 0;
        while (arrived < arrivalUs.size() && arrivalUs.at(arrived) <= now)
            ++arrived;
        if (arrived > 0) {
            m_device->hostWrite(incoming.left(arrived), baud);
            incoming.remove(0, arrived);
            arrivalUs.erase(arrivalUs.begin(), arrivalUs.begin() + arrived);
        }
        pending += m_device->takeDue(now, baud, 4096);
        while (!pending.isEmpty()) {
            const ssize_t n = ::write(m_master, pending.constData(), size_t(pending.size()));
            if (n <= 0)
                break;
            pending.remove(0, int(n));
        }
    }
}

} // namespace serialsim
