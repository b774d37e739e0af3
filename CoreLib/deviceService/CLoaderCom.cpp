#include "deviceService/CLoaderCom.h"

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

CLoaderCom::CLoaderCom(SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
{
}

bool CLoaderCom::inFrames(unsigned int address, unsigned char *data, unsigned int count,
                          unsigned int maxSize, const FrameCall &frame)
{
    for (unsigned int done = 0; done < count;) {
        const unsigned int length = qMin(count - done, maxSize);
        if (!frame(address + done, data ? data + done : nullptr, ushort(length)))
            return false;
        done += length;
    }
    return true;
}

} // namespace quorvel::CoreLib::DeviceService
