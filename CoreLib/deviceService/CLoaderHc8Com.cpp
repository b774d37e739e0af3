#include "deviceService/CLoaderHc8Com.h"

#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/ServiceWait.h"

#include <vector>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

namespace {
constexpr unsigned char kStx = 0x02;
constexpr unsigned char kReady = 0x21;
constexpr unsigned char kAck = 0x06;
} // namespace

CLoaderHc8Com::CLoaderHc8Com(SleepFunction sleep, QObject *parent)
    : CLoaderCom(sleep, parent)
{
}

void CLoaderHc8Com::serialPortConfig(CSerialPort::SConfig &config) const
{
    ServiceWait::lineConfig(config, CHc8MonitorRomCom::speedUpBaudrate());
}

QString CLoaderHc8Com::fileName(EMcuCpuType type) const
{
    if (type == McuMC68HC908AZ60)
        return QStringLiteral("Qarn3Load.s19");
    if (type == McuMC68HC908AZ60A)
        return QStringLiteral("Qarn3LoadA.s19");
    return QStringLiteral("notSupportedCpuType");
}

char CLoaderHc8Com::enumMemTypeToChar(EMemType type) const
{
    switch (type) {
    case MemFlash:
        return 'F';
    case MemDirect:
        return 'M';
    case MemEeprom:
        return 'e';
    case MemExternalEeprom:
        return 'E';
    case MemEraseChip:
    case MemEraseSector:
        return 'K';
    default:
        return 0;
    }
}

int CLoaderHc8Com::waitResponse(unsigned long polls, int expected, CSerialPort &port,
                                unsigned char *buffer, unsigned int size)
{
    return ServiceWait::loaderResponse(port, m_cancel, m_sleep, polls, expected, buffer, size);
}

bool CLoaderHc8Com::sendToLoader(CSerialPort &port, const unsigned char *bytes,
                                 unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i) {
        unsigned char echo = 0;
        if (!ServiceWait::sendAll(port, bytes + i, 1) || waitResponse(200, 1, port, &echo, 1) != 1
            || echo != bytes[i])
            return false;
    }
    return true;
}

bool CLoaderHc8Com::frameStart(CSerialPort &port)
{
    unsigned char answer = 0;
    return sendToLoader(port, &kStx, 1) && waitResponse(500, 1, port, &answer, 1) == 1
        && answer == kReady;
}

bool CLoaderHc8Com::cmdWriteToLoader(CSerialPort &port, char command, unsigned int address,
                                     unsigned char *data, unsigned short count)
{
    if (!data)
        count = 0;
    if (!frameStart(port))
        return false;
    const unsigned char header[7] = {'>', uchar(command), uchar(address >> 8), uchar(address),
                                     uchar(count >> 8), uchar(count), ServiceWait::sum8(data, count)};
    if (!sendToLoader(port, header, 7) || !sendToLoader(port, data, count))
        return false;
    unsigned char status = 0;
    return waitResponse(command == 'K' ? 8000 : 2000, 1, port, &status, 1) == 1 && status == kAck;
}

bool CLoaderHc8Com::cmdReadFromLoader(CSerialPort &port, char command, unsigned int address,
                                      unsigned char *data, unsigned short count)
{
    if (!frameStart(port))
        return false;
    const unsigned char header[7] = {'<', uchar(command), uchar(address >> 8), uchar(address),
                                     uchar(count >> 8), uchar(count), 0x00};
    if (!sendToLoader(port, header, 7))
        return false;
    std::vector<unsigned char> scratch;
    if (!data) {
        scratch.resize(count ? count : 1);
        data = scratch.data();
    }
    if (count > 0 && waitResponse(800, count, port, data, count) != count)
        return false;
    unsigned char checksum = 0;
    unsigned char status = 0;
    return waitResponse(200, 1, port, &checksum, 1) == 1 && checksum == ServiceWait::sum8(data, count)
        && waitResponse(200, 1, port, &status, 1) == 1 && status == kAck;
}

bool CLoaderHc8Com::writeToLoader(CSerialPort &port, EMemType type, unsigned int address,
                                  unsigned char *data, unsigned int count)
{
    const char command = enumMemTypeToChar(type);
    if (command == 0)
        return false;
    if (!data || count == 0)
        return cmdWriteToLoader(port, command, address, nullptr, 0);
    return inFrames(address, data, count, maxWriteBlockSize(),
                    [&](unsigned int at, unsigned char *bytes, unsigned short n) {
                        return cmdWriteToLoader(port, command, at, bytes, n);
                    });
}

bool CLoaderHc8Com::readFromLoader(CSerialPort &port, EMemType type, unsigned int address,
                                   unsigned char *data, unsigned int count)
{
    char command = enumMemTypeToChar(type);
    if (command == 0)
        return false;
    if (command == 'F' || command == 'e')
        command = 'M';
    return inFrames(address, data, count, maxReadBlockSize(),
                    [&](unsigned int at, unsigned char *bytes, unsigned short n) {
                        return cmdReadFromLoader(port, command, at, bytes, n);
                    });
}

bool CLoaderHc8Com::getLoaderVersionAtStartup(CSerialPort &port)
{
    unsigned char byte = 0;
    if (waitResponse(200, 1, port, &byte, 1) != 1)
        return false;
    m_loaderVersion = QStringLiteral("%1.%2").arg(byte >> 4).arg(byte & 0x0F);
    return true;
}

bool CLoaderHc8Com::getLoaderVersion(CSerialPort &, QString &version)
{
    version = m_loaderVersion;
    return true;
}

QString CLoaderHc8Com::loaderErrorCodeToString(char code)
{
    return errorCodeText(uchar(code), true, code);
}

} // namespace quorvel::CoreLib::DeviceService
