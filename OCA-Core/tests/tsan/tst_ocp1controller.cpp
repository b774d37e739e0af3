#include "FakeOcaNetwork.h"
#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaEventHandler.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {
class CountingEventHandler : public OcaEventHandler
{
public:
    CountingEventHandler()
        : OcaEventHandler(5000, false, OcaString("Counter"))
    { }
    void OnEvent(unsigned short, OcaBlob const &, OcaEventData const &eventData, IOcaReader const &,
                 IOcaWriter const &, OcaMessageParameters const &) override
    {
        lastEmitter = eventData.GetEvent().GetEmitterONo();
        ++events;
    }
    std::atomic<int> events { 0 };
    std::atomic<unsigned int> lastEmitter { 0 };
};

class AsyncRecorder : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int handle, void *context) override
    {
        lastHandle = handle;
        lastContext = context;
        ++calls;
    }
    std::atomic<unsigned int> lastHandle { 0 };
    std::atomic<void *> lastContext { nullptr };
    std::atomic<int> calls { 0 };
};

// Every callback's handle and context, in order.
class AsyncLog : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int handle, void *context) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.emplace_back(handle, context);
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls.size();
    }
    std::mutex mutex;
    std::vector<std::pair<unsigned int, void *>> calls;
};

// A controller stack with a scripted network 9100 and the OCA loop running.
struct Rig
{
    static Ocp1TestStack::Options options()
    {
        Ocp1TestStack::Options options;
        options.runLoop = false;
        options.createNetwork = false;
        return options;
    }
    Rig()
        : stack(sink, options(), true)
        , network(9100)
    {
        attached = network.Attach();
        stack.startLoop();
    }
    ~Rig()
    {
        stack.stopLoop();
        OcaCommandHandlerController::SetResponseTimeoutForTesting(
            OcaCommandHandlerController::DefaultResponseTimeoutMs);
    }
    std::uint16_t connect()
    {
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), 1, SocketNetworkProtocolIPv4,
                                               nullptr, OcaString(""), false, OcaString(""));
        return controller().Connect(9100, parameters);
    }
    OcaCommandHandlerController &controller() { return stack.controller(); }
    OcaStatus call(std::uint16_t session, OcaMessageParameters &out)
    {
        const OcaMessageParameters in(16);
        return controller().SendCommandWithResponse(session, 1, OcaMethodID(3, 1), in, out);
    }
    template<typename Predicate> bool waitFor(Predicate predicate, int timeoutMs = 3000)
    {
        return Ocp1WaitFor(predicate, timeoutMs);
    }
    // Begins one command with a response for each context, its handle at the same place of
    // handles; false when one is refused.
    bool beginMany(std::uint16_t session, AsyncLog &log, std::vector<int> &contexts,
                   std::vector<unsigned int> &handles)
    {
        handles.assign(contexts.size(), 0);
        for (std::size_t i = 0; i < contexts.size(); ++i) {
            if (!controller().BeginSendCommandWithResponse(session, 1, OcaMethodID(3, 1), handles[i],
                                                           OcaMessageParameters(16), log, &contexts[i])) {
                return false;
            }
        }
        return true;
    }

    RecordingLogSink sink;
    Ocp1TestStack stack;
    FakeOcaNetwork network;
    bool attached = false;
};
} // namespace

class TestOcp1Controller : public QObject
{
    Q_OBJECT

private slots:
    void handles();
    void connectAndRefusals();
    void synchronousCalls_data();
    void synchronousCalls();
    void timeoutAndLateResponse();
    void defaultTimeout();
    void failedSendReturnsAtOnce();
    void asynchronousCalls();
    void manyAsynchronousCallsInAnyOrder_data();
    void manyAsynchronousCallsInAnyOrder();
    void unansweredCommandsAmongThousands();
    void answersAloneMoveNoCommandAside();
    void synchronousNonOkLeavesOut();
    void sendsFailAfterDisconnect();
    void disconnectWhileWaiting();
    void notificationsReachOnlyEventHandlers();
};

void TestOcp1Controller::handles()
{
    Rig rig;
    QCOMPARE(rig.controller().GetHandle(), 1U);
    QCOMPARE(rig.controller().GetHandle(), 2U);
    rig.controller().SetHandleCounterForTesting(0xFFFFFFFEU);
    QCOMPARE(rig.controller().GetHandle(), 0xFFFFFFFFU);
    QCOMPARE(rig.controller().GetHandle(), 1U);
    QCOMPARE(rig.controller().GetHeartbeatTime(), (unsigned short)5);
}

void TestOcp1Controller::connectAndRefusals()
{
    Rig rig;
    QVERIFY(rig.attached);
    const std::uint16_t session = rig.connect();
    QVERIFY(session >= 2);
    QVERIFY(rig.controller().FindNetwork(session) == &rig.network);
    // An object number that is not in the root block.
    const Ocp1ConnectParameters parameters(OcaString("x"), 1, SocketNetworkProtocolIPv4, nullptr,
                                           OcaString(""), false, OcaString(""));
    QCOMPARE(rig.controller().Connect(4242, parameters), std::uint16_t(0));
    QVERIFY(!rig.controller().Disconnect(4242));
    // A lost connection keeps a session made by Connect.
    rig.network.ScriptLostConnections({ session });
    QVERIFY(rig.waitFor([&] { return rig.network.HasPendingMessage() == false; }));
    QThread::msleep(50);
    QVERIFY(rig.controller().FindNetwork(session) == &rig.network);
    QVERIFY(rig.controller().Disconnect(session));
    QVERIFY(rig.waitFor([&] { return rig.network.DisconnectCalls() == 1; }));
    QVERIFY(rig.controller().FindNetwork(session) == nullptr);
}

void TestOcp1Controller::synchronousCalls_data()
{
    QTest::addColumn<bool>("sameSession");
    QTest::newRow("one session: one after the other") << true;
    QTest::newRow("two sessions: in parallel") << false;
}

void TestOcp1Controller::synchronousCalls()
{
    QFETCH(bool, sameSession);
    Rig rig;
    // One session answers its calls one after the other, 300 ms each. Two sessions have both
    // calls outstanding at once: their answers are held until both were sent.
    rig.network.AutoRespond(sameSession ? 300 : 5000);
    const std::uint16_t first = rig.connect();
    const std::uint16_t second = sameSession ? first : rig.connect();
    std::atomic<int> ok { 0 };
    QElapsedTimer timer;
    timer.start();
    auto worker = [&](std::uint16_t session) {
        OcaMessageParameters out(16);
        if (rig.call(session, out) == OCASTATUS_OK && out.GetParameterCount() == 1 &&
            out.GetBuffer()[0] == (session & 0xFF)) {
            ++ok;
        }
    };
    std::thread a(worker, first);
    std::thread b(worker, second);
    bool bothOutstanding = false;
    if (!sameSession) {
        bothOutstanding = rig.waitFor([&] { return rig.network.DueCount() == 2; });
        rig.network.AnswerDueNow();
    }
    a.join();
    b.join();
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(ok.load(), 2);
    if (sameSession)
        QVERIFY2(elapsed >= 590, qPrintable(QString::number(elapsed)));
    else
        QVERIFY(bothOutstanding);
}

void TestOcp1Controller::timeoutAndLateResponse()
{
    Rig rig;
    OcaCommandHandlerController::SetResponseTimeoutForTesting(300);
    const std::uint16_t session = rig.connect();
    OcaMessageParameters out(16);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(rig.call(session, out), OCASTATUS_TIMEOUT);
    QVERIFY(timer.elapsed() >= 280 && timer.elapsed() < 2000);
    const unsigned int handle = rig.network.SentMessages().back().handle;
    QVERIFY(rig.sink.contains("Message with handle " + std::to_string(handle) + " timed out"));
    rig.network.ScriptResponse(session, handle, OCASTATUS_OK, 1);
    const std::string unknown = "Got an unknown response handle=" + std::to_string(handle) +
        " from device (session " + std::to_string(session) + ")";
    QVERIFY(rig.waitFor([&] { return rig.sink.contains(unknown); }));
}

void TestOcp1Controller::defaultTimeout()
{
    Rig rig;
    const std::uint16_t session = rig.connect();
    OcaMessageParameters out(16);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(rig.call(session, out), OCASTATUS_TIMEOUT);
    QVERIFY2(timer.elapsed() >= 9900 && timer.elapsed() < 12000,
             qPrintable(QString::number(timer.elapsed())));
}

void TestOcp1Controller::failedSendReturnsAtOnce()
{
    Rig rig;
    const std::uint16_t session = rig.connect();
    rig.network.FailSends(OCASTATUS_PARAMETER_ERROR);
    OcaMessageParameters out(16);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(rig.call(session, out), OCASTATUS_PARAMETER_ERROR);
    QVERIFY(timer.elapsed() < 500);
    AsyncRecorder recorder;
    unsigned int handle = 0;
    QVERIFY(!rig.controller().BeginSendCommandWithResponse(
        session, 1, OcaMethodID(3, 1), handle, OcaMessageParameters(16), recorder, nullptr));
    QVERIFY(handle != 0);
    QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, out), OCASTATUS_PROCESSING_FAILED);
    QVERIFY(!rig.controller().SendCommand(session, 1, OcaMethodID(3, 1), OcaMessageParameters(16)));
}

void TestOcp1Controller::asynchronousCalls()
{
    Rig rig;
    rig.network.AutoRespond(50, OCASTATUS_BAD_ONO);
    const std::uint16_t session = rig.connect();
    AsyncRecorder recorder;
    int context = 0;
    unsigned int handle = 0;
    QVERIFY(rig.controller().BeginSendCommandWithResponse(
        session, 1, OcaMethodID(3, 1), handle, OcaMessageParameters(16), recorder, &context));
    QVERIFY(rig.waitFor([&] { return recorder.calls.load() == 1; }));
    QCOMPARE(recorder.lastHandle.load(), handle);
    QCOMPARE(recorder.lastContext.load(), static_cast<void *>(&context));
    OcaMessageParameters out(16);
    QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, out), OCASTATUS_BAD_ONO);
    QCOMPARE(out.GetParameterCount(), (unsigned char)1);
    QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, out), OCASTATUS_PROCESSING_FAILED);

    // Given up before the response: the late one is unknown.
    rig.network.AutoRespond(200);
    QVERIFY(rig.controller().BeginSendCommandWithResponse(
        session, 1, OcaMethodID(3, 1), handle, OcaMessageParameters(16), recorder, nullptr));
    QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, out), OCASTATUS_PROCESSING_FAILED);
    QVERIFY(rig.waitFor([&] {
        return rig.sink.contains("Got an unknown response handle=" + std::to_string(handle));
    }));
    QCOMPARE(recorder.calls.load(), 1);
}

void TestOcp1Controller::manyAsynchronousCallsInAnyOrder_data()
{
    QTest::addColumn<unsigned int>("counter");
    QTest::newRow("handles in order") << 0U;
    QTest::newRow("handle counter wrapping round") << 0xFFFFFFFFU - 40;
}

// Commands in flight at once, most given up before their answers, the rest answered last one
// first: each answer reaches its own command, once.
void TestOcp1Controller::manyAsynchronousCallsInAnyOrder()
{
    QFETCH(unsigned int, counter);
    Rig rig;
    const std::uint16_t session = rig.connect();
    rig.controller().SetHandleCounterForTesting(counter);
    AsyncLog log;
    constexpr int Count = 100;
    std::vector<int> contexts(Count);
    std::vector<unsigned int> handles;
    QVERIFY(rig.beginMany(session, log, contexts, handles));
    // Three of four given up: more ended than in flight.
    OcaMessageParameters out(16);
    for (int i = 0; i < Count; ++i) {
        if (i % 4 != 0) {
            QCOMPARE(rig.controller().EndSendCommandWithResponse(handles[std::size_t(i)], out),
                     OCASTATUS_PROCESSING_FAILED);
        }
    }
    for (int i = Count - 1; i >= 0; --i) {
        rig.network.ScriptResponse(session, handles[std::size_t(i)],
                                   i % 8 == 0 ? OCASTATUS_OK : OCASTATUS_BAD_ONO,
                                   static_cast<unsigned char>(i));
    }
    QVERIFY(rig.waitFor([&] { return log.count() == Count / 4; }));
    QVERIFY(rig.waitFor([&] { return !rig.network.HasPendingMessage(); }));
    std::map<unsigned int, void *> answered(log.calls.begin(), log.calls.end());
    QCOMPARE(answered.size(), std::size_t(Count / 4));
    for (int i = 0; i < Count; i += 4) {
        const unsigned int handle = handles[std::size_t(i)];
        QCOMPARE(answered[handle], static_cast<void *>(&contexts[std::size_t(i)]));
        OcaMessageParameters value(16);
        QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, value),
                 i % 8 == 0 ? OCASTATUS_OK : OCASTATUS_BAD_ONO);
        QCOMPARE(value.GetBuffer()[0], static_cast<unsigned char>(i));
        QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, value),
                 OCASTATUS_PROCESSING_FAILED);
    }
    QVERIFY(rig.sink.contains("Got an unknown response handle=" +
                              std::to_string(handles[Count - 1])));
}

// Commands whose answers are late while thousands of others come and go, and one sent after
// a long run of handles that other calls took: each still gets its own answer, once.
void TestOcp1Controller::unansweredCommandsAmongThousands()
{
    Rig rig;
    const std::uint16_t session = rig.connect();
    AsyncLog log;
    int contexts[3] = {};
    unsigned int late[3] = {};
    OcaMessageParameters out(16);
    const auto begin = [&](unsigned int &handle, void *context) {
        return rig.controller().BeginSendCommandWithResponse(
            session, 1, OcaMethodID(3, 1), handle, OcaMessageParameters(16), log, context);
    };
    QVERIFY(begin(late[0], &contexts[0]));
    for (int i = 0; i < 5000; ++i) {
        unsigned int handle = 0;
        QVERIFY(begin(handle, nullptr));
        QCOMPARE(rig.controller().EndSendCommandWithResponse(handle, out),
                 OCASTATUS_PROCESSING_FAILED);
        if (i == 2500) {
            QVERIFY(begin(late[1], &contexts[1]));
        }
    }
    // The first one no longer holds the window open for the thousands sent after it.
    QVERIFY(rig.controller().SetAsideForTesting() >= 1);
    // Far beyond the handles in flight, as after many blocking calls.
    rig.controller().SetHandleCounterForTesting(late[1] + 1000000);
    QVERIFY(begin(late[2], &contexts[2]));
    for (int i = 2; i >= 0; --i) {
        rig.network.ScriptResponse(session, late[i], OCASTATUS_OK, static_cast<unsigned char>(i));
    }
    QVERIFY(rig.waitFor([&] { return log.count() == 3; }));
    std::map<unsigned int, void *> answered(log.calls.begin(), log.calls.end());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(answered[late[i]], static_cast<void *>(&contexts[i]));
        OcaMessageParameters value(16);
        QCOMPARE(rig.controller().EndSendCommandWithResponse(late[i], value), OCASTATUS_OK);
        QCOMPARE(value.GetBuffer()[0], static_cast<unsigned char>(i));
        QCOMPARE(rig.controller().EndSendCommandWithResponse(late[i], value),
                 OCASTATUS_PROCESSING_FAILED);
    }
    QCOMPARE(rig.controller().SetAsideForTesting(), std::size_t(0));
}

// A burst of commands whose first one is answered last, as the slowest session's of a full
// read: every other one is answered and ended first, and no command leaves the window for the
// side table meanwhile; the last answer still reaches its command.
void TestOcp1Controller::answersAloneMoveNoCommandAside()
{
    Rig rig;
    const std::uint16_t session = rig.connect();
    AsyncLog log;
    constexpr int Count = 2000;
    std::vector<int> contexts(Count);
    std::vector<unsigned int> handles;
    QVERIFY(rig.beginMany(session, log, contexts, handles));
    OcaMessageParameters out(16);
    for (int i = 1; i < Count; ++i) {
        rig.network.ScriptResponse(session, handles[std::size_t(i)], OCASTATUS_OK,
                                   static_cast<unsigned char>(i));
    }
    QVERIFY(rig.waitFor([&] { return log.count() == Count - 1; }));
    for (int i = 1; i < Count; ++i) {
        QCOMPARE(rig.controller().EndSendCommandWithResponse(handles[std::size_t(i)], out),
                 OCASTATUS_OK);
        QCOMPARE(out.GetBuffer()[0], static_cast<unsigned char>(i));
    }
    QCOMPARE(rig.controller().SetAsideForTesting(), std::size_t(0));
    rig.network.ScriptResponse(session, handles[0], OCASTATUS_OK, 7);
    QVERIFY(rig.waitFor([&] { return log.count() == Count; }));
    QCOMPARE(log.calls.back().second, static_cast<void *>(&contexts[0]));
    QCOMPARE(rig.controller().EndSendCommandWithResponse(handles[0], out), OCASTATUS_OK);
    QCOMPARE(out.GetBuffer()[0], static_cast<unsigned char>(7));
}

void TestOcp1Controller::synchronousNonOkLeavesOut()
{
    Rig rig;
    rig.network.AutoRespond(20, OCASTATUS_LOCKED);
    const std::uint16_t session = rig.connect();
    OcaMessageParameters out(16);
    QCOMPARE(rig.call(session, out), OCASTATUS_LOCKED);
    QCOMPARE(out.GetParameterCount(), (unsigned char)0);
    QCOMPARE(out.GetLength(), 0U);
}

void TestOcp1Controller::sendsFailAfterDisconnect()
{
    Rig rig;
    rig.stack.stopLoop();
    const std::uint16_t session = rig.connect();
    QVERIFY(rig.controller().Disconnect(session));
    // The OCA thread has not run: the session is still in the table, yet unusable.
    QVERIFY(rig.controller().FindNetwork(session) != nullptr);
    OcaMessageParameters out(16);
    QCOMPARE(rig.call(session, out), OCASTATUS_DEVICE_ERROR);
    QVERIFY(!rig.controller().SendCommand(session, 1, OcaMethodID(3, 1), OcaMessageParameters(16)));
    AsyncRecorder recorder;
    unsigned int handle = 0;
    QVERIFY(!rig.controller().BeginSendCommandWithResponse(
        session, 1, OcaMethodID(3, 1), handle, OcaMessageParameters(16), recorder, nullptr));
    QVERIFY(rig.sink.contains("Failed to find network for sessionID " + std::to_string(session)));
    QVERIFY(rig.network.SentMessages().empty());
}

void TestOcp1Controller::disconnectWhileWaiting()
{
    Rig rig;
    const std::uint16_t session = rig.connect();
    std::atomic<int> status { -1 };
    std::atomic<int> queued { -1 };
    QElapsedTimer timer;
    timer.start();
    std::thread waiter([&] {
        OcaMessageParameters out(16);
        status = rig.call(session, out);
    });
    QVERIFY(rig.waitFor([&] { return rig.network.SentMessages().size() == 1; }));
    std::thread second([&] {
        OcaMessageParameters out(16);
        queued = rig.call(session, out);
    });
    QThread::msleep(100);
    QVERIFY(rig.controller().Disconnect(session));
    waiter.join();
    second.join();
    QCOMPARE(status.load(), int(OCASTATUS_DEVICE_ERROR));
    QCOMPARE(queued.load(), int(OCASTATUS_DEVICE_ERROR));
    QVERIFY(timer.elapsed() < 3000);
    QVERIFY(rig.waitFor([&] { return rig.network.DisconnectCalls() == 1; }));
}

void TestOcp1Controller::notificationsReachOnlyEventHandlers()
{
    Rig rig;
    CountingEventHandler handler;
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(handler));
    const std::uint16_t session = rig.connect();
    rig.network.ScriptNotification(session, 100, OcaMethodID(3, 4), 1);
    rig.network.ScriptNotification(session, 4242, OcaMethodID(3, 1), 1);
    rig.network.ScriptNotification(session, 5000, OcaMethodID(3, 2), 1);
    rig.network.ScriptNotification(session, 5000, OcaMethodID(3, 1), 77);
    QVERIFY(rig.waitFor([&] { return handler.events.load() == 1; }));
    QCOMPARE(handler.lastEmitter.load(), 77U);
    QVERIFY(rig.sink.contains("Notification to object 100, method 3.4 is dropped"));
    QVERIFY(rig.sink.contains("Notification to object 5000, method 3.2 is dropped"));
    QVERIFY(rig.sink.contains("Notification recipient 4242 not found"));
    rig.stack.stopLoop();
    OcaBlock::GetRootBlock()->RemoveObject(5000);
}

QTEST_GUILESS_MAIN(TestOcp1Controller)
#include "tst_ocp1controller.moc"
