#include "deviceService/CLoaderF540Com.h"

#include "deviceService/ServiceWait.h"

namespace quorvel::CoreLib::DeviceService {

CLoaderF540Com::CLoaderF540Com(SleepFunction sleep, QObject *parent)
    : CLoaderFx40Com(sleep, parent)
{
}

void CLoaderF540Com::serialPortConfig(ComPort::CSerialPort::SConfig &config) const
{
    ServiceWait::lineConfig(config, 38400);
}

QString CLoaderF540Com::fileName(EMcuCpuType type) const
{
    return type == McuMB90F540 ? QStringLiteral("Qarn1Load.mhx") : QStringLiteral("notSupportedCpuType");
}

char CLoaderF540Com::enumMemTypeToChar(EMemType type) const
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
    case MemErasePsd:
        return 'P';
    default:
        return 0;
    }
}

} // namespace quorvel::CoreLib::DeviceService
