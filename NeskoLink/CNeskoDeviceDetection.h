#pragma once

#include "CConfigParamNesko.h"

#include <QList>
#include <QString>

namespace quorvel::Carnit {

// Finds the USB boxes (USB id 0403:FD62) through sysfs. A box's port is its stable
// <dev>/serial/by-id link when there is one, else <dev>/<tty name>; only existing device
// files are listed, sorted by path. Both roots are settable for tests.
class CNeskoDeviceDetection
{
public:
    static constexpr unsigned short VendorId = 0x0403;
    static constexpr unsigned short ProductId = 0xFD62;
    static const char *const UniqueNamePrefix;

    void setSysfsRoot(const QString &root) { m_sysfsRoot = root; }
    void setDevRoot(const QString &root) { m_devRoot = root; }

    // Default settings (USB, 800 ms, 100 kbit/s) with each box's port name.
    QList<CConfigParamNesko> scanForDevices() const;
    // Appends the boxes found; their number.
    int scanUsbDevicesForNesko(QList<CConfigParamNesko> &list) const;
    // "Nesko-" and the port name's last path component.
    QString buildIfUniqueName(const CConfigParamNesko &param) const;

private:
    QString stablePath(const QString &ttyPath) const;

    QString m_sysfsRoot = QStringLiteral("/sys");
    QString m_devRoot = QStringLiteral("/dev");
};

} // namespace quorvel::Carnit
