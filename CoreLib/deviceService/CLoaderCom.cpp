#include "deviceService/CLoaderCom.h"

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

CLoaderCom::CLoaderCom(SleepFunction sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(sleep)
{
}

QString CLoaderCom::errorCodeText(int hc08Code, bool hasEepromRead, char raw)
{
    switch (hc08Code) {
    case 0x16:
        return tr("unknown command");
    case 0x17:
        return tr("timeout while waiting for the next data");
    case 0x18:
        return tr("checksum failure");
    case 0x19:
        return tr("Flash/EEProm not programmable");
    case 0x1A:
        return tr("wrong or illegal address or count");
    case 0x1B:
        if (hasEepromRead)
            return tr("reading from EEEPROM failed");
        break;
    }
    return tr("Unknown loader error code: %1").arg(QChar(QLatin1Char(raw)));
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
