// CCanLib with the USB box plug-in on can-amp-sim's pty (the stored interface it prints):
// Holma 1.01 and Kelo 1.02 found, a write reaching the store, and the box unplugged and
// plugged in again.
#include "CanLibOverBox.h"

#include <QTemporaryDir>

using namespace quorvel::RemLib::CanLib;

class TestCanRigUsb : public QObject
{
    Q_OBJECT
private slots:
    void throughThePty();
};

void TestCanRigUsb::throughThePty()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString link = dir.filePath(QStringLiteral("nesko0"));
    SimProcess sim({ QStringLiteral("--rig"), QStringLiteral("Holma:1.01:1"), QStringLiteral("--rig"),
                     QStringLiteral("Kelo:1.02:1"), QStringLiteral("--box"), QStringLiteral("nesko-pty"),
                     QStringLiteral("--pty-link"), link, QStringLiteral("--bus-renewal-ms"),
                     QStringLiteral("200") });
    QVERIFY(sim.start());
    QCOMPARE(sim.startValue(QStringLiteral("box pty ")), link);
    QCOMPARE(sim.startValue(QStringLiteral("setting CanInterfaces/Nesko-can-amp-sim/Com Port=")), link);
    sim.applySettings();

    CanLibOverBox can;
    QCOMPARE(can.open(QStringLiteral("InterfaceNeskoPlugin"), QStringLiteral("Nesko-can-amp-sim"), 500), 0);
    const quint32 holma = CanDevice::CCanDeviceAddress(1, 1, 1).key();
    const quint32 kelo = CanDevice::CCanDeviceAddress(1, 2, 1).key();
    QVERIFY(waitUntil([&] { return can.idOf(holma) && can.idOf(kelo); }, 10000));
    {
        CCanLib::CLocker lock(can.lib.get());
        const CanDevice::CCanDeviceIdent *ident = nullptr;
        QVERIFY(can.lib->m_deviceList.ident(can.idOf(holma), ident));
        QCOMPARE(quint32(ident->m_guid), 0xA7000104u);
        QVERIFY(can.lib->m_deviceList.ident(can.idOf(kelo), ident));
        QCOMPARE(quint32(ident->m_guid), 0xA7000106u);
        can.lib->m_deviceList.setDeviceCommunication(can.idOf(kelo), 2);
    }
    const auto write = [&](double value) {
        return can.lib->objectSetValue(Object::CObjectAddress(kelo, 515 | 1 << 13, 0), 0xA7000106,
                                       value, quorvel::Carnit::MsgReplace);
    };
    const auto stored = [&](const char *text) {
        return waitUntil([&] {
            return sim.get(2, QStringLiteral("Config_PotiLevel"), 1) == QLatin1String(text);
        }, 5000);
    };
    QCOMPARE(write(-20.0), 0);
    QVERIFY(stored("-20.0"));

    // Unplugged, the box takes nothing; plugged in again, the interface comes back.
    QCOMPARE(sim.command(QStringLiteral("box unplug")).last(), QStringLiteral("ok"));
    QCOMPARE(write(-15.0), 0);
    QTest::qWait(500);
    QCOMPARE(sim.get(2, QStringLiteral("Config_PotiLevel"), 1), QStringLiteral("-20.0"));
    QCOMPARE(sim.command(QStringLiteral("box replug")).last(), QStringLiteral("ok"));
    QVERIFY(waitUntil([&] {
        if (sim.get(2, QStringLiteral("Config_PotiLevel"), 1) == QLatin1String("-9.5"))
            return true;
        write(-9.5);
        QTest::qWait(300);
        return false;
    }, 15000));
    // The bus was started afresh on the way (its transcript would grow without end).
    QVERIFY(sim.command(QStringLiteral("bus")).first().mid(13).toInt() > 3);
    QVERIFY(sim.stop());
}

QTEST_MAIN(TestCanRigUsb)
#include "tst_canrigusb.moc"
