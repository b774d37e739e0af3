#include "deviceService/CFujitsuBiRomCom.h"

#include "deviceService/ServiceWait.h"

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

namespace {
constexpr unsigned int kAnswerSize = 16;
}

CFujitsuBiRomCom::CFujitsuBiRomCom(SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
{
}

void CFujitsuBiRomCom::serialPortConfig(CSerialPort::SConfig &config) const
{
    ServiceWait::lineConfig(config, 4800);
}

int CFujitsuBiRomCom::waitResponse(unsigned long polls, CSerialPort &port,
                                   unsigned char *buffer, unsigned int size)
{
    const int n = ServiceWait::receive(port, m_cancel, m_sleep, polls, buffer, size, 1);
    return n < 0 ? 0 : n;
}

bool CFujitsuBiRomCom::checkCom(CSerialPort &port)
{
    port.clearRxBuffer();
    const unsigned char probe = 0x18;
    if (!ServiceWait::sendAll(port, &probe, 1))
        return false;
    unsigned char answer[kAnswerSize] = {};
    return waitResponse(100, port, answer, kAnswerSize) > 0 && answer[0] == 0x11;
}

bool CFujitsuBiRomCom::uploadBlock(CSerialPort &port, unsigned short address,
                                   const unsigned char *data, unsigned short count)
{
    const unsigned char header[5] = {0x00, uchar(address >> 8), uchar(address),
                                     uchar(count >> 8), uchar(count)};
    unsigned int sum = header[1] + header[2] + header[3] + header[4];
    for (unsigned int i = 0; i < count; ++i)
        sum += data[i];
    const unsigned char checksum = uchar(sum);
    if (!ServiceWait::sendAll(port, header, 5) || !ServiceWait::sendAll(port, data, count)
        || !ServiceWait::sendAll(port, &checksum, 1))
        return false;
    unsigned char answer[kAnswerSize] = {};
    return waitResponse(1000, port, answer, kAnswerSize) > 0 && answer[0] == 0x01;
}

bool CFujitsuBiRomCom::execute(CSerialPort &port)
{
    const unsigned char start[5] = {0x40, 0x00, 0x00, 0x00, 0x00};
    return ServiceWait::sendAll(port, start, 5);
}

} // namespace quorvel::CoreLib::DeviceService
