#include "deviceService/CLoaderFx40Com.h"

#include "deviceService/ServiceWait.h"

#include <QByteArray>

#include <vector>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

namespace {
constexpr unsigned char kLoaderStx = 0x02;
constexpr unsigned char kLoaderReady = 0x21;
constexpr unsigned char kLoaderAck = 0x06;
constexpr unsigned int kPsdStart = 0xF00000;
constexpr unsigned int kPsdEnd = 0xF40000;
constexpr unsigned int kVersionSize = 32;
} // namespace

CLoaderFx40Com::CLoaderFx40Com(SleepFunction sleep, QObject *parent)
    : CLoaderCom(sleep, parent)
{
}

int CLoaderFx40Com::waitResponse(unsigned long polls, int expected, CSerialPort &port,
                                 unsigned char *buffer, unsigned int size)
{
    return ServiceWait::loaderResponse(port, m_cancel, m_sleep, polls, expected, buffer, size);
}

bool CLoaderFx40Com::handshake(CSerialPort &port)
{
    unsigned char answer = 0;
    return ServiceWait::sendAll(port, &kLoaderStx, 1) && waitResponse(500, 1, port, &answer, 1) == 1
        && answer == kLoaderReady;
}

bool CLoaderFx40Com::awaitStatus(CSerialPort &port, unsigned long polls)
{
    unsigned char status = 0;
    return waitResponse(polls, 1, port, &status, 1) == 1 && status == kLoaderAck;
}

bool CLoaderFx40Com::cmdWriteToLoader(CSerialPort &port, char command, unsigned int address,
                                      unsigned char *data, unsigned short count)
{
    if (!data)
        count = 0;
    if (!handshake(port))
        return false;
    const unsigned char header[8] = {'>', uchar(command), uchar(address >> 16),
                                     uchar(address >> 8), uchar(address), uchar(count >> 8),
                                     uchar(count), ServiceWait::sum8(data, count)};
    if (!ServiceWait::sendAll(port, header, 8) || !ServiceWait::sendAll(port, data, count))
        return false;
    const bool erasing = command == 'K' || command == 'P' || command == 'S';
    return awaitStatus(port, erasing ? 30000 : 2000);
}

bool CLoaderFx40Com::cmdReadFromLoader(CSerialPort &port, char command, unsigned int address,
                                       unsigned char *data, unsigned short count)
{
    if (!handshake(port))
        return false;
    const unsigned char header[8] = {'<', uchar(command), uchar(address >> 16),
                                     uchar(address >> 8), uchar(address), uchar(count >> 8),
                                     uchar(count), 0x00};
    if (!ServiceWait::sendAll(port, header, 8))
        return false;
    std::vector<unsigned char> scratch;
    if (!data) {
        scratch.resize(count ? count : 1);
        data = scratch.data();
    }
    if (count > 0 && waitResponse(800, count, port, data, count) != count)
        return false;
    unsigned char checksum = 0;
    if (waitResponse(200, 1, port, &checksum, 1) != 1 || checksum != ServiceWait::sum8(data, count))
        return false;
    return awaitStatus(port, 200);
}

bool CLoaderFx40Com::writeToLoader(CSerialPort &port, EMemType type, unsigned int address,
                                   unsigned char *data, unsigned int count)
{
    char command = enumMemTypeToChar(type);
    if (command == 0)
        return false;
    if (!data || count == 0)
        return cmdWriteToLoader(port, command, address, nullptr, 0);
    unsigned int done = 0;
    while (done < count) {
        const unsigned int frameAddress = address + done;
        unsigned int length = qMin(count - done, maxWriteBlockSize());
        if (frameAddress < kPsdEnd && frameAddress + length > kPsdEnd)
            length = kPsdEnd - frameAddress;
        const bool inPsd = frameAddress >= kPsdStart && frameAddress < kPsdEnd;
        if (inPsd && command == 'f')
            command = 'F';
        else if (frameAddress >= kPsdEnd && frameAddress <= 0xFFFFFF && command == 'F')
            command = 'f';
        if (!cmdWriteToLoader(port, command, frameAddress, data + done, ushort(length)))
            return false;
        done += length;
    }
    return true;
}

bool CLoaderFx40Com::readFromLoader(CSerialPort &port, EMemType type, unsigned int address,
                                    unsigned char *data, unsigned int count)
{
    const char command = enumMemTypeToChar(type);
    if (command == 0)
        return false;
    return inFrames(address, data, count, maxReadBlockSize(),
                    [&](unsigned int at, unsigned char *bytes, unsigned short n) {
                        return cmdReadFromLoader(port, command, at, bytes, n);
                    });
}

bool CLoaderFx40Com::getLoaderVersion(CSerialPort &port, QString &version)
{
    version.clear();
    const unsigned char query = '?';
    if (!ServiceWait::sendAll(port, &query, 1))
        return false;
    unsigned char answer[kVersionSize] = {};
    const int n = waitResponse(150, 0, port, answer, kVersionSize);
    if (n <= 0 || n >= int(kVersionSize))
        return false;
    const QByteArray bytes(reinterpret_cast<const char *>(answer), n);
    const int end = bytes.indexOf('\0');
    version = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
    return true;
}

bool CLoaderFx40Com::getLoaderVersionAtStartup(CSerialPort &)
{
    return false;
}

QString CLoaderFx40Com::loaderErrorCodeToString(char code)
{
    return errorCodeText(-int(qint8(code)), false, code);
}

} // namespace quorvel::CoreLib::DeviceService
