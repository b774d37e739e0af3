// The power manager and its power supplies.
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "RecordingEventDelegate.h"
#include "TestManagers.h"

#include <QtTest>

#include <memory>

namespace {
// Property index and list of each list event, in order.
std::vector<std::pair<int, std::vector<unsigned int>>> ListEvents(RecordingEventDelegate const &events)
{
    std::vector<std::pair<int, std::vector<unsigned int>>> result;
    for (int i = 0; i < events.count(); ++i) {
        auto const *list = events.at<OcaList<unsigned int>>(i);
        if (list != nullptr) {
            std::vector<unsigned int> items;
            for (unsigned short j = 0; j < list->GetValue().GetCount(); ++j) {
                items.push_back(list->GetValue().GetItem(j));
            }
            result.emplace_back(list->GetPropertyID().GetIndex() * 10 + int(list->GetChangeType()),
                                items);
        }
    }
    return result;
}

// The device manager and an initialised power manager with an event recorder.
struct Power
{
    Power()
    {
        OcaDeviceManager::GetInstance()->Initialize();
        manager.Initialize();
        manager.AddEventSubscription(OcaEventID(1, 1), events);
    }
    ~Power()
    {
        manager.RemoveEventSubscription(OcaEventID(1, 1));
        manager.Shutdown();
    }

    OcaDeviceFixture fixture;
    TestPowerManager manager;
    RecordingEventDelegate events;
    OcaCommandRunner runner;
};
} // namespace

class TestOcaPower : public QObject
{
    Q_OBJECT

private slots:
    void notInitialized();
    void setState();
    void stateReached();
    void exchange_data();
    void exchange();
    void supplyLists();
    void supplyMethods();
    void supplyAfterShutdown();
};

void TestOcaPower::notInitialized()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->Initialize();
    TestPowerManager manager;
    OcaCommandRunner runner;
    auto const allFail = [&] {
        return runner.run(manager, 5, OcaMethodID(3, 1)) == 2 &&
            runner.run(manager, 5, OcaMethodID(3, 2), std::uint8_t(1)) == 2 &&
            runner.run(manager, 5, OcaMethodID(3, 3)) == 2 &&
            runner.run(manager, 5, OcaMethodID(3, 4)) == 2 &&
            runner.run(manager, 5, OcaMethodID(3, 5), 4096u, 4097u, false) == 2 &&
            runner.run(manager, 5, OcaMethodID(3, 6)) == 2;
    };
    QVERIFY(allFail());
    QVERIFY(manager.Initialize());
    QCOMPARE(int(runner.run(manager, 5, OcaMethodID(3, 1))), 0);
    QCOMPARE(int(runner.run(manager, 5, OcaMethodID(3, 7))), 11);
    QVERIFY(manager.Shutdown());
    QVERIFY(allFail());
    QVERIFY(manager.requested.empty());
}

void TestOcaPower::setState()
{
    Power power;
    QCOMPARE(int(power.runner.run(power.manager, 5, OcaMethodID(3, 2), std::uint8_t(4))), 6);
    QCOMPARE(int(power.runner.run(power.manager, 5, OcaMethodID(3, 2), std::uint16_t(1))), 6);
    QCOMPARE(int(power.manager.SetState(OCAPOWERSTATE_NONE)), 0);
    QVERIFY(power.manager.requested.empty());
    // A controller's request clears AutoState once.
    QCOMPARE(int(power.runner.run(power.manager, 5, OcaMethodID(3, 2), std::uint8_t(1))), 0);
    QCOMPARE(power.events.propertyIndexes(), (std::vector<int> { 5, 4 }));
    QCOMPARE(power.events.at<bool>(1)->GetValue(), false);
    power.events.clear();
    QCOMPARE(int(power.runner.run(power.manager, 5, OcaMethodID(3, 2), std::uint8_t(2))), 0);
    QCOMPARE(power.events.propertyIndexes(), std::vector<int> { 5 });
    power.events.clear();
    // A refusal sends TargetState None.
    power.manager.hookStatus = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(power.manager.SetState(OCAPOWERSTATE_OFF)), 2);
    QCOMPARE(power.events.propertyIndexes(), std::vector<int> { 5 });
    QCOMPARE(int(power.events.at<OcaPowerState>(0)->GetValue()), 0);
}

void TestOcaPower::stateReached()
{
    Power power;
    QCOMPARE(int(power.manager.SetState(OCAPOWERSTATE_STANDBY)), 0);
    power.events.clear();
    power.manager.StateChanged(OCAPOWERSTATE_STANDBY);
    QCOMPARE(power.events.propertyIndexes(), (std::vector<int> { 1, 5 }));
    QCOMPARE(int(power.events.at<OcaPowerState>(1)->GetValue()), 0);
    power.events.clear();
    power.manager.StateChanged(OCAPOWERSTATE_STANDBY);
    QCOMPARE(power.events.count(), 0);
}

void TestOcaPower::exchange_data()
{
    QTest::addColumn<bool>("powerOffOld");
    QTest::addColumn<int>("oldState");
    QTest::newRow("to unavailable") << false << 1;
    QTest::newRow("off") << true << 0;
}

void TestOcaPower::exchange()
{
    QFETCH(bool, powerOffOld);
    QFETCH(int, oldState);
    Power power;
    TestPowerSupply first(4096, OCAPOWERSUPPLYTYPE_MAINS);
    TestPowerSupply second(4097, OCAPOWERSUPPLYTYPE_BATTERY);
    first.state = OCAPOWERSUPPLYSTATE_ACTIVE;
    QCOMPARE(int(power.manager.ExchangePowerSupply(4096, 5000, powerOffOld)), 9);
    QCOMPARE(first.sets + second.sets, 0);
    QCOMPARE(int(power.runner.run(power.manager, 5, OcaMethodID(3, 5), 4096u, 4097u, powerOffOld)),
             0);
    QCOMPARE(int(first.state), oldState);
    QCOMPARE(int(second.state), 3);
    OcaList<unsigned int> active;
    QCOMPARE(int(power.manager.GetActivePowerSupplies(active)), 0);
    QCOMPARE(int(active.GetCount()), 1);
    QCOMPARE(active.GetItem(0), 4097u);
    second.setStatus = OCASTATUS_DEVICE_ERROR;
    second.state = OCAPOWERSUPPLYSTATE_AVAILABLE;
    QCOMPARE(int(power.manager.ExchangePowerSupply(4096, 4097, true)), 2);
    QCOMPARE(power.fixture.count("Failed to power-on power supply (ONo:4097"), 1);
}

void TestOcaPower::supplyLists()
{
    Power power;
    {
        TestPowerSupply first(4096, OCAPOWERSUPPLYTYPE_MAINS);
        QCOMPARE(int(first.SetState(OCAPOWERSUPPLYSTATE_ACTIVE)), 0);
        // Active reported twice: listed once, one event.
        power.manager.PowerSupplyStateChanged(first);
        power.events.clear();
    }
    auto const events = ListEvents(power.events);
    QCOMPARE(events.size(), std::size_t(2));
    QCOMPARE(events[0].first, 26);
    QVERIFY(events[0].second.empty());
    QCOMPARE(events[1].first, 36);
    QVERIFY(events[1].second.empty());
}

void TestOcaPower::supplyMethods()
{
    Power power;
    TestPowerSupply mains(4096, OCAPOWERSUPPLYTYPE_MAINS);
    TestPowerSupply battery(4097, OCAPOWERSUPPLYTYPE_BATTERY);
    OcaCommandRunner &runner = power.runner;
    QCOMPARE(int(runner.run(mains, 5, OcaMethodID(3, 5))), 9);
    QCOMPARE(mains.chargingCalls, 0);
    QCOMPARE(int(runner.run(battery, 5, OcaMethodID(3, 5))), 0);
    QCOMPARE(int(runner.run(mains, 5, OcaMethodID(3, 4), std::uint8_t(4))), 6);
    QCOMPARE(int(runner.run(mains, 5, OcaMethodID(3, 4), std::uint16_t(2))), 6);
    QCOMPARE(int(runner.run(mains, 5, OcaMethodID(3, 8))), 11);
    RecordingEventDelegate supplyEvents;
    QVERIFY(mains.AddEventSubscription(OcaEventID(1, 1), supplyEvents));
    power.events.clear();
    QCOMPARE(int(mains.SetState(OCAPOWERSUPPLYSTATE_AVAILABLE)), 0);
    QCOMPARE(supplyEvents.count() + power.events.count(), 0);
    mains.failReadBack = true;
    QCOMPARE(int(mains.SetState(OCAPOWERSUPPLYSTATE_ACTIVE)), 2);
    QCOMPARE(power.fixture.count("Unable to retrieve new value after setting"), 1);
    QCOMPARE(supplyEvents.count() + power.events.count(), 0);
    mains.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaPower::supplyAfterShutdown()
{
    Power power;
    auto supply = std::make_unique<TestPowerSupply>(4096, OCAPOWERSUPPLYTYPE_MAINS);
    QCOMPARE(int(supply->SetState(OCAPOWERSUPPLYSTATE_ACTIVE)), 0);
    QVERIFY(power.manager.Shutdown());
    supply.reset();
    QVERIFY(power.manager.Initialize());
    OcaList<unsigned int> supplies;
    QCOMPARE(int(power.manager.GetPowerSupplies(supplies)), 0);
    QCOMPARE(int(supplies.GetCount()), 0);
    QCOMPARE(int(power.manager.GetActivePowerSupplies(supplies)), 0);
    QCOMPARE(int(supplies.GetCount()), 0);
}

QTEST_GUILESS_MAIN(TestOcaPower)
#include "tst_ocapower.moc"
