#include "deviceService/CLoaderF340Com.h"

#include "deviceService/ServiceWait.h"

namespace quorvel::CoreLib::DeviceService {

CLoaderF340Com::CLoaderF340Com(SleepFunction sleep, QObject *parent)
    : CLoaderFx40Com(sleep, parent)
{
}

void CLoaderF340Com::serialPortConfig(ComPort::CSerialPort::SConfig &config) const
{
    ServiceWait::lineConfig(config, 115200);
}

QString CLoaderF340Com::fileName(EMcuCpuType type) const
{
    return type == McuMB90F340 ? QStringLiteral("Qarn2Load.mhx") : QStringLiteral("notSupportedCpuType");
}

char CLoaderF340Com::enumMemTypeToChar(EMemType type) const
{
    switch (type) {
    case MemFlash:
        return 'f';
    case MemDirect:
        return 'm';
    case MemEeprom:
        return 'E';
    case MemEraseChip:
        return 'K';
    case MemEraseSector:
        return 'S';
    case MemCommandU:
        return 'U';
    default:
        return 0;
    }
}

} // namespace quorvel::CoreLib::DeviceService
