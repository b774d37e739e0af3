#include "deviceService/CHc8MonitorRomCom.h"

#include "comPort/CSerialClock.h"
#include "deviceService/ServiceWait.h"

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialClock;
using ComPort::CSerialPort;

namespace {
constexpr unsigned char kRead = 0x4A;
constexpr unsigned char kWrite = 0x49;
constexpr unsigned char kIndexedRead = 0x1A;
constexpr unsigned char kIndexedWrite = 0x19;
constexpr unsigned char kReadSp = 0x0C;
constexpr unsigned char kRun = 0x28;
constexpr int kMaxBaudrate = 37654;
} // namespace

CHc8MonitorRomCom::CHc8MonitorRomCom(SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
{
}

void CHc8MonitorRomCom::serialPortConfig(CSerialPort::SConfig &config) const
{
    ServiceWait::lineConfig(config, initialBaudrate());
}

int CHc8MonitorRomCom::waitOneByteResponse(unsigned long polls, CSerialPort &port,
                                           unsigned char &byte)
{
    return ServiceWait::receive(port, m_cancel, m_sleep, polls, &byte, 1, 1);
}

bool CHc8MonitorRomCom::sendByteAndCheckEcho(CSerialPort &port, const unsigned char *byte,
                                             unsigned int echoCount)
{
    if (m_cancel)
        return false;
    const qint64 start = CSerialClock::elapsedMs();
    if (!ServiceWait::sendAll(port, byte, 1))
        return false;
    for (unsigned int i = 0; i < echoCount; ++i) {
        unsigned char echo = 0;
        if (waitOneByteResponse(200, port, echo) != 1 || echo != *byte)
            return false;
    }
    // Byte spacing; bounded so that a clock that does not move cannot hold us.
    const qint64 spacing = (15 * qint64(echoCount) + 5) / 10;
    for (qint64 i = 0; i < spacing && CSerialClock::elapsedMs() - start < spacing; ++i)
        ServiceWait::sleep(m_sleep, 1);
    return true;
}

bool CHc8MonitorRomCom::sendCommand(CSerialPort &port, const unsigned char *bytes,
                                    unsigned int count)
{
    port.clearRxBuffer();
    for (unsigned int i = 0; i < count; ++i) {
        if (!sendByteAndCheckEcho(port, bytes + i, 2))
            return false;
    }
    return true;
}

bool CHc8MonitorRomCom::readByteCommand(CSerialPort &port, unsigned short address,
                                        unsigned char &value)
{
    const unsigned char command[3] = {kRead, uchar(address >> 8), uchar(address)};
    return sendCommand(port, command, 3) && waitOneByteResponse(200, port, value) == 1;
}

bool CHc8MonitorRomCom::writeByteCommand(CSerialPort &port, unsigned short address,
                                         unsigned char value)
{
    const unsigned char command[4] = {kWrite, uchar(address >> 8), uchar(address), value};
    return sendCommand(port, command, 4);
}

bool CHc8MonitorRomCom::indexedReadCommand(CSerialPort &port, unsigned char *twoBytes)
{
    return sendCommand(port, &kIndexedRead, 1) && waitOneByteResponse(150, port, twoBytes[0]) == 1
        && waitOneByteResponse(150, port, twoBytes[1]) == 1;
}

bool CHc8MonitorRomCom::indexedWriteCommand(CSerialPort &port, const unsigned char *value)
{
    const unsigned char command[2] = {kIndexedWrite, *value};
    return sendCommand(port, command, 2);
}

bool CHc8MonitorRomCom::readStackPointerCommand(CSerialPort &port, unsigned short &stackPointer)
{
    stackPointer = 0;
    unsigned char high = 0;
    unsigned char low = 0;
    if (!sendCommand(port, &kReadSp, 1) || waitOneByteResponse(150, port, high) != 1
        || waitOneByteResponse(150, port, low) != 1)
        return false;
    stackPointer = ushort((high << 8) | low);
    return true;
}

bool CHc8MonitorRomCom::runUserProgramCommand(CSerialPort &port)
{
    return sendCommand(port, &kRun, 1);
}

bool CHc8MonitorRomCom::sendSecurity(CSerialPort &port, const unsigned char *eightBytes)
{
    for (int i = 0; i < 8; ++i) {
        if (!sendByteAndCheckEcho(port, eightBytes + i, 2))
            return false;
        ServiceWait::sleep(m_sleep, 60);
    }
    return true;
}

bool CHc8MonitorRomCom::checkSecurityUnlocked(CSerialPort &port, bool *unlocked)
{
    if (unlocked)
        *unlocked = false;
    unsigned char value = 0;
    readByteCommand(port, 0xFE20, value);
    if (!readByteCommand(port, 0xFE20, value))
        return false;
    if (unlocked)
        *unlocked = value == 0x45;
    return true;
}

bool CHc8MonitorRomCom::detectCpuType(CSerialPort &port, EMcuCpuType &type)
{
    type = McuUnknown;
    unsigned char value = 0;
    readByteCommand(port, 0xFE09, value);
    readByteCommand(port, 0xFE09, value);
    if (!readByteCommand(port, 0xFE09, value))
        return false;
    type = (value & 0x08) ? McuMC68HC908AZ60A : McuMC68HC908AZ60;
    return true;
}

bool CHc8MonitorRomCom::setBaudrate(CSerialPort &port, CSerialPort::SConfig config)
{
    if (config.baudrate > kMaxBaudrate)
        return false;
    const int multiplier = config.baudrate / initialBaudrate();
    const unsigned char pll = uchar(multiplier * 16 + multiplier / 2);
    const struct
    {
        unsigned short address;
        unsigned char value;
    } steps[] = {{0x001C, 0x00}, {0x001E, pll}, {0x001D, 0x80}, {0x001C, 0x20}, {0x001C, 0x30}};
    for (const auto &step : steps) {
        if (!writeByteCommand(port, step.address, step.value))
            return false;
        ServiceWait::sleep(m_sleep, 20);
    }
    port.setConfig(config);
    unsigned char readBack = 0;
    return readByteCommand(port, 0x001E, readBack) && readBack == pll;
}

bool CHc8MonitorRomCom::writeBlock(CSerialPort &port, unsigned short address,
                                   const unsigned char *data, unsigned short count)
{
    if (count == 0)
        return true;
    if (!writeByteCommand(port, address, data[0]))
        return false;
    for (unsigned int i = 1; i < count; ++i) {
        if (!indexedWriteCommand(port, data + i))
            return false;
    }
    return true;
}

bool CHc8MonitorRomCom::execute(CSerialPort &port, unsigned short startAddress)
{
    unsigned short stackPointer = 0;
    if (!readStackPointerCommand(port, stackPointer))
        return false;
    const unsigned char pc[2] = {uchar(startAddress >> 8), uchar(startAddress)};
    return writeBlock(port, ushort(stackPointer + 4), pc, 2) && runUserProgramCommand(port);
}

} // namespace quorvel::CoreLib::DeviceService
