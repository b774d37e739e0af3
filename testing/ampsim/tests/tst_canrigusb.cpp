// CCanLib with the USB box plug-in on can-amp-sim's pty (the stored interface it prints):
// Holma 1.01 and Kelo 1.02 found, a write reaching the store, and the box unplugged and
// plugged in again; and the same box found by the plug-in's scan of a fabricated sysfs tree.
#include "CanLibOverBox.h"
#include "TestNetNamespace.h"

#include <QPluginLoader>
#include <QTemporaryDir>
#include <functional>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;

class TestCanRigUsb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void throughThePty();
    void foundThroughSysfs();

private:
    // Both amplifiers found; a write reaches Kelo's store; unplugged (and unplug() done) the
    // box takes nothing; plugged in again (and replug() done), writes arrive again.
    void writesAcrossUnplug(SimProcess &sim, CanLibOverBox &can,
                            const std::function<void()> &unplug,
                            const std::function<void()> &replug);

    QString m_skip; // why the scan cannot run here
};

void TestCanRigUsb::writesAcrossUnplug(SimProcess &sim, CanLibOverBox &can,
                                       const std::function<void()> &unplug,
                                       const std::function<void()> &replug)
{
    const quint32 holma = CanDevice::CCanDeviceAddress(1, 1, 1).key();
    const quint32 kelo = CanDevice::CCanDeviceAddress(1, 2, 1).key();
    QVERIFY(waitUntil([&] { return can.idOf(holma) && can.idOf(kelo); }, 10000));
    {
        CCanLib::CLocker lock(can.lib.get());
        const CanDevice::CCanDeviceIdent *ident = nullptr;
        QVERIFY(can.lib->deviceList().ident(can.idOf(holma), ident));
        QCOMPARE(quint32(ident->m_guid), 0xA7000404u);
        QVERIFY(can.lib->deviceList().ident(can.idOf(kelo), ident));
        QCOMPARE(quint32(ident->m_guid), 0xA7000706u);
        can.lib->deviceList().setDeviceCommunication(can.idOf(kelo), 2);
    }
    const auto write = [&](double value) {
        return can.lib->objectSetValue(Object::CObjectAddress(kelo, 515 | 1 << 13, 0), 0xA7000706,
                                       value, quorvel::Carnit::MsgReplace);
    };
    const auto value = [&] {
        return sim.get(2, QStringLiteral("Config_PotiLevel"), 1);
    };
    QCOMPARE(write(-20.0), 0);
    QVERIFY(waitUntil([&] { return value() == QLatin1String("-20.0"); }, 5000));

    QCOMPARE(sim.command(QStringLiteral("box unplug")).last(), QStringLiteral("ok"));
    unplug();
    write(-15.0);
    QTest::qWait(500);
    QCOMPARE(value(), QStringLiteral("-20.0"));
    QCOMPARE(sim.command(QStringLiteral("box replug")).last(), QStringLiteral("ok"));
    replug();
    QVERIFY(waitUntil(
        [&] {
            if (value() == QLatin1String("-9.5"))
                return true;
            write(-9.5);
            QTest::qWait(300);
            return false;
        },
        15000));
}

// The scan asks every plug-in, the Ethernet box's broadcasts included: only in a network
// namespace of the test's own.
void TestCanRigUsb::initTestCase()
{
    TestNetNamespace::enter(&m_skip);
}

void TestCanRigUsb::throughThePty()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString link = dir.filePath(QStringLiteral("nesko0"));
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Holma:1.01:1"),
                     QStringLiteral("--rig"), QStringLiteral("Kelo:1.02:1"),
                     QStringLiteral("--box"), QStringLiteral("nesko-pty"),
                     QStringLiteral("--pty-link"), link, QStringLiteral("--bus-renewal-ms"),
                     QStringLiteral("200") });
    QVERIFY(sim.start());
    QCOMPARE(sim.startValue(QStringLiteral("box pty ")), link);
    QCOMPARE(sim.startValue(QStringLiteral("setting CanInterfaces/Nesko-can-amp-sim/Com Port=")),
             link);
    sim.applySettings();

    CanLibOverBox can;
    QCOMPARE(
        can.open(QStringLiteral("InterfaceNeskoPlugin"), QStringLiteral("Nesko-can-amp-sim"), 500),
        0);
    // Unplugged, the box takes nothing; plugged in again, the interface comes back.
    writesAcrossUnplug(
        sim, can, [] {}, [] {});
    if (QTest::currentTestFailed())
        return;
    // The bus was started afresh on the way (its transcript would grow without end).
    QVERIFY(sim.command(QStringLiteral("bus")).first().mid(13).toInt() > 3);
    QVERIFY(sim.stop());
}

// A USB box (0403:FD62) in a sysfs tree of the test's own whose tty node and by-id name lead
// to can-amp-sim's pty: the plug-in's scan finds it and the library reaches both amplifiers
// through it; unplugged, the node goes and writes stop; plugged in again, they arrive.
void TestCanRigUsb::foundThroughSysfs()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString link = dir.filePath(QStringLiteral("pty"));
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Holma:1.01:1"),
                     QStringLiteral("--rig"), QStringLiteral("Kelo:1.02:1"),
                     QStringLiteral("--box"), QStringLiteral("nesko-pty"),
                     QStringLiteral("--pty-link"), link });
    QVERIFY(sim.start());

    const QString sys = dir.filePath(QStringLiteral("sys"));
    const QString dev = dir.filePath(QStringLiteral("dev"));
    const QString usb = sys + QStringLiteral("/devices/pci0/usb1/1-1");
    const QString tty = usb + QStringLiteral("/1-1:1.0/ttyUSB0");
    QVERIFY(QDir().mkpath(tty) && QDir().mkpath(sys + QStringLiteral("/class/tty/ttyUSB0")) &&
            QDir().mkpath(dev + QStringLiteral("/serial/by-id")));
    for (const auto &id : { qMakePair(QStringLiteral("idVendor"), QByteArray("0403\n")),
                            qMakePair(QStringLiteral("idProduct"), QByteArray("fd62\n")) }) {
        QFile file(usb + QLatin1Char('/') + id.first);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(id.second) == id.second.size());
    }
    QVERIFY(QFile::link(tty, sys + QStringLiteral("/class/tty/ttyUSB0/device")));
    const QString node = dev + QStringLiteral("/ttyUSB0");
    const QString byId = dev + QStringLiteral("/serial/by-id/usb-Quorvel_Nesko-if00-port0");
    QVERIFY(QFile::link(link, node) && QFile::link(node, byId));

    CanLibOverBox can;
    // The module's plug-in instance (one per library).
    QPluginLoader loader(QStringLiteral(AMPSIM_PLUGIN_DIR "/libneskolink.so"));
    QVERIFY2(loader.instance(), qPrintable(loader.errorString()));
    QVERIFY(QMetaObject::invokeMethod(loader.instance(), "setDetectionRoots", Q_ARG(QString, sys),
                                      Q_ARG(QString, dev)));
    std::unique_ptr<CCanInterface> found;
    QObject::connect(
        &can.lib->interfaceList(), &CCanInterfaceList::interfaceFound, can.lib.get(),
        [&](CCanInterface *ifc) {
            if (!found && ifc->commonInfo().pluginName() == QLatin1String("InterfaceNeskoPlugin"))
                found.reset(ifc->copy());
        });
    {
        CCanLib::CLocker lock(can.lib.get());
        can.lib->interfaceList().scanInterfaces();
    }
    QVERIFY(waitUntil([&] { return found != nullptr; }, 15000));
    QCOMPARE(found->commonInfo().uniqueName(),
             QStringLiteral("Nesko-usb-Quorvel_Nesko-if00-port0"));
    QCOMPARE(can.add(std::move(found), 500), 0);
    // Unplugged, the node and its by-id name go too.
    writesAcrossUnplug(
        sim, can, [&] { QVERIFY(QFile::remove(byId) && QFile::remove(node)); },
        [&] { QVERIFY(QFile::link(link, node) && QFile::link(node, byId)); });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(sim.stop());
}

QTEST_MAIN(TestCanRigUsb)
#include "tst_canrigusb.moc"
