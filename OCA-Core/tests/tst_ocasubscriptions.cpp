// The subscription manager: controllers, delivery, suspension, hold-off and lost sessions.
#include "FakeOcaNetwork.h"
#include "ManualTimers.h"
#include "OcaBlock.h"
#include "OcaCommandHandler.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceManager.h"
#include "OcaObjectListEventData.h"
#include "OcaSubscriptionManager.h"
#include "OcaTestObjects.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestStack.h"
#include "RecordingEventDelegate.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {
using Subscriber = class OcaMethod;

OcaEventID const PropertyChangedEvent(1, 1);
OcaMethodID const AddSubscriptionMethod(3, 1);
OcaMethodID const RemoveSubscriptionMethod(3, 2);

OcaNetworkAddress Address(char const *host, unsigned short port = 50001)
{
    return Ocp1NetworkAddress(OcaString(host), port);
}

// The device side of the stack with manual timers and a fake network carrying sessions 5 to 7.
class Device
{
public:
    explicit Device(std::uint16_t events = 0, std::uint16_t timerCount = 0)
        : stack(sink, options(timers, events, timerCount), true)
        , manager(*OcaSubscriptionManager::GetInstance())
    {
        network.Attach();
        network.ScriptNewConnections({ 5, 6, 7 });
        stack.handler().RunWithTimeout(0);
        for (TestWorker *worker : { &first, &second }) {
            OcaBlock::GetRootBlock()->AddObject(*worker);
        }
    }
    ~Device()
    {
        for (TestWorker *worker : { &first, &second }) {
            OcaBlock::GetRootBlock()->RemoveObject(worker->GetObjectNumber());
        }
        network.Detach();
    }

    OcaStatus subscribe(unsigned short session, unsigned int emitter, unsigned int method,
                        OcaNotificationDeliveryMode mode = OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                        OcaNetworkAddress const &destination = OcaNetworkAddress(),
                        OcaEventID const &eventID = PropertyChangedEvent)
    {
        return runner.run(manager, session, AddSubscriptionMethod, OcaEvent(emitter, eventID),
                          Subscriber(method, OcaMethodID(3, 1)), OcaBlob(), mode, destination);
    }
    OcaStatus unsubscribe(unsigned short session, unsigned int emitter, unsigned int method)
    {
        return runner.run(manager, session, RemoveSubscriptionMethod,
                          OcaEvent(emitter, PropertyChangedEvent),
                          Subscriber(method, OcaMethodID(3, 1)));
    }
    // Sessions that got a notification since the last call, in order.
    std::vector<int> takeSessions(OcaNotificationDeliveryMode mode = OcaNotificationDeliveryMode(0))
    {
        std::vector<int> sessions;
        for (auto const &send : network.NotificationSends()) {
            if (mode == 0 || send.mode == mode) {
                sessions.push_back(send.sessionID);
            }
        }
        network.ClearNotificationSends();
        return sessions;
    }
    // True when the emitter has no delegate (another one is taken and given back).
    static bool unbound(OcaRoot &emitter)
    {
        RecordingEventDelegate probe;
        if (!emitter.AddEventSubscription(PropertyChangedEvent, probe)) {
            return false;
        }
        emitter.RemoveEventSubscription(PropertyChangedEvent);
        return true;
    }

    RecordingLogSink sink;
    ManualTimerFactory timers;
    Ocp1TestStack stack;
    OcaSubscriptionManager &manager;
    FakeOcaNetwork network { 9100 };
    OcaCommandRunner runner;
    TestWorker first { 4096 };
    TestWorker second { 4097 };

private:
    static Ocp1TestStack::Options options(ManualTimerFactory const &factory, std::uint16_t events,
                                          std::uint16_t timerCount)
    {
        Ocp1TestStack::Options result;
        result.runLoop = false;
        result.createNetwork = false;
        result.controllerHandler = false;
        result.hostFactory = &factory;
        result.timerCount = timerCount;
        result.numberOfEvents = events;
        return result;
    }
};

bool Contains(std::vector<std::uint8_t> const &bytes, std::string const &text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

int Count(RecordingLogSink const &sink, std::string const &text)
{
    int found = 0;
    for (auto const &entry : sink.entries()) {
        found += entry.line.find(text) != std::string::npos ? 1 : 0;
    }
    return found;
}
} // namespace

class TestOcaSubscriptions : public QObject
{
    Q_OBJECT

private slots:
    void sharedController_data();
    void sharedController();
    void subscriptionStatuses();
    void delivery();
    void localDelivery();
    void disableAndReEnable();
    void holdOff();
    void holdOffWithoutTimer_data();
    void holdOffWithoutTimer();
    void sessionLost();
    void fastDestination_data();
    void fastDestination();
    void lifecycle();
    void timerCallbackInFlight_data();
    void timerCallbackInFlight();
};

void TestOcaSubscriptions::sharedController_data()
{
    QTest::addColumn<int>("events");
    QTest::newRow("pool of 2") << 2;
    QTest::newRow("on demand") << 0;
}

void TestOcaSubscriptions::sharedController()
{
    QFETCH(int, events);
    Device device(static_cast<std::uint16_t>(events));
    auto const *pool = device.manager.GetPool();
    QVERIFY(pool != nullptr);
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QCOMPARE(int(device.subscribe(6, 4096, 9000)), 0);
    QCOMPARE(device.manager.GetControllerCount(), std::size_t(1));
    QVERIFY(!Device::unbound(device.first));
    QCOMPARE(int(device.unsubscribe(5, 4096, 9000)), 0);
    QVERIFY(!Device::unbound(device.first));
    QCOMPARE(int(device.unsubscribe(6, 4096, 9000)), 0);
    QVERIFY(Device::unbound(device.first));
    QCOMPARE(device.manager.GetControllerCount(), std::size_t(0));
    if (events > 0) {
        QCOMPARE(int(pool->GetObjectCount()), 2);
    } else {
        QCOMPARE(int(pool->GetCreatedCount()), 0);
    }
    // A missing emitter and a refusing one: the controller goes back each time.
    QCOMPARE(int(device.subscribe(5, 5000, 9000)), 5);
    RecordingEventDelegate other;
    QVERIFY(device.second.AddEventSubscription(PropertyChangedEvent, other));
    QCOMPARE(int(device.subscribe(5, 4097, 9000)), 10);
    device.second.RemoveEventSubscription(PropertyChangedEvent);
    QCOMPARE(device.manager.GetControllerCount(), std::size_t(0));
    if (events > 0) {
        QCOMPARE(int(pool->GetObjectCount()), 2);
        QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
        QCOMPARE(int(device.subscribe(5, 4097, 9000)), 0);
        QCOMPARE(int(device.subscribe(5, 2, 9000)), 2);
        QCOMPARE(Count(device.sink, "No more event controllers available in pool"), 1);
    } else {
        QCOMPARE(int(pool->GetCreatedCount()), 0);
    }
}

void TestOcaSubscriptions::subscriptionStatuses()
{
    Device device;
    QCOMPARE(int(device.unsubscribe(5, 4096, 9000)), 6);
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QCOMPARE(int(device.unsubscribe(5, 4096, 9001)), 0);
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 9);
    QCOMPARE(int(device.subscribe(6, 4096, 9000)), 0);
    QCOMPARE(int(device.runner.run(device.manager, 5, OcaMethodID(3, 6))), 11);
    QCOMPARE(int(device.runner.run(device.manager, 5, AddSubscriptionMethod, std::uint8_t(1))), 6);
    RecordingEventDelegate own;
    QVERIFY(device.manager.AddEventSubscription(OcaEventID(3, 1), own));
    QVERIFY(!device.manager.AddEventSubscription(OcaEventID(3, 1), own));
    QCOMPARE(Count(device.sink, "Trying to subscribe event delegate when already subscribed"), 1);
    QVERIFY(!device.manager.AddEventSubscription(OcaEventID(3, 3), own));
    QCOMPARE(Count(device.sink, "Invalid event id"), 1);
    device.manager.RemoveEventSubscription(OcaEventID(3, 1));
}

void TestOcaSubscriptions::delivery()
{
    Device device;
    for (unsigned short session : { 5, 6, 7 }) {
        QCOMPARE(int(device.subscribe(session, 4096, 9000)), 0);
    }
    device.network.RefuseNotifications(6, true);
    QCOMPARE(int(device.first.SetLabel(OcaString("a"))), 0);
    QCOMPARE(Count(device.sink, "SendNotification failed."), 1);
    QCOMPARE(device.takeSessions(), (std::vector<int> { 5, 7 }));
    device.network.RefuseNotifications(6, false);
    QCOMPARE(int(device.first.SetLabel(OcaString("b"))), 0);
    QCOMPARE(device.takeSessions(), (std::vector<int> { 5, 7 }));
    // All refusing: unbound but still mapped, bound again by the next subscription.
    device.network.RefuseNotifications(5, true);
    device.network.RefuseNotifications(7, true);
    QCOMPARE(int(device.first.SetLabel(OcaString("c"))), 0);
    QVERIFY(Device::unbound(device.first));
    QCOMPARE(device.manager.GetControllerCount(), std::size_t(1));
    device.network.RefuseNotifications(5, false);
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QVERIFY(!Device::unbound(device.first));
    QCOMPARE(int(device.first.SetLabel(OcaString("d"))), 0);
    QCOMPARE(device.takeSessions(), std::vector<int> { 5 });
}

void TestOcaSubscriptions::localDelivery()
{
    Device device;
    TestEventHandler handler(9500);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(handler));
    OcaBlob const context(3, reinterpret_cast<unsigned char const *>("ctx"));
    QCOMPARE(int(device.runner.run(device.manager, 1, AddSubscriptionMethod,
                                   OcaEvent(4096, PropertyChangedEvent),
                                   Subscriber(9500, OcaEventHandler::GetOnEventMethodID()), context,
                                   OCANOTIFICATIONDELIVERYMODE_FAST, Address("192.0.2.1"))),
             0);
    QCOMPARE(int(device.first.SetLabel(OcaString("local"))), 0);
    QCOMPARE(handler.calls, 1);
    QCOMPARE(int(handler.lastSession), 1);
    QCOMPARE(handler.lastEmitter, 4096u);
    QVERIFY(handler.lastContext == context);
    QCOMPARE(handler.lastParameterCount, 2);
    // Context and event data in host byte order: blob "ctx", emitter 4096, event 1.1,
    // property 2.3 (the label), the string "local", change type 1.
    std::vector<unsigned char> const expected { 0x03, 0x00, 'c',  't',  'x',  0x00, 0x10, 0x00, 0x00,
                                                0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x05,
                                                0x00, 'l',  'o',  'c',  'a',  'l',  0x01 };
    QCOMPARE(handler.lastBytes, expected);
    QVERIFY(device.takeSessions().empty());
    OcaBlock::GetRootBlock()->RemoveObject(9500);
}

namespace {
// The object list a SynchronizeState event carried.
std::vector<unsigned int> changedObjects(RecordingEventDelegate const &events, int index)
{
    auto const *data = events.dataAt<OcaObjectListEventData>(index);
    if (data == nullptr) {
        return {};
    }
    auto const &items = data->GetObjectList().GetItems();
    return std::vector<unsigned int>(items.begin(), items.end());
}
} // namespace

void TestOcaSubscriptions::disableAndReEnable()
{
    Device device;
    RecordingEventDelegate synchronize;
    QVERIFY(device.manager.AddEventSubscription(OcaEventID(3, 2), synchronize));
    QCOMPARE(int(device.subscribe(6, 4, 9001)), 0);
    QCOMPARE(int(device.subscribe(6, 4, 9002, OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                  OcaNetworkAddress(), OcaEventID(3, 1))),
             0);
    QCOMPARE(int(device.subscribe(6, 4096, 9000)), 0);
    QCOMPARE(int(device.subscribe(6, 4097, 9000)), 0);
    QCOMPARE(int(device.manager.DisableNotifications(0)), 9);
    QCOMPARE(int(device.manager.DisableNotifications(5)), 0);
    QCOMPARE(device.takeSessions(), (std::vector<int> { 6, 6 }));
    QCOMPARE(int(device.manager.DisableNotifications(5)), 9);
    QCOMPARE(int(device.first.SetLabel(OcaString("1"))), 0);
    QCOMPARE(int(device.second.SetLabel(OcaString("1"))), 0);
    QCOMPARE(int(device.first.SetLabel(OcaString("2"))), 0);
    QCOMPARE(int(device.first.SetLabel(OcaString("3"))), 0);
    QVERIFY(device.takeSessions().empty());
    QCOMPARE(int(device.manager.ReEnableNotifications(6)), 9);
    QCOMPARE(int(device.manager.ReEnableNotifications(5)), 0);
    QCOMPARE(device.takeSessions(), std::vector<int> { 6 });
    QCOMPARE(synchronize.count(), 1);
    QCOMPARE(changedObjects(synchronize, 0), (std::vector<unsigned int> { 4096, 4097 }));
    // Losing the disabling session re-enables with the changes since.
    QCOMPARE(int(device.manager.DisableNotifications(5)), 0);
    QCOMPARE(int(device.second.SetLabel(OcaString("2"))), 0);
    device.manager.SessionLost(5);
    QCOMPARE(synchronize.count(), 2);
    QCOMPARE(changedObjects(synchronize, 1), std::vector<unsigned int> { 4097 });
    QCOMPARE(device.manager.GetState(), OCASUBSCRIPTIONMANAGERSTATE_NORMAL);
    device.manager.RemoveEventSubscription(OcaEventID(3, 2));
}

void TestOcaSubscriptions::holdOff()
{
    Device device;
    device.network.SetPeerHost(5, "127.0.0.1");
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QCOMPARE(int(device.subscribe(5, 4096, 9001, OCANOTIFICATIONDELIVERYMODE_FAST,
                                  Address("127.0.0.1"))),
             0);
    QCOMPARE(int(device.subscribe(6, 4096, 9000)), 0);
    QCOMPARE(int(device.runner.run(device.manager, 5, OcaMethodID(3, 5), std::uint32_t(500))), 0);
    auto records = device.timers.records();
    QCOMPARE(records.size(), std::size_t(1));
    QVERIFY(records[0]->periodic);
    QCOMPARE(records[0]->intervalMs, 500u);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(int(device.first.SetLabel(OcaString(("v" + std::to_string(i)).c_str()))), 0);
    }
    QCOMPARE(device.takeSessions(OCANOTIFICATIONDELIVERYMODE_FAST), std::vector<int>(10, 5));
    QCOMPARE(device.network.NotificationSends().size(), std::size_t(0));
    QCOMPARE(records[0]->starts, 1);
    QCOMPARE(device.timers.fireAll(), 1);
    auto sends = device.network.NotificationSends();
    QCOMPARE(sends.size(), std::size_t(1));
    QCOMPARE(int(sends[0].sessionID), 5);
    QCOMPARE(sends[0].messages.size(), std::size_t(1));
    QVERIFY(Contains(sends[0].messages[0], "v9"));
    device.network.ClearNotificationSends();
    QCOMPARE(device.timers.fireAll(), 1);
    QVERIFY(device.network.NotificationSends().empty());
    QCOMPARE(int(device.manager.ConfigureHoldOffTime(7, 0)), 6);
    QCOMPARE(Count(device.sink, "No timer configured for sessionID 7"), 1);
    // Off again: immediate delivery, the timer given back.
    QCOMPARE(int(device.manager.ConfigureHoldOffTime(5, 0)), 0);
    QVERIFY(!records[0]->alive || records[0]->terminates > 0);
    QCOMPARE(int(device.first.SetLabel(OcaString("now"))), 0);
    QCOMPARE(device.takeSessions(OCANOTIFICATIONDELIVERYMODE_RELIABLE),
             (std::vector<int> { 5, 6 }));
}

void TestOcaSubscriptions::holdOffWithoutTimer_data()
{
    QTest::addColumn<bool>("existingTimer");
    QTest::newRow("pool exhausted") << false;
    QTest::newRow("existing timer refuses") << true;
}

void TestOcaSubscriptions::holdOffWithoutTimer()
{
    QFETCH(bool, existingTimer);
    Device device(0, 1);
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QCOMPARE(int(device.subscribe(6, 4096, 9000)), 0);
    QCOMPARE(int(device.manager.ConfigureHoldOffTime(existingTimer ? 5 : 6, 500)), 0);
    QCOMPARE(int(device.first.SetLabel(OcaString("held"))), 0);
    QCOMPARE(device.takeSessions(), std::vector<int> { existingTimer ? 6 : 5 });
    if (existingTimer) {
        device.timers.refuseInitialize = true;
        QCOMPARE(int(device.manager.ConfigureHoldOffTime(5, 300)), 2);
        QCOMPARE(Count(device.sink, "Unable to initialize timer"), 1);
        // The held value went out at once.
        QCOMPARE(device.takeSessions(), std::vector<int> { 5 });
    } else {
        QCOMPARE(int(device.manager.ConfigureHoldOffTime(5, 300)), 2);
        QCOMPARE(Count(device.sink, "No more timers available in pool"), 1);
        QVERIFY(device.takeSessions().empty());
    }
    QCOMPARE(int(device.first.SetLabel(OcaString("next"))), 0);
    std::vector<int> const immediate = device.takeSessions();
    QVERIFY(std::count(immediate.begin(), immediate.end(), 5) == 1);
}

void TestOcaSubscriptions::sessionLost()
{
    Device device(2);
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QCOMPARE(int(device.subscribe(5, 4097, 9000)), 0);
    QCOMPARE(int(device.subscribe(6, 4097, 9000)), 0);
    QCOMPARE(int(device.manager.ConfigureHoldOffTime(5, 500)), 0);
    QCOMPARE(int(device.first.SetLabel(OcaString("held"))), 0);
    QCOMPARE(device.first.Lock(5), OCASTATUS_OK);
    device.manager.SessionLost(5);
    // The timer went; the controller of 4096 is back in the pool, 4097 keeps session 6.
    auto records = device.timers.records();
    QVERIFY(!records[0]->alive || records[0]->terminates > 0);
    QCOMPARE(device.manager.GetControllerCount(), std::size_t(1));
    QCOMPARE(int(device.manager.GetPool()->GetObjectCount()), 1);
    QVERIFY(Device::unbound(device.first));
    QCOMPARE(int(device.second.SetLabel(OcaString("x"))), 0);
    QCOMPARE(device.takeSessions(), std::vector<int> { 6 });
    // Only the manager's own lock of the session goes with it.
    QVERIFY(device.first.IsLocked(6));
    device.first.SessionLost(5);
}

void TestOcaSubscriptions::fastDestination_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("status");
    QTest::newRow("own host, other port") << 5 << 2 << "127.0.0.1" << 0;
    QTest::newRow("other host") << 5 << 2 << "192.0.2.1" << 9;
    QTest::newRow("local session") << 1 << 2 << "192.0.2.1" << 0;
    QTest::newRow("reliable") << 5 << 1 << "192.0.2.1" << 0;
    // A host name is refused before anything would look it up, from any session.
    QTest::newRow("host name") << 5 << 2 << "stall.invalid" << 6;
    QTest::newRow("host name, local session") << 1 << 2 << "localhost" << 6;
    QTest::newRow("address with a tail") << 5 << 2 << "127.0.0.1.invalid" << 6;
    QTest::newRow("IPv6 address of another host") << 5 << 2 << "2001:db8::1" << 9;
}

void TestOcaSubscriptions::fastDestination()
{
    QFETCH(int, session);
    QFETCH(int, mode);
    QFETCH(QString, host);
    QFETCH(int, status);
    Device device;
    device.network.SetPeerHost(5, "127.0.0.1");
    QCOMPARE(int(device.subscribe(static_cast<unsigned short>(session), 4096, 9000,
                                  static_cast<OcaNotificationDeliveryMode>(mode),
                                  Address(host.toUtf8().constData()))),
             status);
    QCOMPARE(Count(device.sink, "Fast notification destination is not the host of session 5"),
             status == 9 ? 1 : 0);
    QCOMPARE(Count(device.sink, " is not a numeric address"), status == 6 ? 1 : 0);
    QCOMPARE(device.manager.GetControllerCount(), std::size_t(status == 0 ? 1 : 0));
}

void TestOcaSubscriptions::lifecycle()
{
    Device device;
    QVERIFY(!device.manager.SetNrEvents(3));
    QVERIFY(!device.manager.Initialize());
    OcaList<OcaManagerDescriptor> managers;
    QCOMPARE(int(OcaDeviceManager::GetInstance()->GetManagers(managers)), 0);
    std::vector<unsigned int> numbers;
    for (unsigned short i = 0; i < managers.GetCount(); ++i) {
        numbers.push_back(managers.GetItem(i).GetObjectNumber());
    }
    QCOMPARE(numbers, (std::vector<unsigned int> { 1, 2, 4, 6 }));
}

void TestOcaSubscriptions::timerCallbackInFlight_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("ConfigureHoldOffTime") << 0;
    QTest::newRow("SessionLost") << 1;
    QTest::newRow("Shutdown") << 2;
}

void TestOcaSubscriptions::timerCallbackInFlight()
{
    QFETCH(int, operation);
    Device device;
    QCOMPARE(int(device.subscribe(5, 4096, 9000)), 0);
    QCOMPARE(int(device.manager.ConfigureHoldOffTime(5, 500)), 0);
    QCOMPARE(int(device.first.SetLabel(OcaString("held"))), 0);
    ManualTimer *timer = device.timers.timer(0);
    QVERIFY(timer != nullptr);
    OcaSubscriptionManager &manager = device.manager;
    manager.TakeMutex();
    // The tick waits for the manager's mutex; the operation then meets it in flight.
    auto tick = std::async(std::launch::async, [timer] { timer->fire(); });
    auto change = std::async(std::launch::async, [&manager, operation] {
        if (operation == 0) {
            manager.ConfigureHoldOffTime(5, 0);
        } else if (operation == 1) {
            manager.SessionLost(5);
        } else {
            manager.Shutdown();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    manager.ReleaseMutex();
    QVERIFY(tick.wait_for(std::chrono::seconds(2)) == std::future_status::ready);
    QVERIFY(change.wait_for(std::chrono::seconds(2)) == std::future_status::ready);
    if (operation == 2) {
        QVERIFY(manager.Initialize());
    }
}

QTEST_GUILESS_MAIN(TestOcaSubscriptions)
#include "tst_ocasubscriptions.moc"
