// The device manager and its reset key.
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaNetworkManager.h"
#include "OcaSecurityManager.h"
#include "OcaTestObjects.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestBytes.h"
#include "RecordingEventDelegate.h"
#include "SoftResetRecorder.h"
#include "TestNetwork.h"

#include <QtTest>

namespace {
OcaDeviceManager &InitializedDeviceManager()
{
    OcaDeviceManager *deviceManager = OcaDeviceManager::GetInstance();
    deviceManager->Initialize();
    return *deviceManager;
}

class OtherHandler : public OcfConfigurationHelper::IConfigurationChangedEventHandler
{
public:
    void OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatus) override { }
};

QByteArray KeyBytes(int length)
{
    return QByteArray(length, '\x5a');
}
} // namespace

class TestOcaDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void state_data();
    void state();
    void operationalStateEvents();
    void deviceName();
    void enabled();
    void resetCause();
    void identity();
    void managers();
    void resetDevice();
    void upgradeStatus();
    void withoutConfiguration();
    void initializeWithOtherHandler();
    void sessionLost();
    void resetKey_data();
    void resetKey();
    void resetKeyReachesNetworks();
};

void TestOcaDeviceManager::state_data()
{
    QTest::addColumn<int>("operational");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("bits");

    QTest::newRow("fresh") << int(OcaDeviceManager::Initializing) << true << false << 0x0008;
    QTest::newRow("operational, disabled")
        << int(OcaDeviceManager::Operational) << false << false << 0x0003;
    QTest::newRow("operational, disabled, error")
        << int(OcaDeviceManager::Operational) << false << true << 0x0007;
    QTest::newRow("updating") << int(OcaDeviceManager::Updating) << true << false << 0x0010;
    QTest::newRow("shutting down")
        << int(OcaDeviceManager::ShuttingDown) << true << false << 0x0003;
    QTest::newRow("shutting down, error")
        << int(OcaDeviceManager::ShuttingDown) << false << true << 0x0007;
}

void TestOcaDeviceManager::state()
{
    QFETCH(int, operational);
    QFETCH(bool, enabled);
    QFETCH(bool, error);
    QFETCH(int, bits);

    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    fixture.config().LinuxOcfConfiguration::SetEnabled(enabled);
    deviceManager.SetErrorAndOperationalState(
        error, static_cast<OcaDeviceManager::OperationalState>(operational));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 13))), 0);
    OcaDeviceState state = OCADEVICESTATE_NONE;
    QVERIFY(runner.outputs(state));
    QCOMPARE(int(state), bits);
}

void TestOcaDeviceManager::operationalStateEvents()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    RecordingEventDelegate events;
    QVERIFY(deviceManager.AddEventSubscription(OcaEventID(1, 1), events));
    fixture.config().LinuxOcfConfiguration::SetEnabled(false);
    deviceManager.SetOperationalState(OcaDeviceManager::Operational);
    deviceManager.SetOperationalState(OcaDeviceManager::Operational);
    QCOMPARE(events.count(), 1);
    deviceManager.SetOperationalState(OcaDeviceManager::ShuttingDown);
    QCOMPARE(events.count(), 2);
    QCOMPARE(int(events.at<OcaDeviceState>(0)->GetValue()), 0x0003);
    QCOMPARE(int(events.at<OcaDeviceState>(1)->GetValue()), 0x0003);
    deviceManager.SetErrorState(true);
    deviceManager.SetErrorState(true);
    QCOMPARE(events.count(), 3);
    QCOMPARE(int(events.at<OcaDeviceState>(2)->GetValue()), 0x0007);
    deviceManager.SetBusy(true);
    deviceManager.SetBusy(true);
    QCOMPARE(events.count(), 4);
    QCOMPARE(events.at<bool>(3)->GetPropertyID(), OcaPropertyID(3, 10));
    QVERIFY(deviceManager.GetBusy());
    QCOMPARE(ValueToString(static_cast<OcaDeviceState>(0x0007)).GetText(),
             std::string("Operational, Disabled, Error"));
    QCOMPARE(ValueToString(OCADEVICESTATE_NONE).GetText(), std::string("None"));
}

void TestOcaDeviceManager::deviceName()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    RecordingEventDelegate events;
    QVERIFY(deviceManager.AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;
    ScriptedConfiguration &config = fixture.config();

    OcaString current;
    QCOMPARE(int(deviceManager.GetDeviceName(current)), 0);
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 5), current)), 0);
    QCOMPARE(int(config.setCalls), 0);

    config.refuseSets = true;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 5), OcaString("amp"))), 10);
    QCOMPARE(events.count(), 0);

    config.refuseSets = false;
    config.nameLimit = 4;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 5), OcaString("amplifier"))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaString>(0)->GetPropertyID(), OcaPropertyID(3, 4));
    QCOMPARE(events.at<OcaString>(0)->GetValue().GetText(), std::string("ampl"));
    OcaString name;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 4))), 0);
    QVERIFY(runner.outputs(name));
    QCOMPARE(name.GetText(), std::string("ampl"));

    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 18), OcaString("hello"))), 0);
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 10), OcaString("inv"))), 0);
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 8), OcaString("main"))), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 4, 12, 7, 6 }));
}

void TestOcaDeviceManager::enabled()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    RecordingEventDelegate events;
    QVERIFY(deviceManager.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(deviceManager.SetEnabled(true)), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(deviceManager.SetEnabled(false)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 8, 9 }));
    QCOMPARE(events.at<bool>(0)->GetValue(), false);
    QCOMPARE(int(events.at<OcaDeviceState>(1)->GetValue()), 0x000A);
    fixture.config().refuseSets = true;
    QCOMPARE(int(deviceManager.SetEnabled(true)), 10);
    QCOMPARE(events.count(), 2);
}

void TestOcaDeviceManager::resetCause()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    RecordingEventDelegate events;
    QVERIFY(deviceManager.AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;
    fixture.config().resetCause = static_cast<ResetCause>(7);
    OcaResetCause cause = OCARESETCAUSE_UPGRADE;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 15))), 0);
    QVERIFY(runner.outputs(cause));
    QCOMPARE(int(cause), 0);
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 15))), 0);
    QCOMPARE(fixture.count("Received unknown reset cause 7 from HostInterface"), 2);

    fixture.config().resetCause = ResetCauseUpgrade;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 16))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(int(events.at<OcaResetCause>(0)->GetValue()), 0);
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 16))), 0);
    QCOMPARE(events.count(), 1);
    fixture.config().refuseSets = true;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 16))), 10);
}

void TestOcaDeviceManager::identity()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 2))), 0);
    // Manufacturer code: the low three bytes of the first value.
    QCOMPARE(runner.response().GetLength(), 8u);
    QCOMPARE(QByteArray(reinterpret_cast<char const *>(runner.response().GetBuffer()), 8).toHex(),
             QByteArray("00123456a7000007"));
    fixture.config().guidFails = true;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 2))), 2);
    unsigned short version = 0;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 1))), 0);
    QVERIFY(runner.outputs(version));
    QCOMPARE(version, static_cast<unsigned short>(1));
    OcaModelDescription description;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 6))), 0);
    QVERIFY(runner.outputs(description));
    std::string manufacturer;
    std::string name;
    std::string modelVersion;
    QVERIFY(fixture.config().GetModelDescription(manufacturer, name, modelVersion));
    QCOMPARE(description.GetManufacturer().GetText(), manufacturer);
    QCOMPARE(description.GetVersion().GetText(), modelVersion);
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 20))), 11);
}

void TestOcaDeviceManager::managers()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    RecordingEventDelegate events;
    QVERIFY(deviceManager.AddEventSubscription(OcaEventID(1, 1), events));
    TestManager nine(9);
    TestManager three(3);
    TestManager twin(3);
    QVERIFY(nine.Initialize());
    QVERIFY(three.Initialize());
    QVERIFY(!deviceManager.AddManager(twin));
    QCOMPARE(events.count(), 2);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(deviceManager, 6, OcaMethodID(3, 19))), 0);
    OcaList<OcaManagerDescriptor> list;
    QVERIFY(runner.outputs(list));
    QCOMPARE(int(list.GetCount()), 3);
    QCOMPARE(list.GetItem(0).GetObjectNumber(), 1u);
    QCOMPARE(list.GetItem(0).GetName().GetText(), std::string("DeviceManager"));
    QCOMPARE(int(list.GetItem(0).GetClassID().GetFieldCount()), 3);
    QCOMPARE(list.GetItem(1).GetObjectNumber(), 3u);
    QCOMPARE(list.GetItem(2).GetObjectNumber(), 9u);
    QCOMPARE(int(list.GetItem(2).GetClassID().GetFieldCount()), 2);
    nine.Shutdown();
    auto const *removed = events.at<OcaList<OcaManagerDescriptor>>(2);
    QVERIFY(removed);
    QCOMPARE(int(removed->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
    QCOMPARE(int(removed->GetValue().GetCount()), 2);
    three.Shutdown();
}

void TestOcaDeviceManager::resetDevice()
{
    OcaDeviceFixture fixture;
    SoftResetRecorder resets;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    deviceManager.SetOperationalState(OcaDeviceManager::Updating);
    deviceManager.ResetDevice();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(fixture.count("Device reset is not possible because the device is currently updating"),
             1);
    deviceManager.SetOperationalState(OcaDeviceManager::Operational);
    fixture.config().refuseSets = true;
    deviceManager.ResetDevice();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(fixture.count("Failed to set the reset cause to 'EXTERNAL_REQUEST'"), 1);
    fixture.config().refuseSets = false;
    deviceManager.ResetDevice();
    QCOMPARE(resets.count(), 2);
    QCOMPARE(int(fixture.config().resetCause), int(ResetCauseExternalRequest));
}

void TestOcaDeviceManager::upgradeStatus()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    deviceManager.OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatusRunning);
    QCOMPARE(deviceManager.GetOperationalState(), OcaDeviceManager::Updating);
    deviceManager.OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatusFailed);
    QCOMPARE(deviceManager.GetOperationalState(), OcaDeviceManager::Operational);
    QVERIFY(deviceManager.GetErrorState());
    deviceManager.OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatusFinished);
    QVERIFY(!deviceManager.GetErrorState());
    deviceManager.OnUpgradeStatusChanged(static_cast<OcfConfigurationHelper::UpgradeStatus>(0));
    QCOMPARE(fixture.count("Unknown upgrade status received from host interface: 0"), 1);
}

void TestOcaDeviceManager::withoutConfiguration()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = *OcaDeviceManager::GetInstance();
    OcaCommandRunner runner;
    for (unsigned short index = 1; index <= 19; ++index) {
        OcaStatus status = OCASTATUS_OK;
        OcaMethodID const method(3, index);
        switch (index) {
        case 5:
        case 8:
        case 10:
        case 18:
            status = runner.run(deviceManager, 1, method, OcaString("x"));
            break;
        case 12:
            status = runner.run(deviceManager, 1, method, false);
            break;
        case 14:
            status = runner.run(deviceManager, 1, method, OcaBlobFixedLen<16>(),
                                Ocp1NetworkAddress(OcaString("host"), 1));
            break;
        default:
            status = runner.run(deviceManager, 1, method);
            break;
        }
        bool const answers = index == 1 || index == 14 || index == 19;
        QVERIFY2(int(status) == (answers ? 0 : 2), qPrintable(QString::number(index)));
    }
}

void TestOcaDeviceManager::initializeWithOtherHandler()
{
    OcaDeviceFixture fixture;
    OtherHandler other;
    QVERIFY(OcfConfigurationHelper::RegisterEventHandler(other));
    QVERIFY(!OcaDeviceManager::GetInstance()->Initialize());
    QVERIFY(OcaDeviceManager::GetInstance()->GetManager(1) != nullptr);
    OcfConfigurationHelper::UnregisterEventHandler(other);
}

void TestOcaDeviceManager::sessionLost()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    OcaNetworkManager *networkManager = OcaNetworkManager::GetInstance();
    OcaSecurityManager *securityManager = OcaSecurityManager::GetInstance();
    QVERIFY(networkManager->Initialize());
    QVERIFY(securityManager->Initialize());
    QCOMPARE(int(deviceManager.Lock(7)), 0);
    QCOMPARE(int(networkManager->Lock(7)), 0);
    QCOMPARE(int(securityManager->Lock(8)), 0);
    deviceManager.SessionLost(7);
    QVERIFY(!deviceManager.HasLock());
    QVERIFY(!networkManager->IsLocked(9));
    QVERIFY(securityManager->IsLocked(9));
    QVERIFY(!securityManager->IsLocked(8));
    networkManager->Shutdown();
    securityManager->Shutdown();
}

void TestOcaDeviceManager::resetKey_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("lockedBy");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("networkCalls");

    QByteArray const address = Ocp1Marshal(Ocp1NetworkAddress(OcaString("239.1.1.1"), 4000));
    QByteArray const valid = KeyBytes(16) + address;
    QTest::newRow("remote, not allowed") << false << 6 << 0 << 2 << valid << 9 << 0;
    QTest::newRow("remote, not allowed, bad inputs")
        << false << 6 << 0 << 1 << QByteArray() << 9 << 0;
    QTest::newRow("local, not allowed") << false << 1 << 0 << 2 << valid << 0 << 1;
    QTest::newRow("remote, allowed") << true << 6 << 0 << 2 << valid << 0 << 1;
    QTest::newRow("15-byte key") << true << 6 << 0 << 2 << KeyBytes(15) + address << 6 << 0;
    QTest::newRow("no address") << true << 6 << 0 << 1 << KeyBytes(16) << 6 << 0;
    QTest::newRow("locked by another session") << true << 6 << 5 << 1 << QByteArray() << 3 << 0;
}

void TestOcaDeviceManager::resetKey()
{
    QFETCH(bool, allowed);
    QFETCH(int, session);
    QFETCH(int, lockedBy);
    QFETCH(int, count);
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    QFETCH(int, networkCalls);

    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    std::vector<std::string> calls;
    TestNetwork network(9000, &calls);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(network));
    QVERIFY(network.Initialize(0, 0, 0, 1024));
    deviceManager.SetRemoteResetAllowed(allowed);
    if (lockedBy != 0) {
        deviceManager.Lock(static_cast<unsigned short>(lockedBy));
    }
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(deviceManager, static_cast<unsigned short>(session),
                               OcaMethodID(3, 14), static_cast<unsigned char>(count), data)),
             status);
    QCOMPARE(int(calls.size()), networkCalls);
    QCOMPARE(fixture.count("reset key from session"), !allowed && session != 1 ? 1 : 0);
    network.Teardown();
}

void TestOcaDeviceManager::resetKeyReachesNetworks()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager &deviceManager = InitializedDeviceManager();
    OcaBlobFixedLen<16> const key;
    Ocp1NetworkAddress const address(OcaString("239.1.1.1"), 4000);
    QCOMPARE(int(deviceManager.SetResetKey(key, address)), 0);

    std::vector<std::string> calls;
    TestNetwork first(9000, &calls);
    TestNetwork second(9001, &calls);
    for (TestNetwork *network : { &first, &second }) {
        QVERIFY(OcaBlock::GetRootBlock()->AddObject(*network));
        QVERIFY(network->Initialize(0, 0, 0, 1024));
    }
    first.resetKeyStatus = OCASTATUS_PARAMETER_OUT_OF_RANGE;
    QCOMPARE(int(deviceManager.SetResetKey(key, address)), 7);
    QCOMPARE(calls, (std::vector<std::string> { "9000 key" }));
    QCOMPARE(fixture.count("Unable to set reset key on network 9000 (rc = 7)"), 1);
    first.resetKeyStatus = OCASTATUS_OK;
    second.resetKeyStatus = OCASTATUS_DEVICE_ERROR;
    calls.clear();
    QCOMPARE(int(deviceManager.SetResetKey(key, address)), 2);
    QCOMPARE(calls, (std::vector<std::string> { "9000 key", "9001 key" }));
    first.Teardown();
    second.Teardown();
}

QTEST_GUILESS_MAIN(TestOcaDeviceManager)
#include "tst_ocadevicemanager.moc"
