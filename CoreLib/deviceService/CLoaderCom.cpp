#include "deviceService/CLoaderCom.h"

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

CLoaderCom::CLoaderCom(SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
{
}

void CLoaderCom::loaderPortConfig(CSerialPort::SConfig &config, int baudrate)
{
    config = CSerialPort::SConfig();
    config.baudrate = baudrate;
    config.parity = CSerialPort::ParityNone;
    config.dataBits = 8;
    config.stopBits = CSerialPort::OneStopBit;
    config.rts = CSerialPort::Off;
    config.dtr = CSerialPort::Off;
    config.ctsFlow = false;
    config.dsrFlow = false;
    config.localMode = true;
}

} // namespace quorvel::CoreLib::DeviceService
