// Port lists and port descriptions from a fixture sysfs tree.
#include "comPort/CSerialPortDetection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/utsname.h>

using quorvel::CoreLib::ComPort::CSerialPortDetection;

namespace {
using Lines = QList<QPair<QString, QString>>;

// A small sysfs tree with /dev nodes beside it.
class Fixture
{
public:
    Fixture()
    {
        sys = dir.path() + QStringLiteral("/sys");
        dev = dir.path() + QStringLiteral("/dev");
        QDir().mkpath(dev);
        module(QStringLiteral("ftdi_sio"), QStringLiteral("1.2"));
        module(QStringLiteral("pl2303"), QString());
        usbTty(QStringLiteral("ttyUSB0"), QStringLiteral("1-1"), QStringLiteral("0403"), QStringLiteral("b920"),
               QStringLiteral("A1B2"), QStringLiteral("ftdi_sio"));
        usbTty(QStringLiteral("ttyUSB1"), QStringLiteral("1-2"), QStringLiteral("0403"), QStringLiteral("fd62"),
               QString(), QStringLiteral("ftdi_sio"));
        usbTty(QStringLiteral("ttyUSB2"), QStringLiteral("1-3"), QStringLiteral("067b"), QStringLiteral("2303"),
               QStringLiteral("P1"), QStringLiteral("pl2303"));
        usbTty(QStringLiteral("ttyUSB3"), QStringLiteral("1-4"), QStringLiteral("0403"), QStringLiteral("b920"),
               QString(), QStringLiteral("ftdi_sio"), false);
        plainTty(QStringLiteral("ttyS0"), QStringLiteral("platform/serial8250/port0"), QStringLiteral("4"));
        plainTty(QStringLiteral("ttyS1"), QStringLiteral("platform/serial8250/port1"), QStringLiteral("0"));
        plainTty(QStringLiteral("rfcomm0"), QStringLiteral("virtual/bluetooth/hci0/rfcomm0"), QString());
        QDir().mkpath(sys + QStringLiteral("/class/tty/tty0")); // no device link
    }

    QString devPath(const QString &name) const { return dev + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    QString sys;
    QString dev;

private:
    void write(const QString &path, const QString &text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8() + '\n');
    }
    void module(const QString &name, const QString &version)
    {
        QDir().mkpath(sys + QStringLiteral("/module/") + name);
        if (!version.isEmpty())
            write(sys + QStringLiteral("/module/") + name + QStringLiteral("/version"), version);
        const QString driver = sys + QStringLiteral("/bus/usb-serial/drivers/") + name;
        QDir().mkpath(driver);
        QFile::link(sys + QStringLiteral("/module/") + name, driver + QStringLiteral("/module"));
    }
    void classEntry(const QString &name, const QString &deviceDir, bool node)
    {
        const QString classDir = sys + QStringLiteral("/class/tty/") + name;
        QDir().mkpath(classDir);
        QFile::link(deviceDir, classDir + QStringLiteral("/device"));
        if (node)
            write(devPath(name), QString());
    }
    void usbTty(const QString &name, const QString &usbName, const QString &vendor, const QString &product,
                const QString &serial, const QString &driver, bool node = true)
    {
        const QString usb = sys + QStringLiteral("/devices/pci0000:00/usb1/") + usbName;
        write(usb + QStringLiteral("/idVendor"), vendor);
        write(usb + QStringLiteral("/idProduct"), product);
        write(usb + QStringLiteral("/manufacturer"), QStringLiteral("Maker ") + vendor);
        write(usb + QStringLiteral("/product"), QStringLiteral("Adapter ") + product);
        if (!serial.isEmpty())
            write(usb + QStringLiteral("/serial"), serial);
        const QString port = usb + QLatin1Char('/') + usbName + QStringLiteral(":1.0/") + name;
        QDir().mkpath(port);
        QFile::link(sys + QStringLiteral("/bus/usb-serial/drivers/") + driver, port + QStringLiteral("/driver"));
        classEntry(name, port, node);
    }
    void plainTty(const QString &name, const QString &device, const QString &type)
    {
        const QString deviceDir = sys + QStringLiteral("/devices/") + device;
        QDir().mkpath(deviceDir);
        if (!type.isEmpty()) {
            const QString driver = sys + QStringLiteral("/bus/platform/drivers/serial8250");
            QDir().mkpath(driver);
            QFile::link(driver, deviceDir + QStringLiteral("/driver"));
            write(sys + QStringLiteral("/class/tty/") + name + QStringLiteral("/type"), type);
        }
        classEntry(name, deviceDir, true);
    }
};

QString kernelRelease()
{
    utsname name {};
    ::uname(&name);
    return QString::fromLocal8Bit(name.release);
}
} // namespace

class TestSerialDetection : public QObject
{
    Q_OBJECT
private slots:
    void sortsPortsIntoThreeLists()
    {
        Fixture fixture;
        CSerialPortDetection detection;
        detection.setSysfsRoot(fixture.sys);
        detection.setDevRoot(fixture.dev);
        QList<QString> others {QStringLiteral("stale")}, b920, fd62;
        detection.scanForDevices(others, b920, fd62);
        QCOMPARE(b920, QList<QString>{fixture.devPath(QStringLiteral("ttyUSB0"))});
        QCOMPARE(fd62, QList<QString>{fixture.devPath(QStringLiteral("ttyUSB1"))});
        QCOMPARE(others, (QList<QString>{fixture.devPath(QStringLiteral("ttyS0")),
                                         fixture.devPath(QStringLiteral("ttyUSB2"))}));

        QList<QString> all;
        QCOMPARE(detection.scanRs232SerialDevices(all, false), 6);
        QVERIFY(all.contains(fixture.devPath(QStringLiteral("rfcomm0"))));
        QVERIFY(!all.contains(fixture.devPath(QStringLiteral("ttyUSB3"))));

        QList<QString> usbSerial;
        QCOMPARE(detection.scanDevDirForUsbserial(usbSerial), 3);
    }

    void portInfo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Lines>("expected");
        const QString release = kernelRelease();
        QTest::newRow("unknown") << QStringLiteral("ttyUSB9") << false << Lines();
        QTest::newRow("FTDI with serial")
            << QStringLiteral("ttyUSB0") << true
            << Lines {{"Port", "@ttyUSB0"},
                      {"Driver Bundle", "ftdi_sio"},
                      {"Driver Name", "ftdi_sio"},
                      {"Driver Version", "1.2"},
                      {"USB Product", "Adapter b920"},
                      {"USB Vendor", "Maker 0403"},
                      {"USB Serial Number", "A1B2"},
                      {"USB Vendor ID", "0x0403"},
                      {"USB Product ID", "0xb920"}};
        QTest::newRow("no serial, module without version")
            << QStringLiteral("ttyUSB2") << true
            << Lines {{"Port", "@ttyUSB2"},
                      {"Driver Bundle", "pl2303"},
                      {"Driver Name", "pl2303"},
                      {"Driver Version", release},
                      {"USB Product", "Adapter 2303"},
                      {"USB Vendor", "Maker 067b"},
                      {"USB Serial Number", "P1"},
                      {"USB Vendor ID", "0x067b"},
                      {"USB Product ID", "0x2303"}};
        QTest::newRow("FD62 without serial")
            << QStringLiteral("ttyUSB1") << true
            << Lines {{"Port", "@ttyUSB1"},
                      {"Driver Bundle", "ftdi_sio"},
                      {"Driver Name", "ftdi_sio"},
                      {"Driver Version", "1.2"},
                      {"USB Product", "Adapter fd62"},
                      {"USB Vendor", "Maker 0403"},
                      {"USB Vendor ID", "0x0403"},
                      {"USB Product ID", "0xfd62"}};
        QTest::newRow("bluetooth")
            << QStringLiteral("rfcomm0") << true
            << Lines {{"Port", "@rfcomm0"}, {"Driver Bundle", ""}, {"Driver Name", ""}, {"Driver Version", release}};
        QTest::newRow("UART built in")
            << QStringLiteral("ttyS0") << true
            << Lines {{"Port", "@ttyS0"}, {"Driver Bundle", "serial8250"}, {"Driver Name", ""}, {"Driver Version", release}};
    }
    void portInfo()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(Lines, expected);
        Fixture fixture;
        CSerialPortDetection detection;
        detection.setSysfsRoot(fixture.sys);
        detection.setDevRoot(fixture.dev);
        for (auto &line : expected) {
            if (line.second.startsWith(QLatin1Char('@')))
                line.second = fixture.devPath(line.second.mid(1));
        }
        Lines info {{"stale", "line"}};
        QCOMPARE(detection.getPortInfo(fixture.devPath(name), info), found);
        QCOMPARE(info, expected);
    }
};

QTEST_GUILESS_MAIN(TestSerialDetection)
#include "tst_serialdetection.moc"
