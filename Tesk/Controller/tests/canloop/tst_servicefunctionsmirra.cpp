// The service functions end to end: the controller with the application's own remote library,
// its CAN module on the loopback plug-in and a virtual CAN bus, one simulated Mirra built from
// the shipping driver database's model, all on virtual time. A run reads the serial number,
// owner name and hardware variant through monitoring, writes an owner name and reads it back,
// and sends erase and boot commands that the amplifier sees.
#include "Controller/CServiceFunctionsAccess.h"
#include "Controller/CServiceFunctionsCtrl.h"

#include "AmpModelReader.h"
#include "CRemoteInterface.h"
#include "ControllerFixture.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using Actions = GUI::CServiceFunctionsActions;
using quorvel::CoreLib::EAccessLevel;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {

// Virtual time for the CAN stack, the bus, the amplifier and the control's waits together:
// each step is one virtual millisecond with the amplifier pumped and the events processed.
class Rig
{
public:
    VirtualClock clock { 8 * 3600 * 1000 };
    std::unique_ptr<SimulatedCanAmp> amp;

    void step(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            clock.advance(1);
            if (amp)
                amp->pump();
            QCoreApplication::processEvents();
        }
    }
    // Steps until done holds, at most ms virtual milliseconds.
    bool runUntil(int ms, const std::function<bool()> &done)
    {
        for (int i = 0; i < ms; i += 5) {
            if (done())
                return true;
            step(5);
        }
        return done();
    }
};

// The controller's road with the rig's time: a pass over the events is 20 virtual ms.
class RigAccess : public CServiceFunctionsAccess
{
public:
    RigAccess(CController *controller, Rig &rig)
        : CServiceFunctionsAccess(controller)
        , m_rig(rig)
        , m_start(rig.clock.nowMs())
    { }
    qint64 elapsedMs() const override { return m_rig.clock.nowMs() - m_start; }
    void processEvents() override { m_rig.step(20); }

private:
    Rig &m_rig;
    qint64 m_start;
};

} // namespace

class TestServiceFunctionsMirra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ControllerFixture::usePrivateHome();
        QVERIFY(!ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB)).isEmpty());
    }
    void cleanup() { VirtualCanBus::resetAll(); }
    void runOnASimulatedMirra();
};

void TestServiceFunctionsMirra::runOnASimulatedMirra()
{
    QElapsedTimer wall;
    wall.start();
    Rig rig;
    rig.clock.driveVirtualCanBus();
    auto model = std::make_shared<quorvel::Testing::AmpModel>();
    QString why;
    QVERIFY2(quorvel::Testing::AmpModelReader::read(QStringLiteral(SHIPPING_DB), QStringLiteral("Mirra"), *model, &why),
             qPrintable(why));
    QList<quorvel::Testing::AmpRigMember> members;
    QVERIFY2(quorvel::Testing::makeRig(QStringLiteral("Mirra"), CRemId(1, 3), 1, CRemId::RemIdMode::Can, 4711, members,
                                       &why),
             qPrintable(why));
    rig.amp = std::make_unique<SimulatedCanAmp>(model, members.first(), 1);
    rig.amp->attach(QStringLiteral("bus"));

    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    options.adjustSetup = [&rig](AController::Setup &setup) {
        setup.managers.factories[MS_ServiceFunctions] = [&rig](CController *c) {
            return std::unique_ptr<QObject>(std::make_unique<CServiceFunctionsCtrl>(std::make_unique<RigAccess>(c, rig)));
        };
    };
    ControllerFixture f(options);
    CRemLib *remLib = f.controller->remLib();
    QVERIFY(remLib);
    quorvel::RemLib::CRemoteInterface loop;
    loop.type = QStringLiteral("Loop");
    loop.name = QStringLiteral("loop1");
    loop.portId = quorvel::RemLib::CRemoteInterface::buildComPortStr(QStringLiteral("bus"));
    QVERIFY(remLib->addInterface(loop));
    QCOMPARE(remLib->openInterface(loop.name, nullptr), 0);
    remLib->setDeviceAutoScanning(true);
    f.controller->deviceManager()->onScanDevices();

    // The amplifier is found and held by the project.
    quint16 id = 0;
    QVERIFY2(rig.runUntil(20000, [&] {
                 QStringList ids;
                 f.controller->listValueRecordIdentifiers(DG_Device, ids);
                 id = ids.isEmpty() ? 0 : quint16(ids.first().toUInt());
                 return id != 0;
             }),
             qPrintable(f.gui->log.join('\n')));

    // Online: the properties are loaded only once the amplifier reports them.
    // (The loop interface is the library's alone, so the mode is set here, not asked for.)
    appOnlineMode = AOOM_Online;
    remLib->startPolling();
    f.controller->setAccessLevelSelected(EAccessLevel::Service);
    QList<QPair<Actions, QString>> answers;
    QObject::connect(f.gui.get(), &AGuiInterface::serviceFunctionsResponseActions,
                     [&answers](const Actions &a, const QString &text) { answers.append({ a, text }); });
    f.controller->serviceFunctionRequest(DG_Device, { QString::number(id) });
    GUI::CServiceFunctionsCapabilities offered;
    f.gui->emitServiceFunctionsReqCapabilities(offered);
    QVERIFY(offered.m_hwVariants100V && offered.m_eraseCmdUserSettings && offered.m_bootDevice);

    auto ask = [&](const Actions &request) {
        answers.clear();
        f.gui->emitServiceFunctionsReqActions(request);
        return answers.size() == 1 ? answers.first() : QPair<Actions, QString>(Actions(), QStringLiteral("no answer"));
    };
    Actions read;
    read.m_serialNumberRequest = Actions::RK_Read;
    read.m_ownerNameRequest = Actions::RK_Read;
    read.m_hwVariantsRequest = Actions::RK_Read;
    auto first = ask(read);
    QCOMPARE(first.second, QString());
    QCOMPARE(first.first.m_serialNumber, members.first().serial);
    QCOMPARE(first.first.m_serialNumberRequest, 1);
    QCOMPARE(first.first.m_ownerNameRequest, 1);
    QCOMPARE(first.first.m_hwVariantsRequest, 1);

    Actions write;
    write.m_ownerNameRequest = Actions::RK_Write;
    write.m_ownerName = QStringLiteral("Tour B");
    QCOMPARE(ask(write).second, QString());
    Actions again;
    again.m_ownerNameRequest = Actions::RK_Read;
    QVERIFY(rig.runUntil(5000, [&] { return ask(again).first.m_ownerName == QLatin1String("Tour B"); }));

    // The erase ("User settings") and, after its wait, the boot reach the amplifier.
    rig.amp->clearTranscript();
    Actions commands;
    commands.m_eraseCmd = 3;
    commands.m_bootDevice = 1;
    const qint64 sent = rig.clock.nowMs();
    QCOMPARE(ask(commands).second, QString());
    // Device commands only (first byte 0x60), not the polling's object requests.
    QStringList seen;
    QList<qint64> at;
    for (const auto &line : rig.amp->transcript()) {
        const QByteArray bytes(reinterpret_cast<const char *>(line.frame.data.data()), line.frame.length);
        if (line.incoming && bytes.startsWith('\x60')) {
            seen.append(QString::fromLatin1(bytes.toHex(' ')));
            at.append(line.timeMs);
        }
    }
    QCOMPARE(seen, QStringList({ "60 ff ff 00", "60 01" }));
    QVERIFY(at.first() - sent < 100);
    // The boot follows the erase's wait (each frame reaches the bus a few virtual ms after
    // its call).
    QVERIFY2(at.last() - at.first() >= CServiceFunctionsCtrl::kUserSettingsWaitMs - 5, qPrintable(QString::number(at.last() - at.first())));
    QVERIFY(rig.clock.nowMs() - sent >= CServiceFunctionsCtrl::kUserSettingsWaitMs + CServiceFunctionsCtrl::kBootWaitMs);

    f.gui->emitServiceFunctionsTerminated();
    // Within a bounded real time (the waits run on virtual time).
    QVERIFY2(wall.elapsed() < 60000, qPrintable(QString::number(wall.elapsed())));
}

QTEST_MAIN(TestServiceFunctionsMirra)
#include "tst_servicefunctionsmirra.moc"
