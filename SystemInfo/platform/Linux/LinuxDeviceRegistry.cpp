// The device registry over sysfs.
#include "LinuxDeviceRegistry.h"

#include "LinuxRootFolder.h"

#include <QRegularExpression>

namespace quorvel::SystemInfo::Platform {

namespace {

// The serial of a block device from udev's database ("E:ID_SERIAL_SHORT=...").
QString udevSerial(const LinuxRootFolder &root, const QString &blockName)
{
    const QString dev = root.read(QStringLiteral("sys/block/%1/dev").arg(blockName));
    if (dev.isEmpty())
        return QString();
    const QString data = root.read(QStringLiteral("run/udev/data/b%1").arg(dev));
    static const QRegularExpression serial(QStringLiteral("^E:ID_SERIAL_SHORT=(.*)$"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = serial.match(data);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The ATA port number of a device path (".../ata3/host2/..." gives 3); 0 when not on ATA.
int ataPort(const QString &devicePath)
{
    static const QRegularExpression ata(QStringLiteral("/ata(\\d+)/"));
    const QRegularExpressionMatch m = ata.match(devicePath);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The nearest USB device folder at or above a device path (one with idVendor), or empty.
QString usbAncestor(const LinuxRootFolder &root, QString path)
{
    while (path.contains(QLatin1Char('/')) && path.size() > 1) {
        if (root.exists(path + QLatin1String("/idVendor")))
            return path;
        path = path.left(path.lastIndexOf(QLatin1Char('/')));
    }
    return QString();
}

qint32 hexNumber(const QString &text)
{
    bool ok = false;
    const uint n = text.toUInt(&ok, 16);
    return ok ? qint32(n) : 0;
}

} // namespace

LinuxDeviceRegistry::LinuxDeviceRegistry(const LinuxRootFolder &root)
{
    RegistryEntry rootEntry;
    rootEntry.className = QStringLiteral("IORegistryEntry");
    rootEntry.name = QStringLiteral("Root");
    const QString release = root.read(QStringLiteral("proc/sys/kernel/osrelease"));
    if (!release.isEmpty())
        rootEntry.properties.insert(QStringLiteral("Kernel release"), release);
    setRoot(add(rootEntry));
    addPlatform(root);
    addPciDevices(root);
    addBlockDevices(root);
    addUsbDevices(root);
    addNetworkInterfaces(root);
    addSerialPorts(root);
}

void LinuxDeviceRegistry::addPlatform(const LinuxRootFolder &root)
{
    const QString dmi = QStringLiteral("sys/class/dmi/id/");
    if (!root.exists(dmi))
        return;
    RegistryEntry e;
    e.className = QStringLiteral("IOPlatformExpertDevice");
    e.name = root.read(dmi + QLatin1String("product_name"));
    e.parent = this->root();
    // Serial and UUID are readable by root only on most machines: left out when unreadable.
    const QString serial = root.read(dmi + QLatin1String("product_serial"));
    if (!serial.isNull())
        e.properties.insert(QStringLiteral("IOPlatformSerialNumber"), serial);
    const QString uuid = root.read(dmi + QLatin1String("product_uuid"));
    if (!uuid.isNull())
        e.properties.insert(QStringLiteral("IOPlatformUUID"), uuid);
    add(e);
}

void LinuxDeviceRegistry::addPciDevices(const LinuxRootFolder &root)
{
    const QString base = QStringLiteral("sys/bus/pci/devices/");
    for (const QString &dev : root.entries(base)) {
        const QString dir = base + dev + QLatin1Char('/');
        const QString cls = root.read(dir + QLatin1String("class"));
        if (cls.isEmpty())
            continue;
        const bool display = (hexNumber(cls) >> 16) == 0x03;
        const QString vendor = root.read(dir + QLatin1String("vendor")).remove(QStringLiteral("0x"));
        const QString device = root.read(dir + QLatin1String("device")).remove(QStringLiteral("0x"));
        RegistryEntry e;
        e.className = QStringLiteral("IOPCIDevice");
        e.name = dev;
        e.parent = this->root();
        e.properties.insert(QStringLiteral("IOName"),
                            display ? QStringLiteral("display") : QStringLiteral("pci%1,%2").arg(vendor, device));
        e.properties.insert(QStringLiteral("model"), QStringLiteral("%1:%2").arg(vendor, device).toUtf8());
        for (const QString &card : root.entries(dir + QLatin1String("drm"), {QStringLiteral("card*")})) {
            bool ok = false;
            const qlonglong vram =
                root.read(dir + QLatin1String("drm/") + card + QLatin1String("/device/mem_info_vram_total"))
                    .toLongLong(&ok);
            if (ok) {
                e.properties.insert(QStringLiteral("VRAM,totalsize"), vram);
                break;
            }
        }
        add(e);
    }
}

void LinuxDeviceRegistry::addBlockDevices(const LinuxRootFolder &root)
{
    for (const QString &block : root.entries(QStringLiteral("sys/block"))) {
        const bool disk = block.startsWith(QLatin1String("sd"));
        const bool optical = block.startsWith(QLatin1String("sr"));
        if (!disk && !optical)
            continue;
        const QString dev = QStringLiteral("sys/block/%1/device/").arg(block);
        const QString devicePath = root.resolved(dev);
        const int port = ataPort(devicePath + QLatin1Char('/'));
        if (port == 0)
            continue; // not behind an ATA host (USB or SCSI disk)
        const QString serial = udevSerial(root, block);

        RegistryEntry portEntry;
        portEntry.className = QStringLiteral("IOAHCIPort");
        portEntry.name = QStringLiteral("ata%1").arg(port);
        portEntry.parent = this->root();
        QVariantMap protocol;
        protocol.insert(QStringLiteral("AHCI Port Number"), port);
        protocol.insert(QStringLiteral("Physical Interconnect"), QStringLiteral("SATA"));
        const QString speed = root.read(QStringLiteral("sys/class/ata_link/link%1/sata_spd").arg(port));
        if (!speed.isEmpty() && speed != QLatin1String("<unknown>"))
            protocol.insert(QStringLiteral("Port Speed"), speed);
        portEntry.properties.insert(QStringLiteral("Protocol Characteristics"), protocol);
        const int portId = add(portEntry);

        RegistryEntry e;
        e.parent = portId;
        e.name = block;
        const QString model = root.read(dev + QLatin1String("model"));
        const QString rev = root.read(dev + QLatin1String("rev"));
        if (!model.isNull())
            e.properties.insert(QStringLiteral("Model"), model);
        if (!rev.isNull())
            e.properties.insert(QStringLiteral("Revision"), rev);
        if (!serial.isEmpty())
            e.properties.insert(QStringLiteral("Serial Number"), serial);
        if (optical) {
            e.className = QStringLiteral("IOAHCISerialATAPI");
            e.properties.insert(QStringLiteral("Physical Interconnect"), QStringLiteral("SATA"));
            add(e);
            continue;
        }
        e.className = QStringLiteral("AppleAHCIDiskDriver");
        bool ok = false;
        const int depth = root.read(dev + QLatin1String("queue_depth")).toInt(&ok);
        if (ok) {
            e.properties.insert(QStringLiteral("NCQ"), depth > 1);
            e.properties.insert(QStringLiteral("Queue Depth"), depth);
        }
        const QString rotational = root.read(QStringLiteral("sys/block/%1/queue/rotational").arg(block));
        if (!rotational.isEmpty()) {
            QVariantMap characteristics;
            characteristics.insert(QStringLiteral("Medium Type"),
                                   rotational == QLatin1String("0") ? QStringLiteral("Solid State")
                                                                    : QStringLiteral("Rotational"));
            e.properties.insert(QStringLiteral("Device Characteristics"), characteristics);
        }
        const int diskId = add(e);

        RegistryEntry media;
        media.className = QStringLiteral("IOMedia");
        media.name = block;
        media.parent = diskId;
        media.properties.insert(QStringLiteral("BSD Name"), block);
        const qlonglong sectors = root.read(QStringLiteral("sys/block/%1/size").arg(block)).toLongLong(&ok);
        if (ok)
            media.properties.insert(QStringLiteral("Size"), qlonglong(sectors * 512));
        add(media);
    }
}

void LinuxDeviceRegistry::addUsbDevices(const LinuxRootFolder &root)
{
    const QString base = QStringLiteral("sys/bus/usb/devices/");
    static const QRegularExpression deviceName(QStringLiteral("^(usb(\\d+)|(\\d+)-([\\d.]+))$"));
    for (const QString &dev : root.entries(base)) {
        const QRegularExpressionMatch m = deviceName.match(dev);
        const QString dir = base + dev + QLatin1Char('/');
        if (!m.hasMatch() || !root.exists(dir + QLatin1String("idVendor")))
            continue;
        // locationID: the bus in the top byte, then one nibble per port.
        quint32 location = 0;
        if (!m.captured(2).isEmpty()) {
            location = m.captured(2).toUInt() << 24;
        } else {
            location = m.captured(3).toUInt() << 24;
            int shift = 20;
            for (const QString &port : m.captured(4).split(QLatin1Char('.'))) {
                if (shift < 0)
                    break;
                location |= (port.toUInt() & 0xF) << shift;
                shift -= 4;
            }
        }
        const QString speedText = root.read(dir + QLatin1String("speed"));
        const double mbits = speedText.toDouble();
        const int speed = mbits >= 5000 ? 3 : mbits >= 480 ? 2 : mbits >= 12 ? 1 : 0;
        RegistryEntry e;
        e.className = QStringLiteral("IOUSBDevice");
        const QString product = root.read(dir + QLatin1String("product"));
        e.name = product.isEmpty() ? dev : product;
        e.parent = this->root();
        e.properties.insert(QStringLiteral("idVendor"), hexNumber(root.read(dir + QLatin1String("idVendor"))));
        e.properties.insert(QStringLiteral("idProduct"), hexNumber(root.read(dir + QLatin1String("idProduct"))));
        e.properties.insert(QStringLiteral("locationID"), qint32(location));
        e.properties.insert(QStringLiteral("USB Address"), root.read(dir + QLatin1String("devnum")).toInt());
        if (!speedText.isEmpty())
            e.properties.insert(QStringLiteral("Device Speed"), speed);
        if (!product.isEmpty())
            e.properties.insert(QStringLiteral("USB Product Name"), product);
        const QString maker = root.read(dir + QLatin1String("manufacturer"));
        if (!maker.isEmpty())
            e.properties.insert(QStringLiteral("USB Vendor Name"), maker);
        add(e);
    }
}

void LinuxDeviceRegistry::addNetworkInterfaces(const LinuxRootFolder &root)
{
    // The default route's interface is the primary one.
    QString primary;
    const QStringList routes = root.read(QStringLiteral("proc/net/route")).split(QLatin1Char('\n'));
    for (const QString &route : routes.mid(1)) {
        const QStringList f = route.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (f.size() > 2 && f.at(1) == QLatin1String("00000000")) {
            primary = f.at(0);
            break;
        }
    }
    const QString base = QStringLiteral("sys/class/net/");
    for (const QString &ifName : root.entries(base)) {
        const QString dir = base + ifName + QLatin1Char('/');
        if (root.read(dir + QLatin1String("type")) != QLatin1String("1")
            || !root.exists(dir + QLatin1String("device")))
            continue;
        const QString devicePath = root.resolved(dir + QLatin1String("device"));
        const QString usb = usbAncestor(root, devicePath);
        const bool onUsb = !usb.isEmpty();
        const QString driver = root.linkTarget(dir + QLatin1String("device/driver"));
        // Vendor and product as sysfs names them: a USB adapter's maker and product texts,
        // another card's vendor and device ids.
        const QString vendor = onUsb ? root.read(usb + QLatin1String("/manufacturer"))
                                     : root.read(dir + QLatin1String("device/vendor"));
        const QString product = onUsb ? root.read(usb + QLatin1String("/product"))
                                      : root.read(dir + QLatin1String("device/device"));

        RegistryEntry controller;
        controller.className = driver.isEmpty() ? QStringLiteral("IOEthernetController") : driver;
        controller.name = devicePath.section(QLatin1Char('/'), -1);
        controller.parent = this->root();
        if (onUsb)
            controller.conforms << QStringLiteral("AppleUSBEthernet");
        if (!driver.isEmpty())
            controller.properties.insert(QStringLiteral("IOModel"), driver);
        if (!vendor.isEmpty())
            controller.properties.insert(QStringLiteral("IOVendor"), vendor);
        if (!product.isEmpty())
            controller.properties.insert(QStringLiteral("Product Name"), product);
        const QString mac = root.read(dir + QLatin1String("address"));
        if (!mac.isEmpty())
            controller.properties.insert(QStringLiteral("IOMACAddress"),
                                         QByteArray::fromHex(mac.toLatin1().replace(':', "")));
        const int controllerId = add(controller);

        RegistryEntry e;
        e.className = QStringLiteral("IOEthernetInterface");
        e.name = ifName;
        e.parent = controllerId;
        if (root.exists(dir + QLatin1String("wireless")) || root.exists(dir + QLatin1String("phy80211")))
            e.conforms << QStringLiteral("IO80211Interface");
        e.properties.insert(QStringLiteral("BSD Name"), ifName);
        e.properties.insert(QStringLiteral("IOBuiltin"), !onUsb);
        e.properties.insert(QStringLiteral("IOControllerEnabled"),
                            (hexNumber(root.read(dir + QLatin1String("flags")).remove(QStringLiteral("0x"))) & 0x1) != 0);
        e.properties.insert(QStringLiteral("IOPrimaryInterface"), ifName == primary);
        add(e);
    }
}

void LinuxDeviceRegistry::addSerialPorts(const LinuxRootFolder &root)
{
    const QString base = QStringLiteral("sys/class/tty/");
    for (const QString &tty : root.entries(base)) {
        const QString dir = base + tty + QLatin1Char('/');
        // Virtual terminals and pseudo-terminals have no device behind them.
        if (!root.exists(dir + QLatin1String("device")))
            continue;
        // Unused 8250 placeholders report the port type 0.
        if (tty.startsWith(QLatin1String("ttyS")) && root.read(dir + QLatin1String("type")) == QLatin1String("0"))
            continue;
        const QString devicePath = root.resolved(dir + QLatin1String("device"));
        const QString driver = root.linkTarget(dir + QLatin1String("device/driver"));

        RegistryEntry grandparent;
        grandparent.className = driver;
        grandparent.name = devicePath.section(QLatin1Char('/'), -1);
        grandparent.parent = this->root();
        const QString usb = usbAncestor(root, devicePath);
        if (!usb.isEmpty()) {
            grandparent.properties.insert(QStringLiteral("idVendor"),
                                          qlonglong(hexNumber(root.read(usb + QLatin1String("/idVendor")))));
            grandparent.properties.insert(QStringLiteral("idProduct"),
                                          qlonglong(hexNumber(root.read(usb + QLatin1String("/idProduct")))));
        }
        const int grandparentId = add(grandparent);

        RegistryEntry port;
        port.className = QStringLiteral("IOSerialStreamSync");
        port.name = tty;
        port.parent = grandparentId;
        const int portId = add(port);

        RegistryEntry client;
        client.className = QStringLiteral("IOSerialBSDClient");
        client.name = tty;
        client.parent = portId;
        client.properties.insert(QStringLiteral("IOSerialBSDClientType"),
                                 tty.startsWith(QLatin1String("ttyACM")) ? QStringLiteral("IOModemSerialStream")
                                                                          : QStringLiteral("IORS232SerialStream"));
        client.properties.insert(QStringLiteral("IOCalloutDevice"), QStringLiteral("/dev/") + tty);
        add(client);
    }
}

} // namespace quorvel::SystemInfo::Platform
