// 100 CAN amplifiers of classes 1 and 2 behind one box, identified by one ident scan.
#include "CanLibOverBox.h"

#include <QTemporaryDir>

using namespace quorvel::RemLib::CanLib;

class TestBigRig : public QObject
{
    Q_OBJECT
private slots:
    void hundredInOneScan();
};

void TestBigRig::hundredInOneScan()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // 1.01 to 1.63 and 2.01 to 2.37.
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Mirra:1.01:63"),
                     QStringLiteral("--rig"), QStringLiteral("Kelo:2.01:37"),
                     QStringLiteral("--seed"), QStringLiteral("100") });
    QVERIFY(sim.start());
    QCOMPARE(sim.startLines().filter(QRegularExpression(QStringLiteral("^amp \\d+ "))).size(), 100);
    sim.applySettings();
    CanLibOverBox can;
    // The next scan would come a minute after the first.
    QCOMPARE(can.open(QStringLiteral("InterfaceOstraPlugin"), QStringLiteral("Ostra-can-amp-sim"),
                      60000),
             0);
    QList<quint32> keys;
    for (int id = 1; id <= 63; ++id)
        keys << CanDevice::CCanDeviceAddress(1, quint8(id), 1).key();
    for (int id = 1; id <= 37; ++id)
        keys << CanDevice::CCanDeviceAddress(2, quint8(id), 1).key();
    const auto found = [&] {
        int n = 0;
        for (const quint32 key : keys)
            n += can.idOf(key) != 0;
        return n;
    };
    QVERIFY2(waitUntil([&] { return found() == 100; }, 20000), qPrintable(QString::number(found())));
    CCanLib::CLocker lock(can.lib.get());
    QCOMPARE(can.lib->deviceList().count(), 100);
    for (const quint32 key : keys)
        QCOMPARE(can.lib->deviceList().identScannedCount(can.idOf(key), CanDevice::IdentNormal), 1);
}

QTEST_MAIN(TestBigRig)
#include "tst_bigrig.moc"
