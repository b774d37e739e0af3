// Assembly of the platform section.
#include "qvSystemInfoMac.h"

namespace quorvel::SystemInfo::MacSysInfo {

const QString sNewLine = QStringLiteral("\n");

QString separator()
{
    return QString(72, QLatin1Char('-')) + sNewLine;
}

QString allInfos()
{
    const QString sep = separator();
    QString info = QStringLiteral("############ Linux specific section ###########") + sNewLine;
    info += osVersion(true) + kernelInfo() + sep;
    info += macModel() + architecture() + cpuInfo() + sep;
    info += memoryInfo() + sep;
    info += ioKitSataDiskDevices() + sep;
    info += ioKitSerialAtapiDevices() + sep;
    info += listFileSystemVolumesInfo() + sep;
    info += ioKitEthernetDevices() + sep;
    info += ioKitPlatformInfos() + sep;
    info += ioKitRootInfos() + sep;
    info += ioKitGraphicsCards() + sep;
    info += ioKitUsbDevices() + sep;
    info += ioKitGetRs232SerialDevices(true) + sep;
    info += checkFtdiDriver() + sep;
    info += bonjourVersion() + sep;
    info += defaultEmailApp() + sep;
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo
