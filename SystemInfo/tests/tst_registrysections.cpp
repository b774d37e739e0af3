// The registry-based sections (platform, root, graphics, disks, USB, Ethernet, serial), the
// volumes and the USB-serial driver check, on table readers.
#include "FakeReaders.h"
#include "qvSystemInfoMac.h"

#include <QtTest>

#include <cstring>

using namespace quorvel::SystemInfo::MacSysInfo;
using namespace quorvel::SystemInfo::Platform;
using SyvetTest::FakeReaders;

namespace {

int addEntry(TableRegistry *reg, const QString &cls, const QVariantMap &props, int parent = -1,
             const QString &name = QString(), const QStringList &conforms = {})
{
    RegistryEntry e;
    e.className = cls;
    e.properties = props;
    e.parent = parent;
    e.name = name;
    e.conforms = conforms;
    return reg->add(e);
}

QVariant noDirectView(const QString &text)
{
    return QVariant::fromValue(NoDirectView{text});
}

} // namespace

class tst_RegistrySections : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { restoreReaders(); }
    static void restoreReaders() { SyvetTest::restoreReaders(); }

    void platformAndRoot()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        QCOMPARE(ioKitPlatformInfos(), QStringLiteral("Platform info (from sysfs DMI)\n"));
        addEntry(f.registry, QStringLiteral("IOPlatformExpertDevice"),
                 {{"IOPlatformSerialNumber", noDirectView(QStringLiteral("C02X"))},
                  {"IOPlatformUUID", QStringLiteral("1234-ABCD")}});
        QCOMPARE(ioKitPlatformInfos(),
                 QStringLiteral("Platform info (from sysfs DMI)\nSerial number: ''\nUUID: '1234-ABCD'\n"));

        QCOMPARE(ioKitRootInfos(), QStringLiteral("Kernel info (from procfs)\n"));
        f.registry->setRoot(addEntry(f.registry, QStringLiteral("IORegistryEntry"),
                                     {{"Kernel release", QStringLiteral("6.1.0-18-amd64")}}));
        QCOMPARE(ioKitRootInfos(), QStringLiteral("Kernel info (from procfs)\nKernel release: '6.1.0-18-amd64'\n"));
        f.registry->setReachable(false);
        QCOMPARE(ioKitRootInfos(), QStringLiteral("Kernel info (from procfs)\nfailed to read sysfs"));
    }

    void graphicsCards()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        const QByteArray nineBytes(9, '\1');
        addEntry(f.registry, QStringLiteral("IOPCIDevice"),
                 {{"IOName", QStringLiteral("Display")}, {"model", QByteArray("Sample GPU\0junk", 15)},
                  {"VRAM,totalsize", QByteArray::fromHex("00000080")}});
        addEntry(f.registry, QStringLiteral("IOPCIDevice"), {{"IOName", QStringLiteral("pci8086,1234")}});
        addEntry(f.registry, QStringLiteral("IOPCIDevice"), {{"IOName", QStringLiteral("display")},
                                                             {"VRAM,totalsize", nineBytes}});
        addEntry(f.registry, QStringLiteral("IOPCIDevice"),
                 {{"IOName", QStringLiteral("display")}, {"VRAM,totalsize", qlonglong(-5)}});
        RegistryEntry unreadable;
        unreadable.className = QStringLiteral("IOPCIDevice");
        unreadable.propertiesReadable = false;
        f.registry->add(unreadable);
        QTest::ignoreMessage(QtWarningMsg, "VRAM size negative: -5");
        QCOMPARE(ioKitGraphicsCards(),
                 QStringLiteral("Graphics card info (from sysfs)\n"
                                "Card #1\n   Model:      Sample GPU\n   VRAM total: 2.0 GByte\n"
                                "Card #2\n   Model:      ???\n   VRAM total: 0 Byte\n"
                                "Card #3\n   Model:      ???\n   VRAM total: 0 Byte\n"));
        f.registry->failClass(QStringLiteral("IOPCIDevice"), 7);
        QTest::ignoreMessage(QtWarningMsg, "IOServiceGetMatchingServices returned 7\n");
        QCOMPARE(ioKitGraphicsCards(), QStringLiteral("Graphics card info (from sysfs)\n"));
    }

    void disks()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        const int port = addEntry(f.registry, QStringLiteral("IOAHCIPort"),
                                  {{"Protocol Characteristics",
                                    QVariantMap{{"AHCI Port Number", 3},
                                                {"Physical Interconnect", QStringLiteral("SATA")},
                                                {"Port Speed", QStringLiteral("6.0 Gbps")}}}});
        const int disk = addEntry(f.registry, QStringLiteral("AppleAHCIDiskDriver"),
                                  {{"Model", QStringLiteral("Sample SSD")}, {"Revision", QStringLiteral("1A0")},
                                   {"NCQ", true}, {"Queue Depth", 32},
                                   {"Device Characteristics", QVariantMap{{"Medium Type", QStringLiteral("Solid State")}}}},
                                  port);
        addEntry(f.registry, QStringLiteral("IOMedia"),
                 {{"BSD Name", QStringLiteral("sda")}, {"Size", qlonglong(500107862016LL)}}, disk);
        // A second disk: size as a 32-bit number, no protocol dictionary on its parent.
        const int bare = addEntry(f.registry, QStringLiteral("IOAHCIPort"), {});
        addEntry(f.registry, QStringLiteral("AppleAHCIDiskDriver"),
                 {{"Model", noDirectView(QStringLiteral("Old disk"))}, {"NCQ", false}, {"Size", 1000}}, bare);
        QCOMPARE(ioKitSataDiskDevices(),
                 QStringLiteral("AHCI disk (from sysfs)\n"
                                "#1\n  Model:         Sample SSD\n  Kernel name:   sda\n  Size:          500.1 GB\n"
                                "  Revision:      1A0\n  NCQ:           YES\n  Queue Depth:   32\n"
                                "  Medium Type:   Solid State\n  AHCI Port Number:          3\n"
                                "  Physical interconnect:     SATA\n  Port Speed:                6.0 Gbps\n"
                                "#2\n  Model:         Old disk\n  NCQ:           NO\n"));
    }

    void atapi()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        addEntry(f.registry, QStringLiteral("IOAHCISerialATAPI"), {{"Revision", QStringLiteral("1.00")}});
        addEntry(f.registry, QStringLiteral("IOAHCISerialATAPI"),
                 {{"Model", QStringLiteral("DVD")}, {"Physical Interconnect", QStringLiteral("SATA")},
                  {"Physical Interconnect Location", QStringLiteral("Internal")}});
        QCOMPARE(ioKitSerialAtapiDevices(),
                 QStringLiteral("AHCI Serial ATAPI (from sysfs)\n#1\n  Revision:                  1.00\n"
                                "#2\n  Model:                     DVD\n  Physical Interconnect:     SATA\n"
                                "  Physical Interconnect Loc: Internal\n"));
    }

    void volumes()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        QCOMPARE(listFileSystemVolumesInfo(), QStringLiteral("Volumes\n"));
        TableFileSystems::Volume v;
        v.path = QStringLiteral("/media/usb");
        v.caseSensitivity = 2;
        v.figures.blockSize = 4096;
        v.figures.blocks = 1000;
        v.figures.blocksFree = 500;
        v.figures.blocksAvailable = 400;
        v.figures.typeName = QStringLiteral("vfat");
        v.figures.mountedOn = v.path;
        v.figures.mountedFrom = QStringLiteral("/dev/sdb1");
        f.fileSystems->addVolume(v);
        TableFileSystems::Volume gone;
        gone.path = QStringLiteral("/mnt/gone");
        gone.readable = false;
        f.fileSystems->addVolume(gone);
        QCOMPARE(listFileSystemVolumesInfo(),
                 QStringLiteral("Volumes\n/media/usb\n  Mount to:         /media/usb\n"
                                "  Mount from:       /dev/sdb1\n  Type:             vfat\n"
                                "  Case sensitivity: case preserving\n  Block size:       4096\n"
                                "  Blocks total:     1000\n  Blocks free:      500\n  Blocks avail:     400\n"
                                "  File nodes total: -\n  File nodes free:  -\n  Size:             4.0 MB\n"
                                "  Free:             2.0 MB\n  Avail:            1.6 MB\n/mnt/gone\n"));
        f.fileSystems->setVolumesReadable(false);
        QCOMPARE(listFileSystemVolumesInfo(), QStringLiteral("Volumes\n"));
    }

    void usbDevices()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        QCOMPARE(ioKitUsbDevices(), QStringLiteral("Attached USB devices (from sysfs):\n"));
        addEntry(f.registry, QStringLiteral("IOUSBDevice"),
                 {{"idVendor", 0x05ac}, {"idProduct", 0x8290}, {"locationID", 0x1d110000}, {"USB Address", 3},
                  {"Device Speed", 2}, {"USB Product Name", QStringLiteral("Keyboard")},
                  {"USB Vendor Name", noDirectView(QStringLiteral("Sample Input"))}},
                 -1, QStringLiteral("Keyboard"));
        addEntry(f.registry, QStringLiteral("IOUSBDevice"),
                 {{"idVendor", 0x1234}, {"idProduct", QVariant::fromValue<short>(0x42)}, {"locationID", 0x110000},
                  {"Device Speed", 7}},
                 -1, QStringLiteral("Gadget"));
        addEntry(f.registry, QStringLiteral("IOUSBDevice"), {{"Device Speed", 12}}, -1, QStringLiteral("Odd"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^productId: not expected numberType=\\d+\\n$")));
        const QString underline = QString(40, QLatin1Char('_'));
        QCOMPARE(ioKitUsbDevices(),
                 QStringLiteral("Attached USB devices (from sysfs):\n"
                                "Device name: 'Keyboard'\nVendor ID: 0x05ac  = Apple Inc.\nProduct ID:  0x8290\n"
                                "Location ID: 0x1d110000\nUSB Address: 0x03 (bus number)\n"
                                "Speed:       0x2 = high (up to 480Mbit/s)\nUSB Product Name: 'Keyboard'\n")
                     + underline
                     + QStringLiteral("\nDevice name: 'Gadget'\nVendor ID: 0x1234 \nProduct ID:  0x0000\n"
                                      "Location ID: 0x00110000\nUSB Address: 0x00 (bus number)\n"
                                      "Speed:       0x7 = unknown\n")
                     + underline
                     + QStringLiteral("\nDevice name: 'Odd'\nVendor ID: 0x0000 \nProduct ID:  0x0000\n"
                                      "Location ID: 0x00000000\nUSB Address: 0x00 (bus number)\n"
                                      "Speed:       0x12 = unknown\n")
                     + underline + QLatin1Char('\n'));
    }

    void vendorNames()
    {
        QCOMPARE(convertUsbVendorIdToName(0x0403), QStringLiteral("FTDI (Future Technology Devices International Limited)"));
        QCOMPARE(convertUsbVendorIdToName(0x04c1), convertUsbVendorIdToName(0x0baf));
        QCOMPARE(convertUsbVendorIdToName(0x0bed), QStringLiteral("Silicon Labs"));
        QCOMPARE(convertUsbVendorIdToName(0x1234), QString());
    }

    void ethernet()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        const int wiredParent = addEntry(f.registry, QStringLiteral("e1000e"),
                                         {{"IOModel", QStringLiteral("e1000e")},
                                          {"IOMACAddress", QByteArray::fromHex("001b638445e6")}});
        addEntry(f.registry, QStringLiteral("IOEthernetInterface"),
                 {{"BSD Name", QStringLiteral("eth0")}, {"IOBuiltin", true}, {"IOControllerEnabled", true},
                  {"IOPrimaryInterface", false}, {"IO80211SSID", QStringLiteral("not shown")}},
                 wiredParent);
        const int usbParent = addEntry(f.registry, QStringLiteral("r8152"), {}, -1, QString(),
                                       {QStringLiteral("AppleUSBEthernet")});
        addEntry(f.registry, QStringLiteral("IOEthernetInterface"),
                 {{"BSD Name", QStringLiteral("wlan0")}, {"IO80211SSID", QStringLiteral("lab")},
                  {"IO80211Channel", qlonglong(6)}, {"IO80211BSSID", QByteArray::fromHex("a0b1")}},
                 usbParent, QString(), {QStringLiteral("IO80211Interface")});
        QCOMPARE(ioKitEthernetDevices(),
                 QStringLiteral("Ethernet interfaces (from sysfs)\n"
                                "#1\n  Kernel name:      eth0\n  Built-in:         Yes\n  Enabled:          Yes\n"
                                "  Primary IF:       No\n  802.11 wireless:  No\n  USB Ethernet:     No\n"
                                "  Model:            e1000e\n  MAC address:      00:1b:63:84:45:e6\n"
                                "#2\n  Kernel name:      wlan0\n  802.11 wireless:  Yes\n"
                                "  802.11 SSID:           lab\n  802.11 BSSID:          a0:b1\n"
                                "  USB Ethernet:     Yes\n"));
    }

    void serialPorts()
    {
        FakeReaders f = SyvetTest::installFakeReaders();
        const int usb = addEntry(f.registry, QStringLiteral("ftdi_sio"),
                                 {{"idVendor", qlonglong(0x0403)}, {"idProduct", qlonglong(0x6001)},
                                  {"IOProviderClass", QStringLiteral("IOUSBInterface")}});
        const int port = addEntry(f.registry, QStringLiteral("IOSerialStreamSync"),
                                  {{"channel", QStringLiteral("A")}}, usb);
        addEntry(f.registry, QStringLiteral("IOSerialBSDClient"),
                 {{"IOSerialBSDClientType", QStringLiteral("IORS232SerialStream")},
                  {"IOCalloutDevice", QStringLiteral("/dev/ttyUSB0")}},
                 port);
        f.fileSystems->addFile(QStringLiteral("/dev/ttyUSB0"));
        // A modem: skipped without a trace.
        addEntry(f.registry, QStringLiteral("IOSerialBSDClient"),
                 {{"IOSerialBSDClientType", QStringLiteral("IOModemSerialStream")},
                  {"IOCalloutDevice", QStringLiteral("/dev/ttyACM0")}});
        // Ids stored as 32-bit numbers give no id lines; a missing device file is told.
        const int usb32 = addEntry(f.registry, QStringLiteral("pl2303"), {{"idVendor", 0x067b}});
        const int port32 = addEntry(f.registry, QStringLiteral("IOSerialStreamSync"), {}, usb32);
        addEntry(f.registry, QStringLiteral("IOSerialBSDClient"),
                 {{"IOSerialBSDClientType", QStringLiteral("IORS232SerialStream")},
                  {"IOCalloutDevice", QStringLiteral("/dev/ttyUSB1")}},
                 port32);
        // No type and no callout path.
        addEntry(f.registry, QStringLiteral("IOSerialBSDClient"), {});
        QTest::ignoreMessage(QtWarningMsg, "!!Device does not exist as file!!");
        QTest::ignoreMessage(QtWarningMsg, "Could not determine the serialBsdType!");
        const char *noPath = "ioCalloutDeviceName == NULL!! Maybe no correct driver installed for that RS232 device!";
        QTest::ignoreMessage(QtWarningMsg, noPath);
        const QString underline = QString(40, QLatin1Char('_')) + QLatin1Char('\n');
        QCOMPARE(ioKitGetRs232SerialDevices(true),
                 QStringLiteral("RS232 Serial Devices Info (from sysfs)\n"
                                "Device Name: '/dev/ttyUSB0'\nchannel: 'A'\nParent driver class: 'ftdi_sio'\n"
                                "Provider Class: 'IOUSBInterface'\n"
                                "USB Vendor ID: 0x0403 = FTDI (Future Technology Devices International Limited)\n"
                                "USB Product ID: 0x6001\n")
                     + underline
                     + QStringLiteral("Device Name: '/dev/ttyUSB1'\n!!Device does not exist as file!!\n"
                                      "Parent driver class: 'pl2303'\n")
                     + underline + QLatin1String(noPath) + QLatin1Char('\n') + underline);
        // Every port when not limited to RS-232: the modem too.
        QTest::ignoreMessage(QtWarningMsg, "!!Device does not exist as file!!");
        QTest::ignoreMessage(QtWarningMsg, "!!Device does not exist as file!!");
        QTest::ignoreMessage(QtWarningMsg, "Could not determine the serialBsdType!");
        QTest::ignoreMessage(QtWarningMsg, noPath);
        QVERIFY(ioKitGetRs232SerialDevices(false).contains(QStringLiteral("Device Name: '/dev/ttyACM0'\n")));
    }

    void driverCheck_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lookups");
        QTest::newRow("none") << false << QByteArray() << QByteArray() << "FTDI driver\nNo driver installed.\n" << 1;
        QTest::newRow("both") << true << QByteArray("6.1.0") << QByteArray("ftdi_sio")
                              << "FTDI driver\nCFBundleVersion: 6.1.0\nCFBundleName: ftdi_sio\n" << 2;
        QTest::newRow("no version key") << true << QByteArray() << QByteArray("x")
                                        << "FTDI driver\nKey CFBundleVersion not found\n" << 1;
        QTest::newRow("no name key") << true << QByteArray("2.2") << QByteArray()
                                     << "FTDI driver\nCFBundleVersion: 2.2\nKey CFBundleName not found\n" << 2;
        QTest::newRow("version too long") << true << QByteArray(600, 'v') << QByteArray("x")
                                          << "FTDI driver\nBuffer size 512 to small for value for key CFBundleVersion\n"
                                          << 1;
        QTest::newRow("name too long") << true << QByteArray("1") << QByteArray(512, 'n')
                                       << "FTDI driver\nCFBundleVersion: 1\nBuffer size 512 to small for value for key CFBundleName\n"
                                       << 2;
        QTest::newRow("longest that fits") << true << QByteArray(511, 'v') << QByteArray("x")
                                           << "FTDI driver\nCFBundleVersion: " + QString(511, QLatin1Char('v'))
                                                  + "\nCFBundleName: x\n"
                                           << 2;
    }
    void driverCheck()
    {
        QFETCH(bool, installed);
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        QFETCH(int, lookups);
        FakeReaders f = SyvetTest::installFakeReaders();
        f.driver->setInstalled(installed);
        if (!version.isEmpty())
            f.driver->set("CFBundleVersion", version);
        if (!name.isEmpty())
            f.driver->set("CFBundleName", name);
        QCOMPARE(checkFtdiDriver(), text);
        QCOMPARE(f.driver->lookups.size(), lookups);
    }

    // The driver lookup's -1 after a good version (a driver gone between the two reads).
    void driverVanishingBetweenLookups()
    {
        class Vanishing : public DriverInfo
        {
        public:
            int value(const char *key, char *buffer, int size) const override
            {
                return QByteArray(key) == "CFBundleVersion" ? copyDriverValue("1.0", buffer, size) : -1;
            }
        };
        auto r = std::make_unique<Readers>();
        FakeReaders f = SyvetTest::installFakeReaders();
        Q_UNUSED(f);
        r->kernel = std::make_unique<TableKernelValues>();
        r->selectors = std::make_unique<TableSelectors>();
        r->registry = std::make_unique<TableRegistry>();
        r->fileSystems = std::make_unique<TableFileSystems>();
        r->serialDriver = std::make_unique<Vanishing>();
        installReaders(std::move(r));
        QCOMPARE(checkFtdiDriver(),
                 QStringLiteral("FTDI driver\nCFBundleVersion: 1.0\nUnexpected error code -1 for key CFBundleName\n"));
    }

    // The copy rules of the lookup: cut and terminated at the buffer's last byte, never inside
    // a UTF-8 sequence.
    void driverValueCopy()
    {
        char buffer[6];
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(copyDriverValue("abcde", buffer, 6), 0);
        QCOMPARE(QByteArray(buffer), QByteArray("abcde"));
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(copyDriverValue("abcdef", buffer, 6), -3);
        QCOMPARE(QByteArray(buffer), QByteArray("abcde"));
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(copyDriverValue("abcd\xc3\xa9", buffer, 6), -3);
        QCOMPARE(QByteArray(buffer), QByteArray("abcd"));
        QCOMPARE(buffer[5], '\0');
    }
};

QTEST_GUILESS_MAIN(tst_RegistrySections)
#include "tst_registrysections.moc"
