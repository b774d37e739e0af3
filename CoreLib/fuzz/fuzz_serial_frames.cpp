// Feeds arbitrary bytes to the serial service's ROM and loader protocols as the amplifier's
// answers. A backend registered under a port name plays the input to the port; nothing is
// opened on the system. Input: one byte of options (bits 0-2: the protocol, bit 3: the
// backend echoes every byte written twice, as the monitor ROM does, bits 4-7: bytes per read
// - 1), then the answer bytes. Waits sleep on a clock that only moves when slept on.
#include "comPort/ASerialPortBackend.h"
#include "comPort/CSerialBackendRegistry.h"
#include "comPort/CSerialClock.h"
#include "comPort/CSerialPort.h"
#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/CLoaderF340Com.h"
#include "deviceService/CLoaderF540Com.h"
#include "deviceService/CLoaderHc8Com.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

using namespace quorvel::CoreLib::ComPort;
using namespace quorvel::CoreLib::DeviceService;

namespace {

const QString kPort = QStringLiteral("/dev/ttyFUZZ-serial");

class StepClock : public ASerialClock
{
public:
    qint64 elapsedMs() override { return m_now; }
    void sleepMs(ulong ms) override { m_now += qint64(ms); }
    QDateTime currentDateTime() override { return QDateTime::fromMSecsSinceEpoch(m_now, Qt::UTC); }

private:
    qint64 m_now = 0;
};

StepClock &serialClock()
{
    static StepClock c;
    return c;
}

void sleepOnClock(unsigned long ms)
{
    serialClock().sleepMs(ms);
}

// The amplifier's side: the input's bytes, behind the echo of what was written when asked.
class PlayedBackend : public ASerialPortBackend
{
public:
    void load(const uint8_t *data, size_t size, bool echo, unsigned perRead)
    {
        m_answers.assign(data, data + size);
        m_echo.clear();
        m_echoOn = echo;
        m_perRead = perRead;
    }
    int openDevice(const QString &) override { return 7; }
    int closeDevice(int) override { return 0; }
    int applyConfig(int, const CSerialPort::SConfig &) override { return 0; }
    qint64 writeSome(int, const uchar *data, uint count, int &) override
    {
        if (m_echoOn) {
            for (uint i = 0; i < count; ++i)
                m_echo.insert(m_echo.end(), 2, data[i]);
        }
        return qint64(count);
    }
    qint64 readSome(int, uchar *data, uint maxCount, int &error) override
    {
        uint n = 0;
        while (n < maxCount && n < m_perRead && (!m_echo.empty() || !m_answers.empty())) {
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
};

std::shared_ptr<PlayedBackend> backend()
{
    static const std::shared_ptr<PlayedBackend> b = [] {
        auto made = std::make_shared<PlayedBackend>();
        CSerialBackendRegistry::registerBackend(kPort, made);
        return made;
    }();
    return b;
}

// A block read into an exactly sized heap buffer, so that a frame written past it is seen.
void readBlock(CLoaderCom &loader, CSerialPort &port, CLoaderCom::EMemType type, unsigned count)
{
    const std::unique_ptr<unsigned char[]> block(new unsigned char[count]);
    loader.readFromLoader(port, type, 0x4000, block.get(), count);
}

void runLoader(CLoaderCom &loader, CSerialPort &port)
{
    QString version;
    loader.getLoaderVersionAtStartup(port);
    loader.getLoaderVersion(port, version);
    std::vector<unsigned char> data(loader.maxWriteBlockSize() + 3, 0x5A);
    for (const CLoaderCom::EMemType type : { CLoaderCom::MemFlash, CLoaderCom::MemEeprom,
                                            CLoaderCom::MemEraseSector }) {
        loader.writeToLoader(port, type, 0x4000, data.data(), unsigned(data.size()));
        readBlock(loader, port, type, 1);
        readBlock(loader, port, type, loader.maxReadBlockSize() + 1);
    }
}

void runProtocol(int protocol, CSerialPort &port)
{
    const unsigned char block[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    switch (protocol) {
    case 0: {
        CFujitsuBiRomCom rom(sleepOnClock);
        rom.checkCom(port);
        rom.uploadBlock(port, 0x1000, block, sizeof(block));
        rom.execute(port);
        break;
    }
    case 1: {
        CHc8MonitorRomCom rom(sleepOnClock);
        EMcuCpuType type = McuUnknown;
        bool unlocked = false;
        unsigned short stackPointer = 0;
        rom.detectCpuType(port, type);
        rom.sendSecurity(port, block);
        rom.checkSecurityUnlocked(port, &unlocked);
        CSerialPort::SConfig fast;
        rom.serialPortConfig(fast);
        fast.baudrate = CHc8MonitorRomCom::speedUpBaudrate();
        rom.setBaudrate(port, fast);
        rom.writeBlock(port, 0x0080, block, sizeof(block));
        rom.readStackPointerCommand(port, stackPointer);
        rom.execute(port, 0x0080);
        break;
    }
    case 2: {
        CLoaderF540Com loader(sleepOnClock);
        runLoader(loader, port);
        break;
    }
    case 3: {
        CLoaderF340Com loader(sleepOnClock);
        runLoader(loader, port);
        break;
    }
    default: {
        CLoaderHc8Com loader(sleepOnClock);
        runLoader(loader, port);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    CSerialClock::install(&serialClock());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int protocol = data[0] & 0x7;
    backend()->load(data + 1, size - 1, (data[0] & 0x8) != 0, unsigned(data[0] >> 4) + 1);
    CSerialPort port;
    CSerialPort::SConfig config;
    config.baudrate = 9600;
    if (port.open(kPort, config) != 0)
        return 0;
    runProtocol(protocol > 4 ? 4 : protocol, port);
    port.close();
    return 0;
}
