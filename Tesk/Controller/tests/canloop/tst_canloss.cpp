// A CAN amplifier that stops answering, end to end on virtual time: the application's own
// remote library, its CAN module on the loopback plug-in and a virtual CAN bus, one simulated
// Mirra of the shipping database's model, the device scans at the interval going online sets.
// The amplifier falls silent right after it answered a scan, the latest it can be shown gone:
// at the start of the second scan it misses, one scan interval plus two scan windows later.
#include "CRemoteDriver.h"
#include "CanLoopAmps.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"

#include <QtTest>


using namespace P7742;
using namespace P7742::Controller;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;

namespace {

// A scan ends on its ident type's next tick (every 2 s) at least 2 s after the last ident
// answered: 4 s with answers, 2 s without.
constexpr qint64 kAnsweredScanMs = 4000;
constexpr qint64 kSilentScanMs = 2000;
constexpr qint64 kIntervalMs = AController::kOnlineDeviceScanIntervalS * 1000;
// Silent from just after a scan's answer: the next scan (one missed), then the one after it.
constexpr qint64 kLatestGoneMs = kAnsweredScanMs + kIntervalMs + kSilentScanMs + kIntervalMs;
constexpr int kStepMs = 10;
// Bound of the waits on virtual time: beyond any scan interval the library could be using.
constexpr qint64 kWaitMs = 120000;

// An ident request reached the amplifier and it answered it: the ident answer itself, which the
// amplifier sends as it takes the request. (A scan also asks the other device classes, which
// this one does not answer; the answer to a value poll that follows is no ident answer.)
bool answeredAnIdent(const SimulatedCanAmp &amp)
{
    const auto &lines = amp.transcript();
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const auto &request = lines.at(i).frame;
        const auto &answer = lines.at(i + 1).frame;
        if (lines.at(i).incoming && request.length >= 2 && request.data[0] == 0x00 && request.data[1] == 0x01
            && !lines.at(i + 1).incoming && answer.length == 8 && answer.data[0] == 0x00 && (answer.id >> 9) == 2)
            return true;
    }
    return false;
}

bool timedOut(ControllerFixture &f, quint16 id)
{
    DataModel::CDeviceRecord status(DataModel::CDeviceRecord::M_Status);
    status.setUniqueId(id);
    return f.controller->getRecord(&status) && status.isTimeout();
}

} // namespace

class TestCanLoss : public QObject
{
    Q_OBJECT

    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;

private slots:
    void initTestCase()
    {
        m_driver = DeviceRig::driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
        QVERIFY(m_driver);
    }
    void cleanupTestCase() { m_driver.reset(); }
    void cleanup() { VirtualCanBus::resetAll(); }
    void silentAmplifierShownGone();
};

void TestCanLoss::silentAmplifierShownGone()
{
    CanLoopAmps::Rig rig;
    rig.clock.driveVirtualCanBus();
    QString why;
    QVERIFY2(CanLoopAmps::attach(QStringLiteral(SHIPPING_DB), QStringLiteral("Mirra"), CRemId(1, 3), 1,
                                 QStringLiteral("bus"), rig.amps, &why),
             qPrintable(why));
    SimulatedCanAmp &amp = *rig.amps.front();

    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    CRemLib *remLib = f.controller->remLib();
    QVERIFY(remLib);
    QVERIFY(openLoopInterface(f, QStringLiteral("bus")));
    quint16 id = 0;
    QVERIFY2(rig.runUntil(20000, [&] {
                 QStringList ids;
                 f.controller->listValueRecordIdentifiers(DG_Device, ids);
                 id = ids.isEmpty() ? 0 : quint16(ids.first().toUInt());
                 return id != 0;
             }, kStepMs),
             qPrintable(f.gui->log.join('\n')));
    f.controller->deviceManager()->setDeviceInProject(id, IPA_Add);
    // Online as the mode switch makes it (the loop interface is the library's alone, so the
    // mode is set here, not asked for).
    appOnlineMode = AOOM_Online;
    remLib->setDeviceScanInterval(AController::kOnlineDeviceScanIntervalS);
    remLib->setDeviceAutoScanning(true);

    // Scans at the online interval, answered: the amplifier stays.
    amp.clearTranscript();
    QVERIFY(rig.runUntil(kWaitMs, [&] { return answeredAnIdent(amp); }, kStepMs));
    amp.clearTranscript();
    QVERIFY(rig.runUntil(kWaitMs, [&] { return answeredAnIdent(amp); }, kStepMs));
    QVERIFY(!timedOut(f, id));

    amp.faults().silent = true;
    const qint64 silent = rig.clock.nowMs();
    QVERIFY2(rig.runUntil(kWaitMs, [&] { return timedOut(f, id); }, kStepMs),
             qPrintable(QStringLiteral("not gone %1 ms after it fell silent").arg(rig.clock.nowMs() - silent)));
    const qint64 gone = rig.clock.nowMs() - silent;
    qInfo("shown gone %lld ms after it fell silent", gone);
    // One missed scan is not enough; the second one is.
    QVERIFY2(gone > kAnsweredScanMs + kIntervalMs, qPrintable(QString::number(gone)));
    QVERIFY2(gone <= kLatestGoneMs + kStepMs,
             qPrintable(QStringLiteral("gone %1 ms after it fell silent, more than %2").arg(gone).arg(kLatestGoneMs)));

    // Answering again, it is back at the next scan.
    amp.faults().silent = false;
    QVERIFY(rig.runUntil(kSilentScanMs + kIntervalMs + kAnsweredScanMs, [&] { return !timedOut(f, id); }, kStepMs));
}

QTEST_MAIN(TestCanLoss)
#include "tst_canloss.moc"
