// The property road's order and its rules around it: the hooks of a device object around the
// store, monitoring by single reads, defaults of group properties, addresses of devices with
// connection problems, speaker lists after a firmware text, the loaded word of a first
// filling, reads without a project; on the shipping driver database beside the program.
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CDeviceList.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

QStringList callsOf(ControllerFixture &f, const QString &operation)
{
    return (f.oca->calls + f.can->calls).filter(operation + QLatin1Char('('));
}

// The property's stored value and whether it is loaded, as "value loaded".
QString storedValue(AController *c, const CDevicePropertyKey &key)
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
    record.setKey(key);
    c->getRecord(&record);
    return QStringLiteral("%1 %2").arg(record.value().toString()).arg(record.flags().testFlag(DPF_Loaded));
}

} // namespace

class TestDeviceRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hooksSurroundTheStore();
    void ownValueOfAnUnreportedPropertyIsNoChange();
    void singleReadsBesideCyclicPolling();
    void groupTextDefaultIsTheFirstMembers();
    void connectionProblemAddresses();
    void firmwareTextRefreshesSpeakerLists();
    void activePairEmptiesTheSecondList();
    void firstFillingIsLoaded_data();
    void firstFillingIsLoaded();
    void reportedValuesArriveLoaded();
    void readsWithoutProject();

private:
    // A controller over the driver whose modules answer as a Tovan of four channels, with
    // one Tovan in the project (its id in *id); the library holds it.
    std::unique_ptr<ControllerFixture> withTovan(quint16 *id, ControllerFixture::Options options = {},
                                                 quint32 guid = 0xA7000707u, int channels = 4);

    std::unique_ptr<CRemoteDriver> m_driver;
};

void TestDeviceRoad::initTestCase()
{
    ControllerFixture::usePrivateHome();
    const QString db = ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB));
    QVERIFY(!db.isEmpty());
    {
        // Text defaults the shipping database leaves empty.
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        sql.setDatabaseName(db);
        QVERIFY(sql.open());
        QSqlQuery query(sql);
        QVERIFY(query.exec(QStringLiteral("UPDATE objects SET DefaultValue = 'Main' WHERE Name = 'Config_ChannelName'")));
        QVERIFY(query.exec(QStringLiteral("UPDATE objects SET DefaultValue = 'Amp' WHERE Name = 'Settings_DeviceName'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    m_driver = std::make_unique<CRemoteDriver>();
}

void TestDeviceRoad::cleanupTestCase()
{
    m_driver.reset();
}

std::unique_ptr<ControllerFixture> TestDeviceRoad::withTovan(quint16 *id, ControllerFixture::Options options,
                                                           quint32 guid, int channels)
{
    options.driver = m_driver.get();
    auto f = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*f, guid, channels);
    *id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Tovan, QStringLiteral("Amp 5"), 1, 5, true, 7);
    holdDevices(*f);
    return f;
}

void TestDeviceRoad::hooksSurroundTheStore()
{
    ControllerFixture::Options options;
    options.spyDevices = true;
    quint16 id = 0;
    auto f = withTovan(&id, options);
    QVERIFY(id != 0);
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    f->controller->addToMonitoring(level, 2);
    QVERIFY(f->controller->setProperty(level, -12.0));
    f->log.clear();
    f->oca->calls.clear();
    f->can->calls.clear();

    // Before the store the project holds the old value; the mirror and the simulation come
    // after it, once each, and the change is announced last.
    QVERIFY(f->controller->setProperty(level, -6.0));
    const QStringList order = f->log.filter(QRegularExpression(QStringLiteral("^spy:|^controller:changed")));
    const QStringList expected { "spy:preSimulate -12", "spy:sync -6", "spy:simulate -6", "controller:changed",
                                 "spy:setDeviceProperty -6" };
    QVERIFY2(order == expected, qPrintable(order.join(" | ")));
    // The value went to the device once, after the hooks.
    QCOMPARE(callsOf(*f, QStringLiteral("setDeviceProperty")).size(), 1);

    // The value the project holds already: nothing changes (false), and it is sent all the same.
    f->log.clear();
    QVERIFY(!f->controller->setProperty(level, -6.0));
    QCOMPARE(f->log.filter(QRegularExpression(QStringLiteral("^spy:|^controller:changed"))),
             QStringList({ "spy:preSimulate -6", "spy:setDeviceProperty -6" }));
    QCOMPARE(callsOf(*f, QStringLiteral("setDeviceProperty")).size(), 2);
}

void TestDeviceRoad::ownValueOfAnUnreportedPropertyIsNoChange()
{
    ControllerFixture::Options options;
    options.spyDevices = true;
    quint16 id = 0;
    auto f = withTovan(&id, options);
    AController *c = f->controller.get();
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    const auto stored = [c, &level] { return storedValue(c, level); };
    const QRegularExpression hooks(QStringLiteral("^spy:|^controller:changed"));
    appOnlineMode = AOOM_Online;
    c->addToMonitoring(level, 2); // the device has reported nothing yet
    // Another value is a change of the entry, as ever.
    QVERIFY(c->setProperty(level, -4.0));
    QVERIFY(f->log.filter(hooks).contains(QStringLiteral("controller:changed")));
    QCOMPARE(stored(), QStringLiteral("-4 0"));
    // The value it holds changes nothing: no notice, no mirroring or simulation; the device
    // is written all the same, and the entry still waits for the device's first report.
    f->log.clear();
    f->oca->calls.clear();
    f->can->calls.clear();
    QVERIFY(!c->setProperty(level, -4.0));
    QCOMPARE(f->log.filter(hooks), QStringList({ "spy:setDeviceProperty -4" }));
    QCOMPARE(callsOf(*f, QStringLiteral("setDeviceProperty")).size(), 1);
    QCOMPARE(stored(), QStringLiteral("-4 0"));
    // That report is a change (the loaded bit) though its value is the same.
    f->log.clear();
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(level);
    reported.setValue(-4.0);
    c->onDevicePropertyChanged(reported);
    const QStringList confirmed = f->log.filter(hooks);
    appOnlineMode = AOOM_Offline;
    QCOMPARE(stored(), QStringLiteral("-4 1"));
    QVERIFY(confirmed.contains(QStringLiteral("controller:changed")));
}

void TestDeviceRoad::singleReadsBesideCyclicPolling()
{
    quint16 id = 0;
    auto f = withTovan(&id);
    AController *c = f->controller.get();
    const CDevicePropertyKey temperature(id, 1, QStringLiteral("ChStatus_AmpTemperature"));
    const auto stored = [c, &temperature] {
        CDevicePropertyRecord record;
        record.setKey(temperature);
        record.setValidMembers(0);
        return c->getRecord(&record);
    };
    f->oca->calls.clear();
    f->can->calls.clear();
    c->addToMonitoring(temperature, 2);
    c->addToMonitoring(temperature, 1);
    // Each add asks the library with its own mode: the single read does not stop the cycle.
    const QStringList polls = callsOf(*f, QStringLiteral("setDevicePropertyPolling"));
    QCOMPARE(polls.size(), 2);
    QVERIFY2(polls.at(0).startsWith(QStringLiteral("setDevicePropertyPolling(2,")), qPrintable(polls.join(' ')));
    QVERIFY2(polls.at(1).startsWith(QStringLiteral("setDevicePropertyPolling(1,")), qPrintable(polls.join(' ')));
    QCOMPARE(callsOf(*f, QStringLiteral("monitorDeviceProperty")).filter(QStringLiteral("(true,")).size(), 2);

    // Removing the single read takes the monitor reference only: polling is left alone and the
    // record stays for the cyclic viewer.
    f->oca->calls.clear();
    f->can->calls.clear();
    c->removeFromMonitoring(temperature, 1);
    QCOMPARE(callsOf(*f, QStringLiteral("setDevicePropertyPolling")), QStringList());
    QCOMPARE(callsOf(*f, QStringLiteral("monitorDeviceProperty")).filter(QStringLiteral("(false,")).size(), 1);
    QVERIFY(stored());
    c->removeFromMonitoring(temperature, 0);
    QCOMPARE(callsOf(*f, QStringLiteral("setDevicePropertyPolling")).filter(QStringLiteral("(0,")).size(), 1);
    QVERIFY(!stored());
}

void TestDeviceRoad::groupTextDefaultIsTheFirstMembers()
{
    ControllerFixture::Options options;
    options.adjustSetup = [](AController::Setup &setup) {
        setup.managers.factories[MS_Remote] = [](CController *c) { return std::make_unique<GroupMembers>(c); };
    };
    quint16 id = 0;
    auto f = withTovan(&id, options);
    auto *group = static_cast<GroupMembers *>(f->controller->slotObject(MS_Remote));
    const quorvel::CoreLib::DataTypes::CGroupPropertyKey key(1, QStringLiteral("Names"), 0);
    const auto defaultOf = [&](const QList<CDevicePropertyKey> &members) {
        group->members = members;
        QVariant value;
        return f->controller->deviceManager()->devicePropertyDefaultValue(key, value) ? value : QVariant();
    };
    const CDevicePropertyKey channelName(id, 1, QStringLiteral("Config_ChannelName"));
    const CDevicePropertyKey deviceName(id, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    // A text is taken from the first member that has a default, not compared with the rest.
    QCOMPARE(defaultOf({ channelName, deviceName, level }), QVariant(QStringLiteral("Main")));
    QCOMPARE(defaultOf({ CDevicePropertyKey(999, 1, QStringLiteral("Config_ChannelName")), deviceName, channelName }),
             QVariant(QStringLiteral("Amp")));
    // The same list through the function-key form of target type 0.
    QVariant value;
    group->members = { deviceName, channelName };
    QVERIFY(f->controller->deviceManager()->devicePropertyDefaultValue(0, key.toString(), value));
    QCOMPARE(value, QVariant(QStringLiteral("Amp")));
}

void TestDeviceRoad::connectionProblemAddresses()
{
    quint16 id = 0;
    auto f = withTovan(&id);
    CDeviceRecord status;
    status.setValidMembers(0);
    status.setStatus(DeviceStatusFlags(DS_Found));
    f->controller->setRecord(id, &status);
    answerBoth(*f, QStringLiteral("deviceInfo"), true);
    answerBoth(*f, QStringLiteral("deviceInfo.address"), QStringLiteral("192.0.2.7:50001"));
    CDeviceManager *devices = f->controller->deviceManager();
    QList<quint16> ids { id };
    QStringList addresses;
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, &addresses, true));
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, &addresses, false));
    QCOMPARE(addresses, QStringList({ "192.0.2.7", "192.0.2.7:50001" }));
    // An address without a port stays whole.
    answerBoth(*f, QStringLiteral("deviceInfo.address"), QStringLiteral("192.0.2.8"));
    addresses.clear();
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, &addresses, true));
    QCOMPARE(addresses, QStringList({ "192.0.2.8" }));
}

void TestDeviceRoad::firmwareTextRefreshesSpeakerLists()
{
    quint16 id = 0;
    auto f = withTovan(&id);
    AController *c = f->controller.get();
    const CDevicePropertyKey firmware(id, 0, QStringLiteral("Fixed_FirmwareVersion"));
    c->addToMonitoring(firmware, 2);
    // Three of the four channels' speaker ids are held; the remote library monitors them.
    QList<CDevicePropertyKey> speakers;
    for (int channel = 1; channel <= 3; ++channel) {
        speakers.append(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")));
        c->addToMonitoring(speakers.last(), 2);
    }
    const auto listOf = [c](const CDevicePropertyKey &key) {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_ValueList);
        record.setKey(key);
        QVariantList list;
        if (!c->getRecord(&record) || !record.valueList(list))
            return QVariantList({ QStringLiteral("none") });
        return list;
    };
    // The first text fills the lists.
    QVERIFY(c->setProperty(firmware, QStringLiteral("2.09")));
    const QVariantList fresh = listOf(speakers.at(1));
    QVERIFY2(fresh.size() > 1, qPrintable(QVariant(fresh).toStringList().join(' ')));
    // The second and third lists go stale.
    for (int i : { 1, 2 }) {
        CDevicePropertyRecord stale;
        stale.setValidMembers(0);
        stale.setUniqueId(speakers.at(i).toString());
        stale.clearValueList();
        stale.addToValueList(999);
        QVERIFY(c->setRecord(stale.uniqueId(), &stale) != 0);
        QCOMPARE(listOf(speakers.at(i)), QVariantList({ 999 }));
    }
    answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.monitors"), 1);
    answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.polls"), 1);
    const auto singleReads = [&f] {
        return callsOf(*f, QStringLiteral("setDevicePropertyPolling"))
            .filter(QRegularExpression(QStringLiteral("^setDevicePropertyPolling\\(1,.*Config_SpeakerId")));
    };

    // With monitoring off the lists are rebuilt, and nobody reads them.
    const ApplicationOperationMode before = appOpMode;
    appOpMode = AOM_MonitoringOff;
    f->oca->calls.clear();
    f->can->calls.clear();
    QVERIFY(c->setProperty(firmware, QStringLiteral("2.10")));
    appOpMode = before;
    QCOMPARE(listOf(speakers.at(1)), fresh);
    QCOMPARE(listOf(speakers.at(2)), fresh);
    QCOMPARE(singleReads(), QStringList());

    // A new text otherwise reads each held speaker id once; the channel without a record is
    // left out.
    QVERIFY(appOpMode != AOM_MonitoringOff);
    f->oca->calls.clear();
    f->can->calls.clear();
    QVERIFY(c->setProperty(firmware, QStringLiteral("2.11")));
    QCOMPARE(singleReads().size(), 3);
    QVERIFY(singleReads().filter(QStringLiteral("/4/Config_SpeakerId")).isEmpty());
    // The same text again changes no device record: nothing is refreshed or read.
    f->oca->calls.clear();
    f->can->calls.clear();
    c->setProperty(firmware, QStringLiteral("2.11"));
    QCOMPARE(singleReads(), QStringList());
    CDeviceRecord device(CDeviceRecord::M_FirmwareString);
    device.setUniqueId(id);
    QVERIFY(c->getRecord(&device));
    QCOMPARE(device.firmwareString(), QStringLiteral("2.11"));
}

void TestDeviceRoad::activePairEmptiesTheSecondList()
{
    // A Mirra: its two channels form one pair.
    quint16 id = 0;
    auto f = withTovan(&id, {}, 0xA7000105u, 2);
    AController *c = f->controller.get();
    const auto listOf = [c, id](int channel) {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_ValueList);
        record.setKey(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")));
        // A record read back without a list holds an empty one.
        QVariantList list;
        if (!c->getRecord(&record))
            return QVariantList({ QStringLiteral("no record") });
        record.valueList(list);
        return list;
    };
    for (int channel : { 1, 2 })
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
    c->addToMonitoring(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 2);
    QVERIFY(c->setProperty(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 1));
    QVERIFY(!listOf(2).isEmpty());
    // Active pair: the second channel offers no speaker at all, the first still does.
    QVERIFY(c->setProperty(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 2));
    QVERIFY2(listOf(2).isEmpty(), qPrintable(QVariant(listOf(2)).toStringList().join(' ')));
    QVERIFY(!listOf(1).isEmpty());
}

void TestDeviceRoad::firstFillingIsLoaded_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<uint>("state");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("offline") << false << 0u << true;
    QTest::newRow("online, no value yet") << true << 0u << false;
    QTest::newRow("online, value read") << true << 1u << true;
}

void TestDeviceRoad::firstFillingIsLoaded()
{
    QFETCH(bool, online);
    QFETCH(uint, state);
    QFETCH(bool, loaded);
    quint16 id = 0;
    auto f = withTovan(&id);
    answerBoth(*f, QStringLiteral("deviceProperty"), -3.0);
    answerBoth(*f, QStringLiteral("deviceProperty.state"), state);
    appOnlineMode = online ? AOOM_Online : AOOM_Offline;
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel")));
    const bool filled = f->controller->initializeDeviceProperty(record, false);
    appOnlineMode = AOOM_Offline;
    QVERIFY(filled);
    QCOMPARE(record.value().toDouble(), -3.0);
    QCOMPARE(record.flags().testFlag(DPF_Loaded), loaded);
}

void TestDeviceRoad::reportedValuesArriveLoaded()
{
    quint16 id = 0;
    auto f = withTovan(&id);
    AController *c = f->controller.get();
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    const auto stored = [c, &level] { return storedValue(c, level); };
    appOnlineMode = AOOM_Online;
    c->addToMonitoring(level, 2); // the library has no value yet
    const QString unread = stored();
    // The local echo of a write is no value of the device.
    c->setProperty(level, -4.0);
    const QString echoed = stored();
    // Nor is a value on the echo's road whose driver flags carry bit 0x10000 (the driver's
    // "outdated", which is not the record's "loaded").
    quorvel::RemLib::RemoteDriver::CDeviceProperty outdated;
    outdated.setKey(level);
    outdated.setValue(-5.0);
    outdated.setFlags(quorvel::RemLib::RemoteDriver::PropertyOutdated);
    c->processDevicePropertyChanged(outdated);
    const QString flagged = stored();
    // The device's report of another value, then of a further one.
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(level);
    reported.setValue(-4.0);
    c->onDevicePropertyChanged(reported);
    const QString confirmed = stored();
    reported.setValue(-9.0);
    c->onDevicePropertyChanged(reported);
    const QString moved = stored();
    appOnlineMode = AOOM_Offline;
    QCOMPARE(QStringList({ unread.section(' ', 1), echoed, flagged, confirmed, moved }),
             QStringList({ "0", "-4 0", "-5 0", "-4 1", "-9 1" }));
}

void TestDeviceRoad::readsWithoutProject()
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    options.adjustSetup = [](AController::Setup &setup) { setup.managers.factories[MS_Project] = {}; };
    ControllerFixture f(options);
    QVERIFY(f.controller->currentProject() == nullptr);
    const QString key = CDevicePropertyKey(1, 0, QStringLiteral("Settings_DeviceName")).toString();
    const QVariant answer = f.controller->getProperty(DG_AmplifierProperty, 3, QString(), key);
    QCOMPARE(answer.type(), QVariant::Bool);
    QCOMPARE(answer, QVariant(false));
    QVERIFY(!f.controller->setValue(QStringLiteral("x"), DG_Device, 2, QStringLiteral("1")));
}

QTEST_MAIN(TestDeviceRoad)
#include "tst_deviceroad.moc"
