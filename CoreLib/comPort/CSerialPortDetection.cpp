// Port lists and port descriptions from sysfs.
#include "comPort/CSerialPortDetection.h"

#include "comPort/CMacPortInfo.h"
#include "comPort/platform/Linux/LinuxSysfsTty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quorvel::CoreLib::ComPort {

namespace {
constexpr unsigned short kFtdiVendor = 0x0403;
constexpr unsigned short kProductB920 = 0xB920;
constexpr unsigned short kProductFD62 = 0xFD62;

QString hexId(quint32 id)
{
    return QStringLiteral("0x%1").arg(id, 4, 16, QLatin1Char('0'));
}
} // namespace

CSerialPortDetection::CSerialPortDetection(QObject *parent)
    : QObject(parent)
    , m_sysfsRoot(QStringLiteral("/sys"))
    , m_devRoot(QStringLiteral("/dev"))
{
}

int CSerialPortDetection::scanRs232SerialDevices(QList<QString> &paths, bool rs232Only) const
{
    paths.clear();
    for (const LinuxSysfsTty &tty : LinuxSysfsTty::list(m_sysfsRoot)) {
        if (rs232Only && !tty.isRs232())
            continue;
        const QString path = m_devRoot + QLatin1Char('/') + tty.name;
        // A device pulled during the scan has lost its node already.
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    return paths.size();
}

int CSerialPortDetection::scanFtdiUsbDevices(unsigned short vendorId, unsigned short productId,
                                             QList<QString> &paths) const
{
    paths.clear();
    for (const LinuxSysfsTty &tty : LinuxSysfsTty::list(m_sysfsRoot)) {
        if (tty.usbDir.isEmpty() || tty.usbId("idVendor") != vendorId
            || tty.usbId("idProduct") != productId)
            continue;
        const QString path = m_devRoot + QLatin1Char('/') + tty.name;
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    return paths.size();
}

void CSerialPortDetection::scanForDevices(QList<QString> &others, QList<QString> &ftdiB920,
                                          QList<QString> &ftdiFD62) const
{
    QList<QString> all;
    scanRs232SerialDevices(all, true);
    scanFtdiUsbDevices(kFtdiVendor, kProductB920, ftdiB920);
    scanFtdiUsbDevices(kFtdiVendor, kProductFD62, ftdiFD62);
    others.clear();
    for (const QString &path : qAsConst(all)) {
        if (!ftdiB920.contains(path) && !ftdiFD62.contains(path))
            others.append(path);
    }
}

bool CSerialPortDetection::portInfo(const QString &path, CMacPortInfo &info) const
{
    info.m_port = path;
    for (const LinuxSysfsTty &tty : LinuxSysfsTty::list(m_sysfsRoot)) {
        if (m_devRoot + QLatin1Char('/') + tty.name == path) {
            tty.fill(m_sysfsRoot, info);
            return true;
        }
    }
    return false;
}

bool CSerialPortDetection::getPortInfo(const QString &path,
                                       QList<QPair<QString, QString>> &info) const
{
    info.clear();
    CMacPortInfo port;
    if (!portInfo(path, port))
        return false;
    info.append({tr("Port"), port.m_port});
    info.append({tr("Driver Bundle"), port.m_driverBundle});
    info.append({tr("Driver Name"), port.m_driverName});
    info.append({tr("Driver Version"), port.m_driverVersion});
    if (!port.m_driverInfo.isEmpty())
        info.append({tr("Driver Info"), port.m_driverInfo});
    if (port.m_kind == 1) {
        info.append({tr("USB Product"), port.m_usbProduct});
        info.append({tr("USB Vendor"), port.m_usbVendor});
        if (!port.m_usbSerialNumber.isEmpty())
            info.append({tr("USB Serial Number"), port.m_usbSerialNumber});
        info.append({tr("USB Vendor ID"), hexId(port.m_vendorId)});
        info.append({tr("USB Product ID"), hexId(port.m_productId)});
    }
    return true;
}

int CSerialPortDetection::scanDevDirForTtyS(QList<QString> &paths) const
{
    paths.clear();
    const QDir dev(m_devRoot);
    const QStringList names = dev.entryList({QStringLiteral("ttyS*")},
                                            QDir::System | QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString path = dev.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0) {
            ::close(fd);
            paths.append(path);
        } else if (errno == EACCES || errno == EPERM) {
            paths.append(path);
        }
    }
    return paths.size();
}

int CSerialPortDetection::scanDevDirForUsbserial(QList<QString> &paths) const
{
    paths.clear();
    const QDir dev(m_devRoot);
    const QStringList names = dev.entryList({QStringLiteral("ttyUSB*")},
                                            QDir::System | QDir::Files, QDir::Name);
    for (const QString &name : names)
        paths.append(dev.filePath(name));
    return paths.size();
}

bool CSerialPortDetection::isAccessPermitted(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace quorvel::CoreLib::ComPort
