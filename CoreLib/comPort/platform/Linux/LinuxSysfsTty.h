#pragma once

#include <QList>
#include <QString>

namespace quorvel::CoreLib::ComPort {

class CMacPortInfo;

// One tty as sysfs shows it: /sys/class/tty/<name> with a device link, and the USB
// device above it, if any.
class LinuxSysfsTty
{
public:
    // Every tty under <sysfsRoot>/class/tty that has a device link, sorted by name.
    static QList<LinuxSysfsTty> list(const QString &sysfsRoot);

    // A USB adapter, a CDC-ACM modem or a UART with a type other than 0.
    bool isRs232() const;
    // Driver lines and, for USB, the USB device's attributes.
    void fill(const QString &sysfsRoot, CMacPortInfo &info) const;
    quint32 usbId(const char *attribute) const;

    QString name;
    QString classDir; // <root>/class/tty/<name>
    QString deviceDir; // canonical device directory
    QString usbDir; // canonical USB device directory, empty when none
};

} // namespace quorvel::CoreLib::ComPort
