// The simulated box over a pseudo-terminal, and the USB box's replies.
#include "BoxSimulator.h"

#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace quorvel::Testing {

// Writes all bytes to the master, retrying a full queue for at most about a second.
void writePty(int fd, const QByteArray &bytes)
{
    int done = 0;
    for (int tries = 0; done < bytes.size() && tries < 1000;) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            ++tries;
            QThread::msleep(1);
        } else {
            return;
        }
    }
}

bool BoxSimulator::openPty()
{
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return false;
    struct termios tio {};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    const QString slavePath = QString::fromLocal8Bit(::ptsname(master));
    QFile::remove(m_ptyLink);
    if (!QFile::link(slavePath, m_ptyLink)) {
        ::close(master);
        ::close(slave);
        return false;
    }
    m_ptyMaster = master;
    m_ptySlave = slave; // held, so the master never reads a hang-up between host opens
    m_ptyNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(m_ptyNotifier, &QSocketNotifier::activated, this, &BoxSimulator::onPtyReadable);
    return true;
}

void BoxSimulator::closePty()
{
    delete m_ptyNotifier;
    m_ptyNotifier = nullptr;
    if (m_ptyMaster >= 0)
        ::close(m_ptyMaster);
    if (m_ptySlave >= 0)
        ::close(m_ptySlave);
    m_ptyMaster = -1;
    m_ptySlave = -1;
    m_state = 0;
}

bool BoxSimulator::startPty(const QString &linkPath)
{
    m_usbModel = true;
    m_ptyLink = linkPath;
    return openPty();
}

void BoxSimulator::unplugPty()
{
    closePty();
}

bool BoxSimulator::replugPty()
{
    closePty();
    return openPty();
}

void BoxSimulator::onPtyReadable()
{
    char buffer[4096];
    const ssize_t n = ::read(m_ptyMaster, buffer, sizeof buffer);
    if (n > 0)
        feed(QByteArray(buffer, int(n)));
}

// Setting commands are answered with their data (a confirmation), or with the first data
// byte inverted when the test asked for a refusal.
bool BoxSimulator::handleUsb(quint8 command, const QByteArray &data)
{
    switch (command) {
    case 0x56:
        sendRaw(frame(0x56, m_baudCode));
        return true;
    case 0x57:
        m_baudCode = data;
        break;
    case 0x51: case 0x58: case 0x5B: case 0x61: case 0xA1:
        break;
    default:
        return false;
    }
    QByteArray reply = data;
    if (m_refused.contains(command)) {
        if (reply.isEmpty())
            reply.append('\0');
        const int at = command == 0x51 && reply.size() > 1 ? 1 : 0;
        reply[at] = char(~quint8(reply.at(at)));
    }
    sendRaw(frame(command, reply));
    return true;
}

} // namespace quorvel::Testing
