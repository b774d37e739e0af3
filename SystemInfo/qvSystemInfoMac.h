#pragma once

// The platform section of the report: operating system, kernel, model, processor, memory,
// the device registry's sections (platform, root, graphics, disks, USB, Ethernet, serial),
// volumes, the USB-serial driver, the DNS-SD daemon and the default mail program.
// A value the platform does not deliver leaves its line out; diagnostics go to the Qt log.

#include "syvet_global.h"

#include <QString>

namespace quorvel::SystemInfo::MacSysInfo {

SYVET_EXPORT extern const QString sNewLine;

SYVET_EXPORT QString allInfos();
SYVET_EXPORT QString separator();

// Operating system, kernel, model, architecture.
SYVET_EXPORT QString osVersion(bool reportLine);
SYVET_EXPORT QString osVersionName(int major, int minor, int bugFix);
SYVET_EXPORT QString platformName();
SYVET_EXPORT QString kernelInfo();
SYVET_EXPORT QString macModel();
SYVET_EXPORT QString architecture();

// Processor and memory.
SYVET_EXPORT QString cpuInfo();
SYVET_EXPORT QString clockSpeedConvertUserFriendly(unsigned long long hertz);
SYVET_EXPORT QString memoryInfo();
SYVET_EXPORT QString memorySizeConvertUserFriendly(unsigned long long bytes);

// Device registry.
SYVET_EXPORT QString ioKitPlatformInfos();
SYVET_EXPORT QString ioKitRootInfos();
SYVET_EXPORT QString ioKitGraphicsCards();

// Storage.
struct FileSystemInfo
{
    quint32 blockSize = 0xFFFFFFFFu; // all bits set: missing
    quint64 blocks = ~quint64(0);
    quint64 blocksFree = ~quint64(0);
    quint64 blocksAvailable = ~quint64(0);
    quint64 files = ~quint64(0);
    quint64 filesFree = ~quint64(0);
    QString typeName;
    QString mountedOn;
    QString mountedFrom;
};
SYVET_EXPORT QString ioKitSataDiskDevices();
SYVET_EXPORT QString ioKitSerialAtapiDevices();
SYVET_EXPORT QString listFileSystemVolumesInfo();
SYVET_EXPORT bool getFileSystemInfo(const QString &path, FileSystemInfo *info);
SYVET_EXPORT int getFileSystemCaseSensitivity(const QString &path);
SYVET_EXPORT QString diskSizeConvertUserFriendly(unsigned long long bytes);

// USB.
struct usbDeviceInfoStruct_t
{
    quint32 vendorId = 0;
    quint32 productId = 0;
    quint32 locationId = 0;
    quint32 address = 0;
    quint32 speed = 0;
    char deviceName[128] = {};
    QString productName;
    QString vendorName;
};
SYVET_EXPORT QString ioKitUsbDevices();
// Fills info from the registry entry device; 0 on success.
SYVET_EXPORT int ioKitGetUsbDevInfo(unsigned int device, usbDeviceInfoStruct_t *info);
SYVET_EXPORT QString convertUsbVendorIdToName(unsigned int vendorId);

// Network, serial and the USB-serial driver.
SYVET_EXPORT QString ioKitEthernetDevices();
SYVET_EXPORT QString ioKitGetRs232SerialDevices(bool rs232Only);
SYVET_EXPORT QString checkFtdiDriver();

// DNS-SD daemon and mail program. checkBonjour never waits for a daemon (back within 1 s).
SYVET_EXPORT void checkBonjour(int &error, QString &version);
SYVET_EXPORT QString bonjourVersion();
SYVET_EXPORT QString defaultEmailApp();

} // namespace quorvel::SystemInfo::MacSysInfo
