// A service run on the real controller and its remote library over scripted modules, with the
// shipping driver database (the only one with the service properties): monitoring, writes,
// commands and a read whose value the library reports during the wait, on virtual time.
#include "Controller/CServiceFunctionsAccess.h"
#include "Controller/CServiceFunctionsCtrl.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"

#include <QCoreApplication>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using Actions = GUI::CServiceFunctionsActions;
using quorvel::CoreLib::EAccessLevel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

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
    void runOnTheController();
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

QTEST_MAIN(TestServiceFunctionsRoad)
#include "tst_servicefunctionsroad.moc"
