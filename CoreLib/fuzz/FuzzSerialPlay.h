#pragma once

// The amplifier's side of a serial port for the serial fuzz targets: a backend registered
// under a port name plays the input to the port, and a clock moves only when slept on, so that
// no wait takes real time. Nothing is opened on the system.

#include "comPort/ASerialPortBackend.h"
#include "comPort/CSerialBackendRegistry.h"
#include "comPort/CSerialClock.h"
#include "comPort/CSerialPort.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace fuzzserial {

inline const QString &portName()
{
    static const QString name = QStringLiteral("/dev/ttyFUZZ-serial");
    return name;
}

class StepClock : public quorvel::CoreLib::ComPort::ASerialClock
{
public:
    qint64 elapsedMs() override { return m_now; }
    void sleepMs(ulong ms) override { m_now += qint64(ms); }
    QDateTime currentDateTime() override { return QDateTime::fromMSecsSinceEpoch(m_now, Qt::UTC); }

private:
    qint64 m_now = 0;
};

// The clock, installed as the serial clock at its first use.
inline StepClock &clock()
{
    static StepClock *const c = [] {
        static StepClock made;
        quorvel::CoreLib::ComPort::CSerialClock::install(&made);
        return &made;
    }();
    return *c;
}

// A sleep function for the drivers and protocols: it sleeps on the clock.
inline void sleepOnClock(unsigned long ms)
{
    clock().sleepMs(ms);
}

// The input's bytes as the amplifier's answers, behind the echo of what was written when
// asked, at most perRead bytes per read. With afterCarriageReturns > 0 the answers stay
// unsent until the host has written that many carriage returns (a firmware answering its
// terminal's Enter key).
class PlayedBackend : public quorvel::CoreLib::ComPort::ASerialPortBackend
{
public:
    using CSerialPort = quorvel::CoreLib::ComPort::CSerialPort;

    void load(const uint8_t *data, size_t size, bool echo, unsigned perRead,
              unsigned afterCarriageReturns = 0)
    {
        m_answers.assign(data, data + size);
        m_echo.clear();
        m_echoOn = echo;
        m_perRead = perRead;
        m_heldFor = afterCarriageReturns;
    }
    int openDevice(const QString &) override { return 7; }
    int closeDevice(int) override { return 0; }
    int applyConfig(int, const CSerialPort::SConfig &) override { return 0; }
    qint64 writeSome(int, const uchar *data, uint count, int &) override
    {
        for (uint i = 0; i < count; ++i) {
            if (m_echoOn)
                m_echo.insert(m_echo.end(), 2, data[i]);
            if (data[i] == 0x0D && m_heldFor > 0)
                --m_heldFor;
        }
        return qint64(count);
    }
    qint64 readSome(int, uchar *data, uint maxCount, int &error) override
    {
        uint n = 0;
        while (n < maxCount && n < m_perRead
               && (!m_echo.empty() || (m_heldFor == 0 && !m_answers.empty()))) {
            std::deque<uint8_t> &from = m_echo.empty() ? m_answers : m_echo;
            data[n++] = from.front();
            from.pop_front();
        }
        if (n == 0) {
            error = EAGAIN;
            return -1;
        }
        return qint64(n);
    }
    int flush(int, FlushQueue) override { return 0; }
    int drain(int) override { return 0; }
    int setModemLines(int, int, bool) override { return 0; }
    int modemLines(int, int &mask) override
    {
        mask = 0;
        return 0;
    }
    void pause(ulong) override { }

private:
    std::deque<uint8_t> m_answers;
    std::deque<uint8_t> m_echo;
    bool m_echoOn = false;
    unsigned m_perRead = 1;
    unsigned m_heldFor = 0;
};

// The backend, registered under portName() at its first use.
inline std::shared_ptr<PlayedBackend> backend()
{
    static const std::shared_ptr<PlayedBackend> b = [] {
        auto made = std::make_shared<PlayedBackend>();
        quorvel::CoreLib::ComPort::CSerialBackendRegistry::registerBackend(portName(), made);
        return made;
    }();
    return b;
}

} // namespace fuzzserial
