// The network's mutex handed over: while the OCA thread serves a long pass over many sessions,
// a command staged from another thread takes the mutex between two sessions of the pass, not
// after it (or after many of them).

#include "LinuxOcp1Socket.h"
#include "Ocp1Network.h"
#include "Ocp1Pass.h"
#include "Ocp1PduBuilder.h"
#include "Ocp1RawPeer.h"
#include "Ocp1RecordingServices.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "TsanQtSuppressions.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {
constexpr int kSessions = 24;
// What one session's receive takes in the slow pass: the pass holds the network for
// kSessions of them.
constexpr std::chrono::milliseconds kServe { 10 };

// The longest the slow pass waits at its first receive for the staging call to begin.
constexpr int kMostGateMs = 10000;

// Set on the thread that runs the passes.
thread_local bool t_passThread = false;
std::atomic<bool> g_slow { false };
// The slow pass has reached its first receive.
std::atomic<bool> g_passBegun { false };
// The test thread is about to stage its command.
std::atomic<bool> g_staging { false };
std::atomic<int> g_slowReceives { 0 };

// A socket whose receives on the pass thread take kServe each while the test asks for it. The
// pass waits (bounded) at its first receive until the staging call begins, so that a test
// thread that a loaded machine gives no processor for a while still finds the pass under way.
class SlowSocket : public LinuxOcp1Socket
{
public:
    int Receive(void *buffer, int size) override
    {
        if (t_passThread && g_slow.load()) {
            g_passBegun.store(true);
            for (int ms = 0; ms < kMostGateMs && !g_staging.load(); ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            g_slowReceives.fetch_add(1);
            std::this_thread::sleep_for(kServe);
        }
        return LinuxOcp1Socket::Receive(buffer, size);
    }
};

class SlowFactory : public Ocp1RecordingFactory
{
public:
    IOcp1Socket *CreateSocket() const override { return new SlowSocket; }
};
} // namespace

class TestOcp1HandOver : public QObject
{
    Q_OBJECT

private slots:
    void stagingTakesTheMutexWithinAPass();
};

void TestOcp1HandOver::stagingTakesTheMutexWithinAPass()
{
    SlowFactory factory;
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.factory = &factory;
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, options, true);
    QVERIFY(stack.started());
    Ocp1Network &network = stack.network();
    std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
    for (int i = 0; i < kSessions; ++i) {
        peers.emplace_back(new Ocp1RawPeer);
        QVERIFY(peers.back()->connectTcp("127.0.0.1", network.GetInsecurePort()));
        Ocp1Pass(network, 0);
    }
    QVERIFY(Ocp1WaitFor([&] {
        Ocp1Pass(network, 0);
        return network.GetSessions().size() == std::size_t(kSessions);
    }));
    const std::uint16_t session = network.GetSessions().front();
    // Every session has something to read: the next pass serves them all, slowly.
    for (const auto &peer : peers) {
        QVERIFY(peer->send(Ocp1Pdu::keepAlive(5)));
    }
    std::set<unsigned short> alive;
    std::atomic<bool> stop { false };
    g_slowReceives = 0;
    g_passBegun = false;
    g_staging = false;
    g_slow = true;
    std::thread loop([&] {
        t_passThread = true;
        while (!stop.load()) {
            Ocp1Pass(network, 5);
            std::vector<unsigned short> sessions;
            network.GetSessionsWithKeepAliveReceived(sessions);
            alive.insert(sessions.begin(), sessions.end());
        }
    });
    const bool passBegun = Ocp1WaitFor([] { return g_passBegun.load(); }, 10000);

    OcaMessageGeneral *command = network.RetrieveMessage(OcaHeader::OCA_MSG_CMD_RRQ);
    QElapsedTimer waited;
    waited.start();
    g_staging = true;
    const bool staged = command != nullptr && network.StageCommand(session, *command);
    const int servedBefore = g_slowReceives.load();
    const qint64 waitedMs = waited.elapsed();
    network.FlushSession(session);
    network.ReturnMessage(command);
    // Every session of the interrupted pass is still served.
    const bool allServed = Ocp1WaitFor([&] { return g_slowReceives.load() >= kSessions; }, 10000);
    g_slow = false;
    stop = true;
    loop.join();
    std::vector<unsigned short> sessions;
    network.GetSessionsWithKeepAliveReceived(sessions);
    alive.insert(sessions.begin(), sessions.end());

    QVERIFY(passBegun);
    QVERIFY(staged);
    // The pass of kSessions receives was under way when the staging call took the mutex:
    // it did not wait for the pass to end.
    QVERIFY2(servedBefore < kSessions,
             qPrintable(QStringLiteral("the staging call returned after %1 ms, when %2 of the "
                                       "pass's %3 sessions had been served")
                            .arg(waitedMs)
                            .arg(servedBefore)
                            .arg(kSessions)));
    QVERIFY(allServed);
    QCOMPARE(int(alive.size()), kSessions);
}

QTEST_GUILESS_MAIN(TestOcp1HandOver)
#include "tst_ocp1handover.moc"
