// What a pass of the OCA loop costs with many idle sessions: the registrations of the
// sessions' sockets are counted at the system call, which this suite's own epoll_ctl takes
// before handing it to the kernel.
#include "DescriptorTable.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"
#include "Ocp1Pass.h"
#include "Ocp1PduBuilder.h"
#include "Ocp1RawPeer.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <set>
#include <vector>

#include <sys/epoll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<long> g_epollControls { 0 };
} // namespace

extern "C" int epoll_ctl(int epoll, int operation, int descriptor, epoll_event *event)
{
    g_epollControls.fetch_add(1);
    return static_cast<int>(syscall(SYS_epoll_ctl, epoll, operation, descriptor, event));
}

namespace {

// Passes until the condition holds, at most 200.
template<typename Condition> bool passUntil(Ocp1Network &network, Condition condition)
{
    for (int i = 0; i < 200; ++i) {
        if (condition()) {
            return true;
        }
        Ocp1Pass(network, 20);
    }
    return condition();
}

bool connectPeers(Ocp1Network &network, std::vector<std::unique_ptr<Ocp1RawPeer>> &peers,
                  int count)
{
    const std::size_t wanted = network.GetSessions().size() + static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        peers.emplace_back(new Ocp1RawPeer);
        if (!peers.back()->connectTcp("127.0.0.1", network.GetInsecurePort())) {
            return false;
        }
        if (i % Ocp1Network::SOCKETBACKLOG == 0) {
            Ocp1Pass(network, 0);
        }
    }
    return passUntil(network, [&] { return network.GetSessions().size() == wanted; });
}

// Sessions of the peers made, then passes until the loop has settled.
bool connectIdle(Ocp1Network &network, std::vector<std::unique_ptr<Ocp1RawPeer>> &peers, int count)
{
    if (!connectPeers(network, peers, count)) {
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        Ocp1Pass(network, 10);
    }
    return true;
}

Ocp1TestStack::Options manualLoop()
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    return options;
}

std::set<unsigned short> collect(std::set<unsigned short> seen,
                                 const std::vector<unsigned short> &sessions)
{
    seen.insert(sessions.begin(), sessions.end());
    return seen;
}
} // namespace

class TestOcp1IdleSessions : public QObject
{
    Q_OBJECT

private slots:
    void idlePassRegistersNothing_data();
    void idlePassRegistersNothing();
    void sessionsComingAndGoingAreServed();
    void idleControllerSessionKeepsItsHeartbeat();
};

void TestOcp1IdleSessions::idlePassRegistersNothing_data()
{
    QTest::addColumn<int>("sessions");
    QTest::newRow("20 sessions") << 20;
    QTest::newRow("600 sessions") << 600;
}

void TestOcp1IdleSessions::idlePassRegistersNothing()
{
    QFETCH(int, sessions);
    // Both ends of every connection live in this process.
    const DescriptorTable table;
    rlimit limit {};
    if (!table.ok() || getrlimit(RLIMIT_NOFILE, &limit) != 0 ||
        limit.rlim_cur < 2 * rlim_t(sessions) + 200) {
        QSKIP("Not enough descriptors for the sessions");
    }
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
    QVERIFY(connectIdle(network, peers, sessions));
    // Idle passes of 10 ms each: every registration the loop checks or makes again in that
    // time is counted. The loop's own few sockets may be checked every tenth of a second; no
    // session's socket is.
    const int passes = 40;
    QElapsedTimer timer;
    timer.start();
    g_epollControls = 0;
    for (int i = 0; i < passes; ++i) {
        Ocp1Pass(network, 10);
    }
    const long controls = g_epollControls.load();
    const long bound = 10 * (timer.elapsed() / 100 + 1);
    QVERIFY2(controls <= bound,
             qPrintable(QStringLiteral("%1 epoll_ctl calls in %2 idle passes (%3 ms) with %4 "
                                       "sessions")
                            .arg(controls)
                            .arg(passes)
                            .arg(timer.elapsed())
                            .arg(sessions)));
    QCOMPARE(static_cast<int>(network.GetSessions().size()), sessions);
}

void TestOcp1IdleSessions::sessionsComingAndGoingAreServed()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
    QVERIFY(connectIdle(network, peers, 30));
    const std::vector<unsigned short> before = network.GetSessions();
    std::vector<unsigned short> ignored;
    network.GetNewConnections(ignored);

    // Ten go, ten come, and every one left and every new one is read.
    for (int i = 0; i < 10; ++i) {
        peers[static_cast<std::size_t>(i)]->close();
    }
    std::set<unsigned short> lost;
    QVERIFY(passUntil(network, [&] {
        std::vector<unsigned short> sessions;
        network.GetConnectionsLost(sessions);
        lost = collect(lost, sessions);
        return lost.size() == 10;
    }));
    QVERIFY(connectPeers(network, peers, 10));
    for (std::size_t i = 10; i < peers.size(); ++i) {
        QVERIFY(peers[i]->send(Ocp1Pdu::keepAlive(5)));
    }
    std::set<unsigned short> alive;
    QVERIFY(passUntil(network, [&] {
        std::vector<unsigned short> sessions;
        network.GetSessionsWithKeepAliveReceived(sessions);
        alive = collect(alive, sessions);
        return alive.size() == 30;
    }));
    QCOMPARE(static_cast<int>(network.GetSessions().size()), 30);
    for (unsigned short session : lost) {
        QVERIFY(std::find(before.begin(), before.end(), session) != before.end());
    }
}

void TestOcp1IdleSessions::idleControllerSessionKeepsItsHeartbeat()
{
    // A session that nothing else wakes is served when its keep-alive is due, with idle
    // sessions of other peers beside it.
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
    QVERIFY(connectIdle(network, peers, 20));
    Ocp1RawPeer device;
    const std::uint16_t port = device.listenTcp();
    std::uint16_t session = 0;
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString("dev"), false, OcaString(""));
    QCOMPARE(network.Connect(1, parameters, session), OCASTATUS_OK);
    QVERIFY(device.accept());
    const QByteArray keepAlive = Ocp1Pdu::keepAlive(1);
    QCOMPARE(device.receiveExactly(keepAlive.size()), keepAlive);
    // Heartbeats of 1 s: two more within seconds of passes, and the session stays.
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && received.size() < 2 * keepAlive.size()) {
        Ocp1Pass(network, 20);
        received += device.receive(1);
    }
    QCOMPARE(received, keepAlive + keepAlive);
    const std::vector<unsigned short> sessions = network.GetSessions();
    QVERIFY(std::find(sessions.begin(), sessions.end(), session) != sessions.end());
}

QTEST_GUILESS_MAIN(TestOcp1IdleSessions)
#include "tst_ocp1idlesessions.moc"
