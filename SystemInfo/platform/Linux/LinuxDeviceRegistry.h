#pragma once

// The device registry built from sysfs below a root folder: the platform (DMI), the root
// (kernel release), display devices on PCI, ATA disks and optical drives, USB devices,
// Ethernet interfaces and serial ports.

#include "TableReaders.h"

namespace quorvel::SystemInfo::Platform {

class LinuxRootFolder;

class LinuxDeviceRegistry : public TableRegistry
{
public:
    explicit LinuxDeviceRegistry(const LinuxRootFolder &root);

private:
    void addPlatform(const LinuxRootFolder &root);
    void addPciDevices(const LinuxRootFolder &root);
    void addBlockDevices(const LinuxRootFolder &root);
    void addUsbDevices(const LinuxRootFolder &root);
    void addNetworkInterfaces(const LinuxRootFolder &root);
    void addSerialPorts(const LinuxRootFolder &root);
};

} // namespace quorvel::SystemInfo::Platform
