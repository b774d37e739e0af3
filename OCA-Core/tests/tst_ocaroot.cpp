// Root object model, agents, the event handler and the manager base.
#include "OcaAgent.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaTestObjects.h"
#include "Ocp1TestBytes.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace {
// Runs the body on a thread; a body that does not return in time fails the whole test program
// rather than hanging it.
void RunBounded(std::function<void()> body)
{
    std::packaged_task<void()> task(std::move(body));
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "deadlock: the call did not return\n");
        std::_Exit(1);
    }
    thread.join();
}

class TestAgent : public OcaAgent
{
public:
    explicit TestAgent(unsigned int objectNumber)
        : OcaAgent(objectNumber, true, OcaString("agent"))
    { }
};
} // namespace

class TestOcaRoot : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void lockHolders();
    void responseBuffer();
    void deviceWideLock();
    void eventSubscription_data();
    void eventSubscription();
    void delegateMayCallGetter();
    void formB();
    void agentMethods();
    void agentOwner();
    void eventHandler();
    void managerRegistration();
};

void TestOcaRoot::dispatch_data()
{
    QTest::addColumn<bool>("lockable");
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("warnings");

    QTest::newRow("lock, not lockable") << false << 6 << 1 << 3 << 0 << QByteArray() << 9 << 0;
    QTest::newRow("lock, not lockable, session 0")
        << false << 0 << 1 << 3 << 0 << QByteArray() << 9 << 0;
    QTest::newRow("unlock, not lockable") << false << 6 << 1 << 4 << 0 << QByteArray() << 9 << 0;
    QTest::newRow("lock, session 0") << true << 0 << 1 << 3 << 0 << QByteArray() << 6 << 0;
    QTest::newRow("unlock, nobody holds it") << true << 6 << 1 << 4 << 0 << QByteArray() << 0 << 0;
    QTest::newRow("level 3 on a root") << true << 6 << 3 << 1 << 0 << QByteArray() << 2 << 0;
    QTest::newRow("level 2 on a root") << true << 6 << 2 << 1 << 0 << QByteArray() << 2 << 0;
    QTest::newRow("index 6") << true << 6 << 1 << 6 << 0 << QByteArray() << 11 << 0;
    QTest::newRow("index 0") << true << 6 << 1 << 0 << 0 << QByteArray() << 11 << 0;
    // A method without inputs refuses any parameter, without a log line.
    QTest::newRow("stray parameter") << true << 6 << 1 << 1 << 1 << Ocp1Hex("00") << 6 << 0;
    QTest::newRow("stray byte, no count") << true << 6 << 1 << 5 << 0 << Ocp1Hex("00") << 6 << 0;
}

void TestOcaRoot::dispatch()
{
    QFETCH(bool, lockable);
    QFETCH(int, session);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    QFETCH(int, warnings);

    OcaDeviceFixture fixture;
    OcaRoot object(5000, lockable, OcaString("role"));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(object, static_cast<unsigned short>(session),
                               OcaMethodID(level, index), static_cast<unsigned char>(count), data)),
             status);
    QCOMPARE(fixture.count("Requested to read"), warnings);
    if (status != 0) {
        QCOMPARE(int(runner.response().GetParameterCount()), 0);
    }
}

void TestOcaRoot::lockHolders()
{
    OcaDeviceFixture fixture;
    OcaRoot object(5000, true, OcaString("role"));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(object, 5, OcaMethodID(1, 3))), 0);
    QCOMPARE(int(runner.run(object, 5, OcaMethodID(1, 3))), 0);
    QCOMPARE(int(object.Lock(6)), 3);
    QCOMPARE(int(object.Unlock(6)), 3);
    // Every method, also the identification, is refused to other sessions.
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(1, 1))), 3);
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(9, 9))), 3);
    bool lockable = false;
    QCOMPARE(int(runner.run(object, 5, OcaMethodID(1, 2))), 0);
    QVERIFY(runner.outputs(lockable));
    QVERIFY(lockable);
    QVERIFY(object.HasLock());
    object.SessionLost(6);
    QVERIFY(object.IsLocked(6));
    object.SessionLost(5);
    QVERIFY(!object.IsLocked(6));
    QVERIFY(!object.HasLock());
}

void TestOcaRoot::responseBuffer()
{
    OcaDeviceFixture fixture;
    OcaRoot object(5000, true, OcaString("role"));
    // Class ID 1 (2 + 2 bytes) and version (2): six bytes do not fit in five.
    OcaCommandRunner small(5);
    QCOMPARE(int(small.run(object, 6, OcaMethodID(1, 1))), 14);
    QCOMPARE(fixture.count("Marshaled parameters (size 6) do not fit in internal buffer (size 5)"),
             1);
    QCOMPARE(int(small.runRaw(object, 6, OcaMethodID(1, 1), 0, QByteArray(), false)), 0);
    QCOMPARE(int(small.response().GetLength()), 0);

    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(1, 1))), 0);
    OcaClassIdentification identification;
    QVERIFY(runner.outputs(identification));
    QCOMPARE(int(identification.GetClassID().GetFieldCount()), 1);
    QCOMPARE(int(identification.GetClassVersion()), 1);
    OcaString role;
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(1, 5))), 0);
    QVERIFY(runner.outputs(role));
    QCOMPARE(role.GetText(), std::string("role"));
}

void TestOcaRoot::deviceWideLock()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager *deviceManager = OcaDeviceManager::GetInstance();
    OcaRoot object(5000, true, OcaString("role"));
    TestEventHandler handler(5001);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*deviceManager, 5, OcaMethodID(1, 3))), 0);
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(1, 1))), 3);
    QCOMPARE(int(runner.run(handler, 6, OcaMethodID(3, 1), OcaBlob(), OcaEventData())), 3);
    QCOMPARE(int(runner.run(*deviceManager, 6, OcaMethodID(3, 1))), 3);
    QCOMPARE(int(runner.run(object, 5, OcaMethodID(1, 1))), 0);
    // The object's own holder stays free: session 5 may lock it too.
    QVERIFY(object.HasLock());
    QCOMPARE(int(runner.run(object, 5, OcaMethodID(1, 3))), 0);
    QCOMPARE(int(handler.calls), 0);
    deviceManager->SessionLost(5);
    QCOMPARE(int(runner.run(handler, 6, OcaMethodID(3, 1), OcaBlob(), OcaEventData())), 0);
    QCOMPARE(handler.calls, 1);
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(1, 1))), 3);
    object.SessionLost(5);
    QCOMPARE(int(runner.run(object, 6, OcaMethodID(1, 1))), 0);
}

void TestOcaRoot::eventSubscription_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("1.1 again") << 1 << 1 << false
                               << "Trying to subscribe event delegate when already subscribed";
    QTest::newRow("1.2") << 1 << 2 << false << "Invalid event id";
    QTest::newRow("2.1") << 2 << 1 << false << QString();
}

void TestOcaRoot::eventSubscription()
{
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);

    OcaDeviceFixture fixture;
    TestAgent agent(5000);
    RecordingEventDelegate first;
    RecordingEventDelegate second;
    QVERIFY(agent.AddEventSubscription(OcaEventID(1, 1), first));
    QCOMPARE(agent.AddEventSubscription(OcaEventID(level, index), second), accepted);
    QCOMPARE(int(fixture.sink().entries().size()), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QVERIFY(fixture.sink().contains(warning.toStdString()));
    }
    agent.SetLabel(OcaString("x"));
    QCOMPARE(first.count(), 1);
    QCOMPARE(second.count(), 0);
    agent.RemoveEventSubscription(OcaEventID(1, 1));
    agent.SetLabel(OcaString("y"));
    QCOMPARE(first.count(), 1);
}

void TestOcaRoot::delegateMayCallGetter()
{
    OcaDeviceFixture fixture;
    TestAgent agent(5000);
    RecordingEventDelegate events;
    OcaString seen;
    events.onEvent = [&] {
        agent.GetLabel(seen);
    };
    QVERIFY(agent.AddEventSubscription(OcaEventID(1, 1), events));
    RunBounded([&] { agent.SetLabel(OcaString("new")); });
    QCOMPARE(seen.GetText(), std::string("new"));
}

void TestOcaRoot::formB()
{
    OcaDeviceFixture fixture;
    TestWorker worker(5000);
    RecordingEventDelegate events;
    QVERIFY(worker.AddEventSubscription(OcaEventID(1, 1), events));
    float latency = -1;

    QCOMPARE(int(worker.SetLatency(0.0f)), 0);
    QCOMPARE(events.count(), 0);

    worker.latencySetStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(worker.SetLatency(0.25f)), 10);
    worker.GetLatency(latency);
    QCOMPARE(latency, 0.0f);
    QCOMPARE(events.count(), 0);

    worker.latencySetStatus = OCASTATUS_OK;
    worker.latencyReadsOk = 1;
    QCOMPARE(int(worker.SetLatency(0.25f)), 2);
    QCOMPARE(fixture.count("Unable to retrieve new value after setting (rc = 2)"), 1);
    QCOMPARE(events.count(), 0);
    worker.latencyReadsOk = -1;
    worker.GetLatency(latency);
    QCOMPARE(latency, 0.25f);
}

void TestOcaRoot::agentMethods()
{
    OcaDeviceFixture fixture;
    TestAgent agent(5000);
    RecordingEventDelegate events;
    QVERIFY(agent.AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;

    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 2), OcaString("a"), OcaString("b"))), 6);
    QCOMPARE(fixture.count("Requested to read 1 parameters, but class holds 2 parameters"), 1);
    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 2))), 6);
    QCOMPARE(int(runner.runRaw(agent, 6, OcaMethodID(2, 2), 1, Ocp1Hex("0001 61 00"))), 6);
    QCOMPARE(events.count(), 0);

    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 2), OcaString("label"))), 0);
    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 2), OcaString("label"))), 0);
    QCOMPARE(events.count(), 1);
    auto const *changed = events.at<OcaString>(0);
    QVERIFY(changed);
    QCOMPARE(changed->GetPropertyID(), OcaPropertyID(2, 1));
    QCOMPARE(changed->GetValue().GetText(), std::string("label"));

    OcaString label;
    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 1))), 0);
    QVERIFY(runner.outputs(label));
    QCOMPARE(label.GetText(), std::string("label"));
    unsigned int owner = 1;
    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 3))), 0);
    QVERIFY(runner.outputs(owner));
    QCOMPARE(owner, 0u);
    QCOMPARE(int(runner.run(agent, 6, OcaMethodID(2, 4))), 11);
}

void TestOcaRoot::agentOwner()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
    OcaBlock first(6000, true, OcaString("b"), OcaList<OcaPort>(), 1);
    OcaBlock twin(6000, true, OcaString("b"), OcaList<OcaPort>(), 1);
    RecordingEventDelegate events;
    {
        TestAgent agent(5000);
        QVERIFY(agent.AddEventSubscription(OcaEventID(1, 1), events));
        agent.SetOwner(&first);
        agent.SetOwner(&twin);
        QCOMPARE(events.count(), 1);
        agent.SetOwner(nullptr);
        QCOMPARE(events.count(), 2);
        QVERIFY(OcaBlock::GetRootBlock()->AddObject(agent));
        QCOMPARE(OcaBlock::GetRootBlock()->GetObject(5000), static_cast<OcaRoot *>(&agent));
    }
    QCOMPARE(OcaBlock::GetRootBlock()->GetObject(5000), static_cast<OcaRoot *>(nullptr));
    // Added, then the owner cleared while the agent went.
    auto const *last = events.at<unsigned int>(events.count() - 1);
    QVERIFY(last);
    QCOMPARE(last->GetPropertyID(), OcaPropertyID(2, 2));
    QCOMPARE(last->GetValue(), 0u);
}

void TestOcaRoot::eventHandler()
{
    OcaDeviceFixture fixture;
    TestEventHandler handler(5000);
    OcaCommandRunner runner;
    unsigned char const contextBytes[] = { 1, 2 };
    OcaBlob const context(2, contextBytes);
    OcaEventData const eventData(OcaEvent(7000, OcaEventID(1, 1)));
    QCOMPARE(int(runner.run(handler, 6, OcaEventHandler::GetOnEventMethodID(), context, eventData,
                            OcaPropertyID(2, 1), 1.5f, static_cast<unsigned char>(1))),
             0);
    QCOMPARE(handler.calls, 1);
    QCOMPARE(handler.lastSession, static_cast<unsigned short>(6));
    QCOMPARE(handler.lastEmitter, 7000u);
    QVERIFY(handler.lastContext == context);
    QCOMPARE(handler.lastParameterCount, 5);
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    QCOMPARE(int(runner.response().GetLength()), 0);

    QCOMPARE(int(runner.run(handler, 6, OcaMethodID(3, 1), context)), 6);
    QCOMPARE(fixture.count("Requested to read 2 parameters, but class holds 1 parameters"), 1);
    QCOMPARE(int(runner.run(handler, 6, OcaMethodID(3, 2))), 11);
    QCOMPARE(int(runner.run(handler, 6, OcaMethodID(2, 3))), 0);
    QCOMPARE(handler.calls, 1);
    QCOMPARE(OcaEventHandler::GetOnEventMethodID(), OcaMethodID(3, 1));
}

void TestOcaRoot::managerRegistration()
{
    OcaDeviceFixture fixture;
    TestManager never(20);
    QVERIFY(never.Shutdown());
    TestManager first(21);
    TestManager second(21);
    QVERIFY(first.Initialize());
    QVERIFY(!second.Initialize());
    QCOMPARE(fixture.count("Failed to add the manager (ono 21) to the managers list."), 1);
    QCOMPARE(OcaDeviceManager::GetInstance()->GetManager(21), static_cast<OcaManager *>(&first));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(first, 6, OcaMethodID(2, 1))), 2);
    QCOMPARE(int(runner.run(first, 6, OcaMethodID(1, 5))), 0);
    QVERIFY(first.Shutdown());
    QCOMPARE(OcaDeviceManager::GetInstance()->GetManager(21), static_cast<OcaManager *>(nullptr));
}

QTEST_GUILESS_MAIN(TestOcaRoot)
#include "tst_ocaroot.moc"
