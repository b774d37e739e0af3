#include "DescriptorTable.h"
#include "LinuxOcp1Network.h"
#include "LinuxOcp1Socket.h"
#include "Ocp1HostFixture.h"
#include "Ocp1HostInterface.h"
#include "Ocp1NetworkHelper.h"
#include "Ocp1RawPeer.h"
#include "Ocp1RecordingServices.h"
#include "StdoutCapture.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace {
std::atomic<int> g_socketsAlive { 0 };

// A Linux socket that counts its instances.
class CountedSocket : public LinuxOcp1Socket
{
public:
    CountedSocket() { ++g_socketsAlive; }
    ~CountedSocket() override { --g_socketsAlive; }
};

// The recording factory with counted sockets; CreateSocket fails after failAfter sockets.
class CountingFactory : public Ocp1RecordingFactory
{
public:
    explicit CountingFactory(int failAfter = -1)
        : m_failAfter(failAfter)
    { }
    IOcp1Socket *CreateSocket() const override
    {
        if (m_failAfter >= 0 && m_made >= m_failAfter) {
            return nullptr;
        }
        ++m_made;
        return new CountedSocket();
    }
    mutable int m_made = 0;

private:
    int m_failAfter;
};

// A socket of another kind, for the accept hand-over.
class ForeignSocket : public LinuxOcp1Socket
{
};

class OtherTarget : public IOcp1Socket
{
public:
    std::int32_t GetDescriptor() const override { return -1; }
    bool ReceiveDataPending() const override { return false; }
    bool Open() override { return false; }
    bool Bind(std::uint16_t) override { return false; }
    bool Listen(std::uint8_t) override { return false; }
    std::uint16_t GetPort() const override { return 0; }
    bool Accept(IOcp1Socket &) override { return false; }
    bool AcceptSecure(IOcp1Socket &) override { return false; }
    bool Reject() override { return false; }
    bool Connect(const std::string &, std::uint16_t) override { return false; }
    bool ConnectSecure(const std::string &, std::uint16_t, const std::string &) override
    {
        return false;
    }
    int Send(const void *, int) override { return -1; }
    int SendTo(const void *, int, const std::string &, std::uint16_t) override { return -1; }
    int Receive(void *, int) override { return -1; }
    int ReceiveFrom(void *, int, std::string &, std::uint16_t &) override { return -1; }
    bool JoinMulticastGroup(const std::string &) override { return false; }
    bool LeaveMulticastGroup(const std::string &) override { return false; }
    const std::string &GetRemoteAddress() const override { return m_empty; }
    std::uint16_t GetRemotePort() const override { return 0; }
    bool Shutdown() override { return false; }
    bool Close() override { return false; }
    bool SetNetworkProtocolType(SocketNetworkProtocolType) override { return true; }
    bool SetTransportProtocolType(SocketTransportProtocolType) override { return true; }

private:
    std::string m_empty;
};

class Handler : public Ocp1NetworkHelper::INetworkChangedEventHandler
{
public:
    void OnInterfaceStatusChanged(std::uint32_t, IPParametersType, std::string, std::uint8_t,
                                  std::string, std::string, std::string, std::uint64_t,
                                  bool) override
    { }
};

int intOption(int fd, int level, int option)
{
    int value = -1;
    socklen_t size = sizeof(value);
    getsockopt(fd, level, option, &value, &size);
    return value;
}

std::uint32_t indexOf(const char *name)
{
    return if_nametoindex(name);
}
} // namespace

class TestOcp1Sockets : public QObject
{
    Q_OBJECT

private slots:
    // First: the later functions' sockets grow the process's descriptor table.
    void listenReservesDescriptorTable();
    void pools_data();
    void pools();
    void retrieveOutsideInitialized();
    void failingFactoryShrinksPool();
    void networkHelperKeepsOneHandler();

    void options_data();
    void options();
    void openTwiceAndCloseTwice();
    void bindAnyPort();
    void protocolTypesOnlyWhileClosed();
    void connectEmptyHostReachesLocalListener();
    void unresolvableNameFails();
    void connectTimesOut();
    void receiveAfterPeerClosed();
    void sendToGonePeer_data();
    void sendToGonePeer();
    void receiveFromGivesSender();
    void multicastGroups();
    void acceptIntoForeignTargetCloses();
    void rejectClosesPeer();

    void interfaces();
};

void TestOcp1Sockets::pools_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("madeAtInitialize");
    QTest::addColumn<bool>("thirdIsNull");
    QTest::newRow("unbounded") << 0 << 0 << false;
    QTest::newRow("two") << 2 << 2 << true;
}

void TestOcp1Sockets::pools()
{
    QFETCH(int, count);
    QFETCH(int, madeAtInitialize);
    QFETCH(bool, thirdIsNull);
    CountingFactory factory;
    {
        Ocp1HostFixture fixture(&factory, static_cast<std::uint16_t>(count));
        QVERIFY(fixture.initialized());
        QCOMPARE(factory.m_made, madeAtInitialize);
        Ocp1HostInterface *host = Ocp1HostInterface::GetInstance();
        QVERIFY(host->GetNetworkObject() != nullptr);
        IOcp1Socket *first =
            host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolUDP);
        IOcp1Socket *second =
            host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolTCP);
        QVERIFY(first != nullptr && second != nullptr);
        StdoutCapture capture;
        IOcp1Socket *third =
            host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolTCP);
        QCOMPARE(third == nullptr, thirdIsNull);
        // The types given at retrieval are the socket's.
        QVERIFY(first->Open());
        QCOMPARE(intOption(first->GetDescriptor(), SOL_SOCKET, SO_TYPE), SOCK_DGRAM);
        QVERIFY(first->Close());
        host->ReleaseSocket(first);
        host->ReleaseSocket(second);
        host->ReleaseSocket(third);
        // An unbounded pool destroys what comes back; a bounded one keeps it.
        QCOMPARE(g_socketsAlive.load(), count);
        // A registration goes back to the pool withdrawn.
        Ocp1RegistrationLog::instance().clear();
        IOcp1Service *service = host->RetrieveRegistrationService();
        QVERIFY(service != nullptr);
        QCOMPARE(service->Register(0, "n", "_oca._tcp", 1, {}, "local", nullptr),
                 ZeroConfStatusSuccess);
        host->ReleaseRegistrationService(service);
        QVERIFY(Ocp1RegistrationLog::instance().active().empty());
        QCOMPARE(Ocp1RegistrationLog::instance().all().size(), std::size_t(1));
        IOcp1ServiceBrowser *browser = host->RetrieveServiceBrowser();
        QVERIFY(browser != nullptr);
        host->ReleaseServiceBrowser(browser);
    }
    QCOMPARE(g_socketsAlive.load(), 0);
}

void TestOcp1Sockets::retrieveOutsideInitialized()
{
    Ocp1HostInterface *host = Ocp1HostInterface::GetInstance();
    QVERIFY(host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolTCP) == nullptr);
    QVERIFY(host->GetNetworkObject() == nullptr);
    {
        Ocp1HostFixture fixture;
        QVERIFY(fixture.initialized());
        host->Terminate();
        QVERIFY(host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolTCP) ==
                nullptr);
        QVERIFY(host->GetNetworkObject() == nullptr);
        host->ReleaseSocket(nullptr);
    }
}

void TestOcp1Sockets::failingFactoryShrinksPool()
{
    CountingFactory factory(1);
    Ocp1HostFixture fixture(&factory, 3);
    QCOMPARE(factory.m_made, 1);
    Ocp1HostInterface *host = Ocp1HostInterface::GetInstance();
    IOcp1Socket *only = host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolTCP);
    QVERIFY(only != nullptr);
    StdoutCapture capture;
    QVERIFY(host->RetrieveSocket(SocketNetworkProtocolIPv4, SocketTransportProtocolTCP) == nullptr);
    host->ReleaseSocket(only);
}

void TestOcp1Sockets::networkHelperKeepsOneHandler()
{
    Handler first;
    Handler second;
    QVERIFY(Ocp1NetworkHelper::Initialize());
    QVERIFY(Ocp1NetworkHelper::RegisterEventHandler(first));
    QVERIFY(!Ocp1NetworkHelper::RegisterEventHandler(second));
    Ocp1NetworkHelper::UnregisterEventHandler(second);
    QCOMPARE(Ocp1NetworkHelper::GetEventHandler(), &first);
    Ocp1NetworkHelper::UnregisterEventHandler(first);
    QVERIFY(Ocp1NetworkHelper::GetEventHandler() == nullptr);
    Ocp1NetworkHelper::Shutdown();
}

void TestOcp1Sockets::options_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("option");
    QTest::newRow("tcp reuse") << 6 << SOL_SOCKET << SO_REUSEADDR;
    QTest::newRow("tcp nodelay") << 6 << int(IPPROTO_TCP) << TCP_NODELAY;
    QTest::newRow("udp reuse") << 17 << SOL_SOCKET << SO_REUSEADDR;
    QTest::newRow("udp ttl") << 17 << int(IPPROTO_IP) << IP_MULTICAST_TTL;
}

void TestOcp1Sockets::options()
{
    QFETCH(int, transport);
    QFETCH(int, level);
    QFETCH(int, option);
    HostInterfaceFixture host;
    LinuxOcp1Socket socket;
    QVERIFY(socket.SetTransportProtocolType(static_cast<SocketTransportProtocolType>(transport)));
    QVERIFY(socket.Open());
    const int expected = option == IP_MULTICAST_TTL ? 32 : 1;
    QCOMPARE(intOption(socket.GetDescriptor(), level, option), expected);
    QVERIFY((fcntl(socket.GetDescriptor(), F_GETFD) & FD_CLOEXEC) != 0);
    QCOMPARE(LinuxOcp1Socket::DefaultConnectTimeoutMs, 21000);
}

void TestOcp1Sockets::openTwiceAndCloseTwice()
{
    HostInterfaceFixture host;
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    const int descriptor = socket.GetDescriptor();
    QVERIFY(!socket.Open());
    QVERIFY(host.sink().contains("Socket is already open"));
    QCOMPARE(socket.GetDescriptor(), descriptor);
    QVERIFY(socket.Close());
    QVERIFY(!socket.Close());
    QVERIFY(host.sink().contains("Trying to have an invalid socket close"));
    QCOMPARE(socket.GetDescriptor(), -1);
}

void TestOcp1Sockets::bindAnyPort()
{
    HostInterfaceFixture host;
    LinuxOcp1Socket socket;
    QCOMPARE(socket.GetPort(), std::uint16_t(0));
    QVERIFY(!socket.Bind(0));
    QVERIFY(host.sink().contains("Trying to bind an invalid socket"));
    QVERIFY(socket.Open());
    QVERIFY(socket.Bind(0));
    QVERIFY(socket.Listen(10));
    QVERIFY(socket.GetPort() != 0);
    Ocp1RawPeer peer;
    QVERIFY(peer.connectTcp("127.0.0.1", socket.GetPort()));
}

void TestOcp1Sockets::protocolTypesOnlyWhileClosed()
{
    HostInterfaceFixture host;
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    QVERIFY(!socket.SetTransportProtocolType(SocketTransportProtocolUDP));
    QVERIFY(host.sink().contains("Trying to set the transport protocol type on an open socket"));
    QVERIFY(!socket.SetNetworkProtocolType(SocketNetworkProtocolIPv6));
    QVERIFY(host.sink().contains("Trying to set the network protocol type on an open socket"));
    QVERIFY(socket.Close());
    QVERIFY(socket.SetTransportProtocolType(SocketTransportProtocolUDP));
    QVERIFY(socket.Open());
    QCOMPARE(intOption(socket.GetDescriptor(), SOL_SOCKET, SO_TYPE), SOCK_DGRAM);
}

void TestOcp1Sockets::connectEmptyHostReachesLocalListener()
{
    HostInterfaceFixture host;
    Ocp1RawPeer listener;
    const std::uint16_t port = listener.listenTcp("0.0.0.0");
    QVERIFY(port != 0);
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    QVERIFY(socket.Connect("", port));
    QVERIFY(listener.accept());
    QCOMPARE(socket.GetRemoteAddress(), std::string());
    QCOMPARE(socket.GetRemotePort(), port);
    QVERIFY(socket.Close());
    QCOMPARE(socket.GetRemotePort(), std::uint16_t(0));
}

void TestOcp1Sockets::unresolvableNameFails()
{
    if (!Ocp1InTestNamespace()) {
        QSKIP("Name resolution may query a name server outside the test network namespace");
    }
    HostInterfaceFixture host;
    Ocp1RawPeer listener;
    const std::uint16_t port = listener.listenTcp("0.0.0.0");
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    QVERIFY(!socket.Connect("no-such-host.invalid", port));
    QVERIFY(host.sink().contains("getaddrinfo failed, errorcode="));
    QVERIFY(!listener.accept(300));

    LinuxOcp1Socket udp;
    QVERIFY(udp.SetTransportProtocolType(SocketTransportProtocolUDP));
    QVERIFY(udp.Open());
    Ocp1RawPeer receiver;
    const std::uint16_t udpPort = receiver.bindUdp("0.0.0.0");
    QCOMPARE(udp.SendTo("x", 1, "no-such-host.invalid", udpPort), -1);
    QVERIFY(receiver.receive(200).isEmpty());
}

void TestOcp1Sockets::connectTimesOut()
{
    if (!Ocp1InTestNamespace()) {
        QSKIP("Needs the never-answering neighbour of the test network namespace");
    }
    HostInterfaceFixture host;
    LinuxOcp1Socket::SetConnectTimeoutForTesting(500);
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    const auto start = std::chrono::steady_clock::now();
    const bool connected = socket.Connect("192.0.2.30", 4711);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    LinuxOcp1Socket::SetConnectTimeoutForTesting(LinuxOcp1Socket::DefaultConnectTimeoutMs);
    QVERIFY(!connected);
    QVERIFY2(elapsed >= 450 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QVERIFY(host.sink().contains(
        "Socket error on connect (hostOrIp 192.0.2.30, port 4711), errorcode=" +
        std::to_string(ETIMEDOUT)));
    // Back to blocking after the attempt.
    QCOMPARE(fcntl(socket.GetDescriptor(), F_GETFL) & O_NONBLOCK, 0);
}

void TestOcp1Sockets::receiveAfterPeerClosed()
{
    HostInterfaceFixture host;
    Ocp1RawPeer listener;
    const std::uint16_t port = listener.listenTcp();
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    QVERIFY(socket.Connect("127.0.0.1", port));
    QVERIFY(listener.accept());
    QVERIFY(listener.send("abc"));
    listener.close();
    char buffer[16];
    QCOMPARE(socket.Receive(buffer, sizeof(buffer)), 3);
    const auto before = host.sink().entries().size();
    QCOMPARE(socket.Receive(buffer, sizeof(buffer)), 0);
    QCOMPARE(host.sink().entries().size(), before);
}

void TestOcp1Sockets::sendToGonePeer_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("line");
    QTest::newRow("closed") << false << "Connection closed by the peer, errorcode=32";
    QTest::newRow("reset") << true << "Connection reset by the peer, errorcode=104";
}

// Sends to a peer that has gone fail. A peer that closed or reset its end is no fault of this
// device: a send that meets it logs it at Info, as a receive does, and nothing at Error.
void TestOcp1Sockets::sendToGonePeer()
{
    QFETCH(bool, reset);
    QFETCH(QString, line);
    HostInterfaceFixture host;
    // SIGPIPE stays at its default action: a send that raised it would end the test.
    QVERIFY(std::signal(SIGPIPE, SIG_DFL) != SIG_ERR);
    Ocp1RawPeer listener;
    const std::uint16_t port = listener.listenTcp();
    LinuxOcp1Socket socket;
    QVERIFY(socket.Open());
    QVERIFY(socket.Connect("127.0.0.1", port));
    QVERIFY(listener.accept());
    if (reset) {
        // No lingering: the close sends a reset.
        const linger noLinger { 1, 0 };
        QCOMPARE(setsockopt(listener.descriptor(), SOL_SOCKET, SO_LINGER, &noLinger,
                            sizeof(noLinger)),
                 0);
    }
    listener.close();
    const QByteArray data(1024, 'x');
    int result = 0;
    for (int i = 0; i < 50 && result != -1; ++i) {
        result = socket.Send(data.constData(), data.size());
        QTest::qWait(10);
    }
    QCOMPARE(result, -1);
    const auto entries = host.sink().entries();
    std::string lines;
    for (const auto &entry : entries) {
        lines += std::to_string(entry.level) + " " + entry.line + "\n";
    }
    const std::string expected = line.toStdString();
    const auto atInfo = std::find_if(entries.begin(), entries.end(), [&expected](const auto &entry) {
        return entry.level == IOcfLog::LevelInfo && entry.line.find(expected) != std::string::npos;
    });
    QVERIFY2(atInfo != entries.end(), lines.c_str());
    QVERIFY2(std::none_of(entries.begin(), entries.end(),
                          [](const auto &entry) { return entry.level == IOcfLog::LevelError; }),
             lines.c_str());
}

void TestOcp1Sockets::receiveFromGivesSender()
{
    if (!Ocp1InTestNamespace()) {
        QSKIP("Needs the sender address 192.0.2.20 of the test network namespace");
    }
    HostInterfaceFixture host;
    LinuxOcp1Socket socket;
    QVERIFY(socket.SetTransportProtocolType(SocketTransportProtocolUDP));
    QVERIFY(socket.Open());
    QVERIFY(socket.Bind(0));
    Ocp1RawPeer sender;
    QCOMPARE(sender.bindUdp("192.0.2.20", 50000), std::uint16_t(50000));
    QVERIFY(sender.sendTo("ping", "192.0.2.1", socket.GetPort()));
    char buffer[16];
    std::string address = "stale";
    std::uint16_t port = 1;
    QCOMPARE(socket.ReceiveFrom(buffer, sizeof(buffer), address, port), 4);
    QCOMPARE(address, std::string("192.0.2.20"));
    QCOMPARE(port, std::uint16_t(50000));
}

void TestOcp1Sockets::multicastGroups()
{
    HostInterfaceFixture host;
    LinuxOcp1Socket socket;
    QVERIFY(!socket.JoinMulticastGroup("239.1.2.3"));
    QVERIFY(
        host.sink().contains("Trying to have an invalid socket perform a multicast group action"));
    QVERIFY(socket.SetTransportProtocolType(SocketTransportProtocolUDP));
    QVERIFY(socket.Open());
    QVERIFY(!socket.JoinMulticastGroup("239.1.2"));
    QVERIFY(host.sink().contains("Error parsing multicast IP address, errorcode=0"));
    if (!Ocp1InTestNamespace()) {
        return;
    }
    QVERIFY(socket.Bind(0));
    QVERIFY(socket.JoinMulticastGroup("239.1.2.3"));
    QVERIFY(socket.LeaveMulticastGroup("239.1.2.3"));
    QVERIFY(!socket.LeaveMulticastGroup("239.1.2.3"));
    QVERIFY(host.sink().contains("Socket error when performing multicast group action (join=0)"));
}

void TestOcp1Sockets::acceptIntoForeignTargetCloses()
{
    HostInterfaceFixture host;
    LinuxOcp1Socket listener;
    QVERIFY(listener.Open() && listener.Bind(0) && listener.Listen(4));
    Ocp1RawPeer peer;
    QVERIFY(peer.connectTcp("127.0.0.1", listener.GetPort()));
    OtherTarget target;
    QVERIFY(!listener.Accept(target));
    QVERIFY(host.sink().contains("Passed socket is not a LinuxOcp1Socket"));
    QVERIFY(peer.waitClosed());

    Ocp1RawPeer second;
    QVERIFY(second.connectTcp("127.0.0.1", listener.GetPort()));
    ForeignSocket accepted;
    QVERIFY(listener.Accept(accepted));
    QCOMPARE(accepted.GetRemoteAddress(), std::string("127.0.0.1"));
    QVERIFY(accepted.GetRemotePort() != 0);
    QCOMPARE(intOption(accepted.GetDescriptor(), IPPROTO_TCP, TCP_NODELAY), 1);
}

void TestOcp1Sockets::rejectClosesPeer()
{
    HostInterfaceFixture host;
    LinuxOcp1Socket listener;
    QVERIFY(listener.Open() && listener.Bind(0) && listener.Listen(4));
    Ocp1RawPeer peer;
    QVERIFY(peer.connectTcp("127.0.0.1", listener.GetPort()));
    QVERIFY(listener.Reject());
    QVERIFY(peer.waitClosed());
}

// Sessions accepted in a burst never wait for the table to grow (each growth in a process with
// threads waits for an RCU grace period while the listen queue overflows).
void TestOcp1Sockets::listenReservesDescriptorTable()
{
    HostInterfaceFixture host;
    const DescriptorTable table;
    QVERIFY(table.ok());
    if (table.grownAlready()) {
        QSKIP("the descriptor table cannot be read or is grown already");
    }
    const int openBefore = QDir(QStringLiteral("/proc/self/fd")).count();
    LinuxOcp1Socket listener;
    QVERIFY(listener.Open() && listener.Bind(0) && listener.Listen(10));
    QVERIFY(DescriptorTable::size() >= table.wanted());
    // The reservation leaves no descriptor open.
    QCOMPARE(QDir(QStringLiteral("/proc/self/fd")).count(), openBefore + 1);
    listener.Close();
}

void TestOcp1Sockets::interfaces()
{
    HostInterfaceFixture host;
    LinuxOcp1Network network;
    std::uint32_t statisticsA = 0;
    std::uint32_t statisticsB = 0;
    QVERIFY(!network.GetNetworkStatistics(1, statisticsA, statisticsB));
    QVERIFY(!network.ClearNetworkStatistics(1));
    if (!Ocp1InTestNamespace()) {
        QSKIP("Needs the veth pair of the test network namespace");
    }
    std::uint32_t indexes[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };
    QCOMPARE(network.GetAvailableInterfaceIndexes(indexes, 0), 2U);
    QCOMPARE(indexes[0], 0xFFFFFFFFU);
    QCOMPARE(network.GetAvailableInterfaceIndexes(indexes, 4), 2U);
    QVERIFY(indexes[0] == indexOf("tesk0") || indexes[1] == indexOf("tesk0"));

    std::uint8_t mac[6] = {};
    const auto before = host.sink().entries().size();
    QVERIFY(!network.GetMACAddress(indexOf("tesk0"), mac, 5));
    QCOMPARE(host.sink().entries().size(), before);
    {
        StdoutCapture capture;
        QVERIFY(network.GetMACAddress(indexOf("tesk0"), mac, 6));
    }
    const std::uint8_t expected[6] = { 0x02, 0, 0, 0, 0, 0x01 };
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(mac), 6),
             QByteArray(reinterpret_cast<const char *>(expected), 6));

    IPParametersType type = IPParametersUnknown;
    std::string address = "unset";
    std::uint8_t mask = 7;
    std::string gateway = "g", dns = "d", domain = "dom";
    std::uint64_t speed = 0;
    bool linkUp = false;
    QVERIFY(network.GetNetworkConfiguration(indexOf("tesk0"), type, address, mask, gateway, dns,
                                            domain, speed, linkUp));
    QCOMPARE(type, IPParametersDhcp);
    QCOMPARE(speed, std::uint64_t(100000000));
    QCOMPARE(address, std::string("192.0.2.1"));
    QVERIFY(linkUp);
    QCOMPARE(mask, std::uint8_t(7));
    QCOMPARE(domain, std::string("dom"));
}

QTEST_GUILESS_MAIN(TestOcp1Sockets)
#include "tst_ocp1sockets.moc"
