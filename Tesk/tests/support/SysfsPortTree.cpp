#include "SysfsPortTree.h"

#include "comPort/CSerialPortDetection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void write(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8() + '\n');
}

} // namespace

SysfsPortTree::SysfsPortTree()
{
    sys = m_dir.path() + QStringLiteral("/sys");
    dev = m_dir.path() + QStringLiteral("/dev");
    QDir().mkpath(dev);
    QDir().mkpath(sys + QStringLiteral("/bus/usb-serial/drivers/ftdi_sio"));
    uart(QStringLiteral("ttyS0"));
}

SysfsPortTree::~SysfsPortTree() = default;

void SysfsPortTree::usb(const QString &name, const char *vendor, const char *product, bool node)
{
    const QString device = sys + QStringLiteral("/devices/pci0000:00/usb1/1-") + name;
    write(device + QStringLiteral("/idVendor"), QString::fromLatin1(vendor));
    write(device + QStringLiteral("/idProduct"), QString::fromLatin1(product));
    write(device + QStringLiteral("/product"), QStringLiteral("Adapter"));
    const QString port = device + QStringLiteral("/1-") + name + QStringLiteral(":1.0/") + name;
    QDir().mkpath(port);
    QFile::link(sys + QStringLiteral("/bus/usb-serial/drivers/ftdi_sio"), port + QStringLiteral("/driver"));
    link(name, port, node);
}

void SysfsPortTree::uart(const QString &name)
{
    const QString deviceDir = sys + QStringLiteral("/devices/platform/serial8250/") + name;
    const QString driver = sys + QStringLiteral("/bus/platform/drivers/serial8250");
    QDir().mkpath(deviceDir);
    QDir().mkpath(driver);
    QFile::link(driver, deviceDir + QStringLiteral("/driver"));
    write(sys + QStringLiteral("/class/tty/") + name + QStringLiteral("/type"), QStringLiteral("4"));
    link(name, deviceDir, true);
}

void SysfsPortTree::unplug(const QString &name)
{
    QDir(sys + QStringLiteral("/class/tty/") + name).removeRecursively();
    QFile::remove(node(name));
    QDir(sys + QStringLiteral("/devices/pci0000:00/usb1/1-") + name).removeRecursively();
}

std::unique_ptr<quorvel::CoreLib::ComPort::CSerialPortDetection> SysfsPortTree::detection() const
{
    auto detection = std::make_unique<quorvel::CoreLib::ComPort::CSerialPortDetection>();
    detection->setSysfsRoot(sys);
    detection->setDevRoot(dev);
    return detection;
}

void SysfsPortTree::link(const QString &name, const QString &deviceDir, bool withNode)
{
    const QString classDir = sys + QStringLiteral("/class/tty/") + name;
    QDir().mkpath(classDir);
    QFile::link(deviceDir, classDir + QStringLiteral("/device"));
    if (withNode)
        write(node(name), QString());
}
