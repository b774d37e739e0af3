// USB box detection over fabricated sysfs and dev trees.
#include "CNeskoDeviceDetection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::Carnit;

namespace {

// A sysfs and a dev tree in a temporary folder.
class FakeTrees
{
public:
    FakeTrees()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/class/tty"));
        QDir(m_dir.path()).mkpath(QStringLiteral("dev/serial/by-id"));
    }
    QString sys() const { return m_dir.filePath(QStringLiteral("sys")); }
    QString dev() const { return m_dir.filePath(QStringLiteral("dev")); }

    // A USB device with one interface; tty empty: no serial device bound to it.
    void addUsb(const QString &usbName, const char *vendor, const char *product,
                const QString &tty, bool node = true, const QString &byId = QString())
    {
        const QString usb = sys() + QStringLiteral("/devices/pci0/usb1/") + usbName;
        QDir().mkpath(usb + QStringLiteral("/") + usbName + QStringLiteral(":1.0"));
        write(usb + QStringLiteral("/idVendor"), vendor);
        write(usb + QStringLiteral("/idProduct"), product);
        if (tty.isEmpty())
            return;
        const QString ttyDir = usb + QLatin1Char('/') + usbName + QStringLiteral(":1.0/") + tty;
        QDir().mkpath(ttyDir);
        const QString classDir = sys() + QStringLiteral("/class/tty/") + tty;
        QDir().mkpath(classDir);
        QFile::link(ttyDir, classDir + QStringLiteral("/device"));
        if (node)
            write(dev() + QLatin1Char('/') + tty, "");
        if (!byId.isEmpty())
            QFile::link(dev() + QLatin1Char('/') + tty,
                        dev() + QStringLiteral("/serial/by-id/") + byId);
    }

    QStringList ports() const
    {
        CNeskoDeviceDetection detection;
        detection.setSysfsRoot(sys());
        detection.setDevRoot(dev());
        QStringList out;
        for (const CConfigParamNesko &p : detection.scanForDevices()) {
            out << p.portName();
            if (p.ifConType() != InterfaceConTypeUSB || p.busloadCalcTime() != 800
                || p.canBaudrate() != 100)
                out << QStringLiteral("<not default>");
        }
        return out;
    }

private:
    static void write(const QString &path, const char *text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    QTemporaryDir m_dir;
};

QString uniqueName(const QString &port)
{
    CConfigParamNesko p;
    p.setPortName(port);
    return CNeskoDeviceDetection().buildIfUniqueName(p);
}

} // namespace

class TestNeskoDetection : public QObject
{
    Q_OBJECT
private slots:
    void noBox()
    {
        FakeTrees trees;
        trees.addUsb(QStringLiteral("1-1"), "0403", "6001", QStringLiteral("ttyUSB0"));
        QVERIFY(trees.ports().isEmpty());
    }

    void twoBoxesSorted()
    {
        FakeTrees trees;
        trees.addUsb(QStringLiteral("1-3"), "0403", "fd62", QStringLiteral("ttyUSB1"));
        trees.addUsb(QStringLiteral("1-2"), "0403", "fd62", QStringLiteral("ttyUSB0"));
        const QStringList ports = trees.ports();
        QCOMPARE(ports, (QStringList{trees.dev() + "/ttyUSB0", trees.dev() + "/ttyUSB1"}));
        QCOMPARE(uniqueName(ports.at(0)), QStringLiteral("Nesko-ttyUSB0"));
        QVERIFY(uniqueName(ports.at(0)) != uniqueName(ports.at(1)));
    }

    void skipped()
    {
        FakeTrees trees;
        trees.addUsb(QStringLiteral("1-1"), "0403", "6015", QStringLiteral("ttyUSB0")); // product
        trees.addUsb(QStringLiteral("1-2"), "0403", "fd62", QString());                  // no tty
        trees.addUsb(QStringLiteral("1-3"), "0403", "fd62", QStringLiteral("ttyUSB2"), false);
        trees.addUsb(QStringLiteral("1-4"), "0403", "fd62", QStringLiteral("ttyACM0"));
        QCOMPARE(trees.ports(), QStringList{trees.dev() + "/ttyACM0"});
    }

    void byIdPreferred()
    {
        FakeTrees trees;
        const QString link = QStringLiteral("usb-Nesko_USB-CAN_00001004-if00-port0");
        trees.addUsb(QStringLiteral("1-1"), "0403", "fd62", QStringLiteral("ttyUSB0"), true, link);
        trees.addUsb(QStringLiteral("1-2"), "0403", "fd62", QStringLiteral("ttyUSB1"));
        const QStringList ports = trees.ports();
        QCOMPARE(ports, (QStringList{trees.dev() + "/serial/by-id/" + link,
                                     trees.dev() + "/ttyUSB1"}));
        QCOMPARE(uniqueName(ports.at(0)), QStringLiteral("Nesko-") + link);
    }

    void uniqueNames()
    {
        QCOMPARE(uniqueName(QStringLiteral("/dev/cu.usbserial-00001004")),
                 QStringLiteral("Nesko-cu.usbserial-00001004"));
        QCOMPARE(uniqueName(QStringLiteral("ttyUSB0")), QStringLiteral("Nesko-ttyUSB0"));
        QCOMPARE(uniqueName(QString()), QStringLiteral("Nesko-"));
    }
};

QTEST_GUILESS_MAIN(TestNeskoDetection)
#include "tst_neskodetection.moc"
