#pragma once

// A sysfs tree with the ttys of USB serial adapters and of UARTs, and the /dev nodes beside it,
// in a temporary folder, for the serial-port detection of the service-port watch.

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quorvel::CoreLib::ComPort {
class CSerialPortDetection;
}

class SysfsPortTree
{
public:
    // With one UART, ttyS0.
    SysfsPortTree();
    ~SysfsPortTree();

    // A tty under a USB device of the vendor and product (hex text), with its node unless
    // told otherwise.
    void usb(const QString &name, const char *vendor, const char *product, bool node = true);
    // A UART tty (type 4).
    void uart(const QString &name);
    // Unplugs a USB tty: its class entry, its node and its USB device go.
    void unplug(const QString &name);
    QString node(const QString &name) const { return dev + QLatin1Char('/') + name; }
    // A detection that reads this tree.
    std::unique_ptr<quorvel::CoreLib::ComPort::CSerialPortDetection> detection() const;

    QString sys;
    QString dev;

private:
    void link(const QString &name, const QString &deviceDir, bool withNode);

    QTemporaryDir m_dir;
};
