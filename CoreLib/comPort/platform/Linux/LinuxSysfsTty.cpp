// sysfs walk from a tty to its driver and USB device.
#include "comPort/platform/Linux/LinuxSysfsTty.h"

#include "comPort/CMacPortInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/utsname.h>

namespace quorvel::CoreLib::ComPort {

namespace {

QString readAttribute(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(4096)).trimmed();
}

// Name of the directory a link points to, empty when there is no link.
QString linkName(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return QString();
    return QFileInfo(info.symLinkTarget()).fileName();
}

QString kernelRelease()
{
    utsname name {};
    if (::uname(&name) != 0)
        return QString();
    return QString::fromLocal8Bit(name.release);
}

// The nearest directory at or above dir that holds idVendor, inside the sysfs tree.
QString usbDeviceAbove(const QString &dir, const QString &sysfsRoot)
{
    const QString rootCanonical = QFileInfo(sysfsRoot).canonicalFilePath();
    QDir current(dir);
    while (current.absolutePath().startsWith(rootCanonical + QLatin1Char('/'))) {
        if (QFileInfo::exists(current.filePath(QStringLiteral("idVendor"))))
            return current.absolutePath();
        if (!current.cdUp())
            break;
    }
    return QString();
}

} // namespace

QList<LinuxSysfsTty> LinuxSysfsTty::list(const QString &sysfsRoot)
{
    QList<LinuxSysfsTty> ttys;
    const QDir classDir(sysfsRoot + QStringLiteral("/class/tty"));
    const QStringList names = classDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                                                 QDir::Name);
    for (const QString &name : names) {
        LinuxSysfsTty tty;
        tty.name = name;
        tty.classDir = classDir.filePath(name);
        const QFileInfo device(tty.classDir + QStringLiteral("/device"));
        if (!device.exists())
            continue;
        tty.deviceDir = device.canonicalFilePath();
        tty.usbDir = usbDeviceAbove(tty.deviceDir, sysfsRoot);
        ttys.append(tty);
    }
    return ttys;
}

bool LinuxSysfsTty::isRs232() const
{
    if (name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM")))
        return true;
    if (name.startsWith(QLatin1String("ttyS"))) {
        bool ok = false;
        const int type = readAttribute(classDir + QStringLiteral("/type")).toInt(&ok);
        return ok && type != 0;
    }
    return false;
}

quint32 LinuxSysfsTty::usbId(const char *attribute) const
{
    if (usbDir.isEmpty())
        return 0;
    bool ok = false;
    const uint id = readAttribute(usbDir + QLatin1Char('/') + QLatin1String(attribute)).toUInt(&ok, 16);
    return ok ? id : 0;
}

void LinuxSysfsTty::fill(const QString &sysfsRoot, CMacPortInfo &info) const
{
    const QString driverLink = classDir + QStringLiteral("/device/driver");
    info.m_driverBundle = linkName(driverLink);
    info.m_driverName = linkName(driverLink + QStringLiteral("/module"));
    if (!info.m_driverName.isEmpty())
        info.m_driverVersion =
            readAttribute(sysfsRoot + QStringLiteral("/module/") + info.m_driverName + QStringLiteral("/version"));
    if (info.m_driverVersion.isEmpty())
        info.m_driverVersion = kernelRelease();
    if (usbDir.isEmpty())
        return;
    info.m_kind = 1;
    info.m_usbProduct = readAttribute(usbDir + QStringLiteral("/product"));
    info.m_usbVendor = readAttribute(usbDir + QStringLiteral("/manufacturer"));
    info.m_usbSerialNumber = readAttribute(usbDir + QStringLiteral("/serial"));
    info.m_vendorId = usbId("idVendor");
    info.m_productId = usbId("idProduct");
}

} // namespace quorvel::CoreLib::ComPort
