#pragma once

// Adapter display names from sysfs: physical adapters have a device link, wireless ones
// a "wireless" folder or a "phy80211" link.

#include <QString>

namespace quorvel::CoreLib::Network {

class LinuxNetSysfs
{
public:
    // "Ethernet" or "Wi-Fi" for a physical adapter, empty for a virtual or unknown one.
    static QString displayName(const QString &interfaceName);
    // The sysfs mount point, "/sys" unless changed (tests use a fixture folder).
    static QString root();
    static void setRoot(const QString &root);
};

} // namespace quorvel::CoreLib::Network
