#include "OcaCommandHandlerController.h"
#include "OcaString.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {
class LossRecorder : public OcaCommandHandler::IConnectionLostDelegate,
                     public OcaCommandHandler::IConnectionEstablishedDelegate
{
public:
    void OnConnectionLost(unsigned short sessionID) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        lost.push_back(sessionID);
    }
    void OnConnectionEstablished(unsigned short sessionID) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        established.push_back(sessionID);
    }
    std::vector<unsigned short> lostSessions() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return lost;
    }
    std::size_t establishedCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return established.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<unsigned short> lost;
    std::vector<unsigned short> established;
};

class AsyncWaiter : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int, void *) override { ++calls; }
    std::atomic<int> calls { 0 };
};

// One stack whose controller connects to its own listen port.
struct Loopback
{
    Loopback()
        : stack(sink, Ocp1TestStack::Options(), true)
    { }
    std::uint16_t connect()
    {
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), stack.listenPort(),
                                               SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                               false, OcaString(""));
        return stack.controller().Connect(9000, parameters);
    }
    template<typename Out>
    OcaStatus call(std::uint16_t session, unsigned int target, OcaMethodID const &method,
                   Out &results)
    {
        const IOcaWriter &writer = stack.network().GetWriter();
        OcaMessageParameters in(64);
        in.WriteParameters(std::tuple<null_type>(), writer);
        OcaMessageParameters out(stack.network().GetBufferSize());
        const OcaStatus status =
            stack.controller().SendCommandWithResponse(session, target, method, in, out);
        if (status == OCASTATUS_OK &&
            !out.ReadParameters(results, stack.network().GetReader(), false)) {
            return OCASTATUS_BAD_FORMAT;
        }
        return status;
    }
    // The status alone, results not read.
    OcaStatus statusOf(std::uint16_t session, unsigned int target, OcaMethodID const &method)
    {
        OcaMessageParameters in(64);
        in.WriteParameters(std::tuple<null_type>(), stack.network().GetWriter());
        OcaMessageParameters out(stack.network().GetBufferSize());
        return stack.controller().SendCommandWithResponse(session, target, method, in, out);
    }
    OcaStatus version(std::uint16_t session, unsigned int target = 1)
    {
        std::tuple<unsigned short> result { 0 };
        const OcaStatus status = call(session, target, OcaMethodID(3, 1), result);
        return status == OCASTATUS_OK && std::get<0>(result) != 1 ? OCASTATUS_BAD_FORMAT : status;
    }
    template<typename Predicate> bool waitFor(Predicate predicate, int timeoutMs = 5000)
    {
        return Ocp1WaitFor(predicate, timeoutMs);
    }

    RecordingLogSink sink;
    Ocp1TestStack stack;
};
} // namespace

class TestOcp1Loopback : public QObject
{
    Q_OBJECT

private slots:
    void commands();
    void manyThreads();
    void heldSends();
    void lockUntilSocketCloses();
};

void TestOcp1Loopback::commands()
{
    Loopback loop;
    QVERIFY(loop.stack.started());
    const std::uint16_t session = loop.connect();
    QVERIFY(session >= 2);
    QCOMPARE(loop.version(session), OCASTATUS_OK);

    std::tuple<OcaString> name;
    QCOMPARE(loop.call(session, 1, OcaMethodID(3, 4), name), OCASTATUS_OK);
    QCOMPARE(std::get<0>(name).GetText(), loop.stack.network().GetNodeName());

    std::tuple<unsigned short> ignored;
    QCOMPARE(loop.call(session, 5000, OcaMethodID(1, 1), ignored), OCASTATUS_BAD_ONO);

    AsyncWaiter waiter;
    unsigned int handle = 0;
    OcaMessageParameters in(64);
    in.WriteParameters(std::tuple<null_type>(), loop.stack.network().GetWriter());
    QVERIFY(loop.stack.controller().BeginSendCommandWithResponse(session, 1, OcaMethodID(3, 1),
                                                                 handle, in, waiter, nullptr));
    QVERIFY(loop.waitFor([&] { return waiter.calls.load() == 1; }));
    OcaMessageParameters out(6144);
    QCOMPARE(loop.stack.controller().EndSendCommandWithResponse(handle, out), OCASTATUS_OK);
    std::tuple<unsigned short> version { 0 };
    QVERIFY(out.ReadParameters(version, loop.stack.network().GetReader(), false));
    QCOMPARE(std::get<0>(version), (unsigned short)1);
    QVERIFY(loop.stack.controller().Disconnect(session));
}

void TestOcp1Loopback::manyThreads()
{
    Loopback loop;
    const std::uint16_t sessions[2] = { loop.connect(), loop.connect() };
    QVERIFY(sessions[0] != 0 && sessions[1] != 0);
    std::atomic<int> ok { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                ok += loop.version(sessions[t % 2]) == OCASTATUS_OK ? 1 : 0;
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    QCOMPARE(ok.load(), 100);
}

void TestOcp1Loopback::heldSends()
{
    // Commands sent while the thread holds its sends (holds nest) all arrive: a session's
    // queue goes out past the held bytes and at the outermost release, and a synchronous call
    // under the hold is written at once.
    struct Hold
    {
        Hold() { OcaCommandHandlerController::HoldSends(); }
        ~Hold() { OcaCommandHandlerController::ReleaseSends(); }
    };
    Loopback loop;
    const std::uint16_t sessions[2] = { loop.connect(), loop.connect() };
    QVERIFY(sessions[0] != 0 && sessions[1] != 0);
    AsyncWaiter waiter;
    OcaMessageParameters in(64);
    in.WriteParameters(std::tuple<null_type>(), loop.stack.network().GetWriter());
    // Some 16 kB on the first session, a few bytes on the second.
    const int counts[2] = { 600, 3 };
    std::vector<unsigned int> handles;
    {
        Hold outer;
        {
            Hold inner;
            for (int s = 0; s < 2; ++s) {
                for (int i = 0; i < counts[s]; ++i) {
                    unsigned int handle = 0;
                    QVERIFY(loop.stack.controller().BeginSendCommandWithResponse(
                        sessions[s], 1, OcaMethodID(3, 1), handle, in, waiter, nullptr));
                    handles.push_back(handle);
                }
            }
            QCOMPARE(loop.version(sessions[1]), OCASTATUS_OK);
        }
        QVERIFY(OcaCommandHandlerController::SendsHeld());
    }
    QVERIFY(!OcaCommandHandlerController::SendsHeld());
    QVERIFY(loop.waitFor([&] { return waiter.calls.load() == counts[0] + counts[1]; }));
    OcaMessageParameters out(loop.stack.network().GetBufferSize());
    for (unsigned int handle : handles) {
        QCOMPARE(loop.stack.controller().EndSendCommandWithResponse(handle, out), OCASTATUS_OK);
    }
}

void TestOcp1Loopback::lockUntilSocketCloses()
{
    Loopback loop;
    LossRecorder recorder;
    QVERIFY(loop.stack.controller().RegisterConnectionLostEventHandler(&recorder));
    QVERIFY(loop.stack.controller().RegisterConnectionEstablishedEventHandler(&recorder));
    const std::uint16_t a = loop.connect();
    const std::uint16_t b = loop.connect();
    QVERIFY(a != 0 && b != 0);
    // Two sessions made by Connect and their two device-side sessions.
    QVERIFY(loop.waitFor([&] { return recorder.establishedCount() == 4; }));
    std::tuple<null_type> none;
    QCOMPARE(loop.call(a, 9000, OcaMethodID(1, 3), none), OCASTATUS_OK);
    const OcaMethodID classIdentification(1, 1);
    QCOMPARE(loop.statusOf(b, 9000, classIdentification), OCASTATUS_LOCKED);
    QCOMPARE(loop.statusOf(a, 9000, classIdentification), OCASTATUS_OK);

    QVERIFY(loop.stack.controller().Disconnect(a));
    // The device side sees its session end once; the lock goes with it.
    QVERIFY(loop.waitFor([&] { return recorder.lostSessions().size() == 1; }));
    QVERIFY(
        loop.waitFor([&] { return loop.statusOf(b, 9000, classIdentification) == OCASTATUS_OK; }));
    QThread::msleep(100);
    QCOMPARE(recorder.lostSessions().size(), std::size_t(1));
    // Session b, made by Connect, is still usable.
    QCOMPARE(loop.version(b), OCASTATUS_OK);
    QVERIFY(loop.stack.controller().UnregisterConnectionLostEventHandler(&recorder));
    QVERIFY(loop.stack.controller().UnregisterConnectionEstablishedEventHandler(&recorder));
}

QTEST_GUILESS_MAIN(TestOcp1Loopback)
#include "tst_ocp1loopback.moc"
