// Service runs on the real controller with the shipping driver database (the only one with
// the service properties). Over the remote library's scripted modules: monitoring with its
// polling modes, the writes and commands as the modules receive them, a read that waits until
// the library reports the value, the end of the run. End to end: the application's own remote
// library, its CAN module on the loopback plug-in and a virtual CAN bus, one simulated Mirra
// built from the shipping database's model, all on virtual time: the serial number, owner
// name and hardware variant read through monitoring, an owner name written and read back, the
// erase and boot commands seen by the amplifier.
#include "Controller/CServiceFunctionsAccess.h"
#include "Controller/CServiceFunctionsCtrl.h"

#include "CanLoopAmps.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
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
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {


// The controller's road with virtual time: each pass over the events moves the clock 100 ms
// on and lets the library report the values that are due, as a device's answers arrive.
class VirtualTimeAccess : public CServiceFunctionsAccess
{
public:
    explicit VirtualTimeAccess(CController *controller)
        : CServiceFunctionsAccess(controller)
        , m_controller(controller)
    { }

    struct Report
    {
        qint64 at;
        CDevicePropertyKey key;
        QVariant value;
    };
    QList<Report> reports;
    qint64 now = 0;

    qint64 elapsedMs() const override { return now; }
    void processEvents() override
    {
        now += 100;
        QCoreApplication::processEvents();
        for (auto it = reports.begin(); it != reports.end();) {
            if (it->at > now) {
                ++it;
                continue;
            }
            CDeviceProperty property;
            property.setKey(it->key);
            property.setValue(it->value);
            emit m_controller->remLib()->devicePropertyChanged(property);
            it = reports.erase(it);
        }
    }
    QDateTime currentUtc() const override { return QDateTime(QDate(2026, 12, 19), QTime(14, 0), Qt::UTC); }

private:
    CController *m_controller;
};



using CanLoopAmps::Rig;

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
    void processEvents() override { m_rig.run(20); }

private:
    Rig &m_rig;
    qint64 m_start;
};

} // namespace

class TestServiceFunctionsRoad : public QObject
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
    void runOnTheController();
    void runOnASimulatedMirra();
};

void TestServiceFunctionsRoad::runOnTheController()
{
    VirtualTimeAccess *access = nullptr;
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    options.adjustSetup = [&access](AController::Setup &setup) {
        setup.managers.factories[MS_ServiceFunctions] = [&access](CController *c) {
            auto road = std::make_unique<VirtualTimeAccess>(c);
            access = road.get();
            return std::unique_ptr<QObject>(std::make_unique<CServiceFunctionsCtrl>(std::move(road)));
        };
    };
    ControllerFixture f(options);
    QVERIFY(access);
    answerAsAmplifier(f, DeviceRig::kTovan.guid, 4);
    for (const char *command : { "setClock", "rebootDevice", "objectReset" })
        answerBoth(f, QString::fromLatin1(command), true);
    const quint16 id = DeviceRig::addDevice(f, DeviceRig::kTovan, 1, 2, true);
    QVERIFY(id != 0);
    QList<QPair<Actions, QString>> answers;
    QObject::connect(f.gui.get(), &AGuiInterface::serviceFunctionsResponseActions,
                     [&answers](const Actions &a, const QString &text) { answers.append({ a, text }); });
    auto key = [id](const char *name) { return CDevicePropertyKey(id, 0, QString::fromLatin1(name), 0); };

    // The dialog is offered at the Service level only.
    f.controller->serviceFunctionRequest(DG_Device, { QString::number(id) });
    GUI::CServiceFunctionsCapabilities offered;
    f.gui->emitServiceFunctionsReqCapabilities(offered);
    QVERIFY(!offered.m_serialNumber);
    f.controller->setAccessLevelSelected(EAccessLevel::Service);
    appOnlineMode = AOOM_Online;
    DeviceRig::clearCalls(f);
    f.controller->serviceFunctionRequest(DG_Device, { QString::number(id) });
    f.gui->emitServiceFunctionsReqCapabilities(offered);
    QVERIFY(offered.m_serialNumber && offered.m_eraseCmdIdSettings && !offered.m_hwVariants);
    // The three properties are monitored: the project holds their records.
    for (const char *name : { "Fixed_HardwareVariant", "Fixed_SerNr", "Fixed_OwnerName" }) {
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Flags);
        record.setKey(key(name));
        QVERIFY2(f.controller->getRecord(&record), name);
        // Online, a value is loaded only once the device reports it.
        QVERIFY(!record.isLoaded());
    }
    // The module names the device by its own id (subnet 1, device 2: 66).
    const QString local = QStringLiteral("66");
    const QString k = local + QStringLiteral("/0/");
    const QStringList polled({ "setDevicePropertyPolling(2," + k + "Fixed_HardwareVariant/0,1)",
                               "setDevicePropertyPolling(2," + k + "Fixed_SerNr/0,1)",
                               "setDevicePropertyPolling(2," + k + "Fixed_OwnerName/0,1)" });
    QCOMPARE(DeviceRig::calls(f, QStringLiteral("setDevicePropertyPolling")), polled);

    // Writes and commands reach the library, in order.
    DeviceRig::clearCalls(f);
    Actions write;
    write.m_ownerNameRequest = Actions::RK_Write;
    write.m_ownerName = QStringLiteral("Tour B");
    write.m_eraseCmd = 3;
    write.m_bootDevice = 1;
    write.m_setClock = 1;
    f.gui->emitServiceFunctionsReqActions(write);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().second, QString());
    QCOMPARE(DeviceRig::written(f), QStringList({ "Fixed_OwnerName@0/0=Tour B" }));
    QStringList commands = DeviceRig::calls(f, QStringLiteral("objectReset"))
        + DeviceRig::calls(f, QStringLiteral("rebootDevice")) + DeviceRig::calls(f, QStringLiteral("setClock"));
    QCOMPARE(commands, QStringList({ QStringLiteral("objectReset(%1,2,0)").arg(local), QStringLiteral("rebootDevice(%1)").arg(local),
                                     QStringLiteral("setClock(%1,2026-12-19T14:00:00.000Z)").arg(local) }));
    QCOMPARE(access->now, qint64(10500));

    // A read waits until the library reports the device's value.
    answers.clear();
    access->now = 0;
    access->reports.append({ 400, key("Fixed_SerNr"), QStringLiteral("SN-7") });
    Actions read;
    read.m_serialNumberRequest = Actions::RK_Read;
    f.gui->emitServiceFunctionsReqActions(read);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().second, QString());
    QCOMPARE(answers.first().first.m_serialNumber, QStringLiteral("SN-7"));
    QCOMPARE(access->now, qint64(400));

    DeviceRig::clearCalls(f);
    f.gui->emitServiceFunctionsTerminated();
    QCOMPARE(DeviceRig::calls(f, QStringLiteral("monitorDeviceProperty")),
             QStringList({ "monitorDeviceProperty(false," + k + "Fixed_HardwareVariant/0)",
                           "monitorDeviceProperty(false," + k + "Fixed_SerNr/0)",
                           "monitorDeviceProperty(false," + k + "Fixed_OwnerName/0)" }));
}

void TestServiceFunctionsRoad::runOnASimulatedMirra()
{
    QElapsedTimer wall;
    wall.start();
    Rig rig;
    rig.clock.driveVirtualCanBus();
    QString why;
    QVERIFY2(CanLoopAmps::attach(QStringLiteral(SHIPPING_DB), QStringLiteral("Mirra"), CRemId(1, 3), 1,
                                 QStringLiteral("bus"), rig.amps, &why),
             qPrintable(why));
    SimulatedCanAmp &amp = *rig.amps.front();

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
    QVERIFY(openLoopInterface(f, QStringLiteral("bus")));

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
    QCOMPARE(first.first.m_serialNumber, amp.member().serial);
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
    amp.clearTranscript();
    Actions commands;
    commands.m_eraseCmd = 3;
    commands.m_bootDevice = 1;
    const qint64 sent = rig.clock.nowMs();
    QCOMPARE(ask(commands).second, QString());
    // Device commands only (first byte 0x60), not the polling's object requests.
    QStringList seen;
    for (const auto &line : amp.transcript()) {
        const QByteArray bytes(reinterpret_cast<const char *>(line.frame.data.data()), line.frame.length);
        if (line.incoming && bytes.startsWith('\x60')) {
            seen.append(QString::fromLatin1(bytes.toHex(' ')));
        }
    }
    QCOMPARE(seen, QStringList({ "60 ff ff 00", "60 01" }));
    // The waits themselves run on the control's clock: the request took both of them. (When a
    // frame reaches the bus depends on the CAN worker thread, so the frames' own times are not
    // compared.)
    QVERIFY(rig.clock.nowMs() - sent >= CServiceFunctionsCtrl::kUserSettingsWaitMs + CServiceFunctionsCtrl::kBootWaitMs);

    f.gui->emitServiceFunctionsTerminated();
    // Within a bounded real time (the waits run on virtual time).
    QVERIFY2(wall.elapsed() < 60000, qPrintable(QString::number(wall.elapsed())));
}

QTEST_MAIN(TestServiceFunctionsRoad)
#include "tst_servicefunctionsroad.moc"
