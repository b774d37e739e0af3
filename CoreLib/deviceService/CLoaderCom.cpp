#include "deviceService/CLoaderCom.h"

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

CLoaderCom::CLoaderCom(SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
{
}

} // namespace quorvel::CoreLib::DeviceService
