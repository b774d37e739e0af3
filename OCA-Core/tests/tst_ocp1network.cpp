#include "IOcp1Socket.h"
#include "LinuxOcp1Socket.h"
#include "OcaCommandHandlerController.h"
#include "OcaMessageCommand.h"
#include "OcaBlob.h"
#include "OcaBlobFixedLen.h"
#include "OcaMessageNotification.h"
#include "OcaSecurityManager.h"
#include "OcfSelectableSet.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1GetOcaVersionPdu.h"
#include "Ocp1HostFixture.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1Network.h"
#include "Ocp1PduBuilder.h"
#include "Ocp1RawPeer.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "SilentNameServer.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>

#include <sys/resource.h>
#include <sys/socket.h>

namespace {
using Options = Ocp1TestStack::Options;

Options manualLoop(bool start = true)
{
    Options options;
    options.runLoop = false;
    options.startNetwork = start;
    return options;
}

// A stack whose network the test makes itself.
Options ownNetwork()
{
    Options options = manualLoop(false);
    options.createNetwork = false;
    return options;
}

// One select step of the network alone, without the command handler.
void pass(Ocp1Network &network, int timeoutMs = 200)
{
    OcfSelectableSet readSet;
    OcfSelectableSet writeSet;
    OcfSelectableSet exceptionSet;
    network.AddSelectables(readSet, writeSet, exceptionSet);
    OcfSelectableSet::Select(readSet.GetCount() > 0 ? &readSet : nullptr, nullptr, nullptr,
                             timeoutMs);
    network.HandleSelectables(readSet, writeSet, exceptionSet);
}

std::vector<OcaMessageSessionID> takePending(Ocp1Network &network)
{
    std::vector<OcaMessageSessionID> result;
    for (;;) {
        OcaMessageSessionID pending;
        network.GetFirstPendingMessage(pending);
        if (pending.message == nullptr) {
            return result;
        }
        result.push_back(pending);
    }
}

void giveBack(Ocp1Network &network, std::vector<OcaMessageSessionID> &pending)
{
    for (OcaMessageSessionID &entry : pending) {
        network.ReturnMessage(entry.message);
    }
    pending.clear();
}

// Connects the raw peer to the network's listen port; the one new session, or 0.
std::uint16_t acceptPeer(Ocp1Network &network, Ocp1RawPeer &peer)
{
    if (!peer.connectTcp("127.0.0.1", network.GetInsecurePort())) {
        return 0;
    }
    pass(network);
    std::vector<unsigned short> sessions;
    network.GetNewConnections(sessions);
    return sessions.size() == 1 ? sessions.front() : 0;
}

std::vector<unsigned short> lost(Ocp1Network &network)
{
    std::vector<unsigned short> sessions;
    network.GetConnectionsLost(sessions);
    return sessions;
}

bool contains(const std::vector<std::uint16_t> &list, std::uint16_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

OcaBlobFixedLen<16> key(unsigned char last = 0x0F)
{
    unsigned char bytes[16];
    for (unsigned char i = 0; i < 16; ++i) {
        bytes[i] = i;
    }
    bytes[15] = last;
    return OcaBlobFixedLen<16>(bytes);
}

QByteArray resetDatagram(unsigned char lastKeyByte = 0x0F,
                         const char *sentinel = "deafdadacafebabe")
{
    QByteArray bytes = QByteArray::fromHex(sentinel);
    for (char i = 0; i < 15; ++i) {
        bytes.append(i);
    }
    bytes.append(char(lastKeyByte));
    return bytes;
}

std::uint16_t freeUdpPort()
{
    Ocp1RawPeer probe;
    return probe.bindUdp();
}

std::unique_ptr<Ocp1Network> makeNetwork(std::uint32_t objectNumber,
                                         std::vector<std::string> txt = {},
                                         OcaList<Ocp1NetworkSystemInterfaceID> interfaces = {},
                                         const char *domain = "")
{
    return std::unique_ptr<Ocp1Network>(new Ocp1Network(objectNumber, true, OcaString("Extra"),
                                                        Ocp1NetworkNodeID(OcaString("")),
                                                        interfaces, txt, OcaString(domain)));
}

// Tears a network made by a test down again.
void finish(Ocp1Network &network)
{
    network.Shutdown();
    network.Teardown();
}

// The status of the peer's response with the handle within the time-out, -1 when none came.
int responseStatus(Ocp1RawPeer &peer, unsigned int handle, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray data;
    while (timer.elapsed() < timeoutMs) {
        data += peer.receive(static_cast<int>(timeoutMs - timer.elapsed()) + 1);
        const auto byte = [&data](int at) { return static_cast<unsigned char>(data.at(at)); };
        const auto word = [&byte](int at) {
            return (unsigned(byte(at)) << 24) | (unsigned(byte(at + 1)) << 16) |
                (unsigned(byte(at + 2)) << 8) | unsigned(byte(at + 3));
        };
        while (data.size() >= 10 && data.size() >= static_cast<int>(word(3)) + 1) {
            const int end = static_cast<int>(word(3)) + 1;
            for (int at = 10, left = (byte(8) << 8) | byte(9); byte(7) == 3 && left > 0 &&
                 at + 9 <= end; at += static_cast<int>(word(at)), --left) {
                if (word(at + 4) == handle) {
                    return byte(at + 8);
                }
            }
            data.remove(0, end);
        }
    }
    return -1;
}
} // namespace

class TestOcp1Network : public QObject
{
    Q_OBJECT

private slots:
    void init() { Ocp1RegistrationLog::instance().clear(); }

    void statusTable();
    void secureControlRequired();
    void deviceSessionDrops();
    void controllerSessionKeptUntilDisconnect();
    void sentCommandLeavesNoCopy();
    void connectRefusals();
    void connectFailureReasons();
    void datagrams_data();
    void datagrams();
    void notificationDelivery();
    void commandToClosedConnection();
    void retrieveUnknownType();

    void registrationWithoutInterfaces();
    void registrationPerInterface();
    void advertisedNameAndStatistics();
    void controlSecurity();
    void multicastNotificationGroup();
    void resetDatagrams();
    void resetKeyRefusals();
    void sendResetMessage();
    void floodingSessionServedInTurn();
    void sessionCapacity();
    void hostNameSubscriptionAnsweredAtOnce();
    void connectionResetsLogBounded();
    void keepAliveLossesLogBounded();
};

void TestOcp1Network::statusTable()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, ownNetwork(), true);
    QVERIFY(stack.started());
    auto network = makeNetwork(9001);
    OcaNetworkStatus status = OCANETWORKSTATUS_READY;
    QCOMPARE(network->GetStatus(status), OCASTATUS_OK);
    QCOMPARE(status, OCANETWORKSTATUS_UNKNOWN);
    QCOMPARE(network->Startup(), OCASTATUS_PROCESSING_FAILED);
    QCOMPARE(network->Shutdown(), OCASTATUS_PROCESSING_FAILED);
    QVERIFY(network->Initialize(0, 0, 0, 6144));
    network->GetStatus(status);
    QCOMPARE(status, OCANETWORKSTATUS_STOPPED);
    QCOMPARE(network->Shutdown(), OCASTATUS_PROCESSING_FAILED);
    QCOMPARE(network->Pause(), OCASTATUS_NOT_IMPLEMENTED);
    QCOMPARE(network->Startup(), OCASTATUS_OK);
    network->GetStatus(status);
    QCOMPARE(status, OCANETWORKSTATUS_READY);
    QVERIFY(network->GetInsecurePort() != 0);
    QCOMPARE(network->Startup(), OCASTATUS_PROCESSING_FAILED);
    QCOMPARE(network->Shutdown(), OCASTATUS_OK);
    network->GetStatus(status);
    QCOMPARE(status, OCANETWORKSTATUS_STOPPED);
    // Teardown outside Stopped only warns.
    network->Teardown();
    network->GetStatus(status);
    QCOMPARE(status, OCANETWORKSTATUS_UNKNOWN);
    network->Teardown();
    QVERIFY(sink.contains("Invalid network state 0, expected state 4"));
}

void TestOcp1Network::secureControlRequired()
{
    RecordingLogSink sink;
    Options options = ownNetwork();
    options.secureControl = true;
    Ocp1TestStack stack(sink, options, true);
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    QCOMPARE(security->EnableControlSecurity(), OCASTATUS_OK);
    QVERIFY(security->IsSecureControlData());
    auto network = makeNetwork(9001);
    QVERIFY(network->Initialize(0, 0, 0, 6144));
    QCOMPARE(network->Startup(), OCASTATUS_OK);
    OcaNetworkStatus status = OCANETWORKSTATUS_READY;
    network->GetStatus(status);
    QCOMPARE(status, OCANETWORKSTATUS_STOPPED);
    QCOMPARE(network->GetInsecurePort(), std::uint16_t(0));
    QCOMPARE(network->GetSecurePort(), std::uint16_t(0));
    QVERIFY(Ocp1RegistrationLog::instance().all().empty());
    network->Teardown();
}

void TestOcp1Network::deviceSessionDrops()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    Ocp1RawPeer peer;
    const std::uint16_t session = acceptPeer(network, peer);
    QVERIFY(session >= 2);
    QCOMPARE(network.FindSocketConnection(session)->GetSocket()->GetRemoteAddress(),
             std::string("127.0.0.1"));
    peer.close();
    pass(network);
    QCOMPARE(lost(network), std::vector<unsigned short> { session });
    QVERIFY(!contains(network.GetSessions(), session));
    pass(network, 20);
    QVERIFY(lost(network).empty());
}

void TestOcp1Network::controllerSessionKeptUntilDisconnect()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    Ocp1RawPeer device;
    const std::uint16_t port = device.listenTcp();
    std::uint16_t session = 0;
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString("dev"), false, OcaString(""));
    QCOMPARE(network.Connect(3, parameters, session), OCASTATUS_OK);
    QVERIFY(session >= 2);
    QVERIFY(device.accept());
    // The first keep-alive goes out at once with the heartbeat time.
    QCOMPARE(device.receiveExactly(Ocp1Pdu::keepAlive(3).size()), Ocp1Pdu::keepAlive(3));
    device.close();
    pass(network);
    QCOMPARE(lost(network), std::vector<unsigned short> { session });
    for (int i = 0; i < 3; ++i) {
        pass(network, 20);
        QVERIFY(lost(network).empty());
        QVERIFY(contains(network.GetSessions(), session));
    }
    QVERIFY(network.Disconnect(session));
    QVERIFY(!contains(network.GetSessions(), session));
    QVERIFY(!network.Disconnect(session));
    QVERIFY(!network.Disconnect(4242));
}

// The pooled command message is cleared after the send: a secret argument leaves no copy for
// the next command; arguments too large for a message are refused with a warning.
void TestOcp1Network::sentCommandLeavesNoCopy()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    Ocp1RawPeer device;
    const std::uint16_t port = device.listenTcp();
    std::uint16_t session = 0;
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString("dev"), false, OcaString(""));
    QCOMPARE(network.Connect(0, parameters, session), OCASTATUS_OK);
    QVERIFY(device.accept());
    std::vector<unsigned char> key(16, 0xA5);
    OcaMessageParameters secret(64);
    QVERIFY(secret.WriteParameters(std::make_tuple(OcaBlobFixedLen<16>(key.data())),
                                   network.GetWriter()));
    QCOMPARE(network.SendCommand(true, session, 7, 1, OcaMethodID(3, 18), secret), OCASTATUS_OK);
    // The pool hands out the message it took back last.
    OcaMessageGeneral *next = network.RetrieveMessage(OcaHeader::OCA_MSG_CMD_RRQ);
    QVERIFY(next != nullptr);
    OcaMessageParameters const *kept = static_cast<Ocp1MessageCommand *>(next)->GetParameters();
    QVERIFY(kept != nullptr);
    const unsigned char *bytes = kept->GetBuffer();
    QVERIFY(std::search(bytes, bytes + kept->GetStorageSize(), key.begin(), key.end()) ==
            bytes + kept->GetStorageSize());
    network.ReturnMessage(next);

    OcaMessageParameters huge(8192);
    std::vector<unsigned char> block(7000, 1);
    QVERIFY(huge.WriteParameters(std::make_tuple(OcaBlob(static_cast<unsigned short>(block.size()),
                                                         block.data())),
                                 network.GetWriter()));
    QCOMPARE(network.SendCommand(true, session, 8, 1, OcaMethodID(3, 18), huge),
             OCASTATUS_PARAMETER_ERROR);
    QVERIFY(sink.contains("do not fit in a message; not sent"));
    QVERIFY(network.Disconnect(session));
}

void TestOcp1Network::connectRefusals()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    std::uint16_t session = 77;
    OcaConnectParameters plain;
    QCOMPARE(network.Connect(5, plain, session), OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(session, std::uint16_t(0));
    // Nothing listens on the port of a closed socket.
    const std::uint16_t port = freeUdpPort();
    const Ocp1ConnectParameters nobody(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                       nullptr, OcaString(""), false, OcaString(""));
    QCOMPARE(network.Connect(5, nobody, session), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(session, std::uint16_t(0));
    QVERIFY(network.GetSessions().empty());
}

// Each way a connect to a device fails names its reason, through the controller's connect as
// the application calls it; a connect that succeeds names none.
void TestOcp1Network::connectFailureReasons()
{
    RecordingLogSink sink;
    Options options = manualLoop();
    options.connections = 1;
    Ocp1TestStack stack(sink, options, true);
    OcaCommandHandlerController &controller = stack.controller();
    const auto at = [](const char *host, std::uint16_t port, bool secure = false) {
        return Ocp1ConnectParameters(OcaString(host), port, SocketNetworkProtocolIPv4, nullptr,
                                     OcaString("dev"), secure, OcaString(secure ? "id" : ""));
    };
    const auto connect = [&](const Ocp1ConnectParameters &parameters, OcaConnectFailure &failure) {
        failure = OcaConnectFailure::None;
        return controller.Connect(stack.network().GetObjectNumber(), parameters, failure);
    };
    OcaConnectFailure failure = OcaConnectFailure::None;

    // A listener whose queue (of one) is full drops the connect's SYN: no answer within the
    // time-out.
    Ocp1RawPeer full;
    const std::uint16_t fullPort = full.listenTcp();
    QVERIFY(fullPort != 0);
    QVERIFY(::listen(full.descriptor(), 0) == 0);
    Ocp1RawPeer queued;
    QVERIFY(queued.connectTcp("127.0.0.1", fullPort));
    Ocp1RawPeer device;
    const std::uint16_t devicePort = device.listenTcp();
    struct Case
    {
        const char *what;
        Ocp1ConnectParameters parameters;
        OcaConnectFailure expected;
    };
    const Case cases[] = {
        { "closed port", at("127.0.0.1", freeUdpPort()), OcaConnectFailure::Refused },
        // The namespace routes nothing beyond its own networks.
        { "no route", at("198.51.100.1", 9), OcaConnectFailure::Unreachable },
        { "full queue", at("127.0.0.1", fullPort), OcaConnectFailure::TimedOut },
        // No TLS here: the secure handshake never completes.
        { "secure", at("127.0.0.1", devicePort, true), OcaConnectFailure::Handshake },
    };
    const std::int32_t timeout = LinuxOcp1Socket::GetConnectTimeout();
    LinuxOcp1Socket::SetConnectTimeoutForTesting(300);
    for (const Case &c : cases) {
        QCOMPARE(connect(c.parameters, failure), std::uint16_t(0));
        QVERIFY2(failure == c.expected, c.what);
    }
    LinuxOcp1Socket::SetConnectTimeoutForTesting(timeout);

    // No descriptor left for the socket.
    rlimit limit {};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &limit) == 0);
    rlimit none = limit;
    none.rlim_cur = 0;
    QVERIFY(setrlimit(RLIMIT_NOFILE, &none) == 0);
    const std::uint16_t starved = connect(at("127.0.0.1", devicePort), failure);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
    QCOMPARE(starved, std::uint16_t(0));
    QVERIFY(failure == OcaConnectFailure::DescriptorLimit);

    // The network holds one connection: the next is at the session limit.
    const std::uint16_t session = connect(at("127.0.0.1", devicePort), failure);
    QVERIFY(session != 0);
    QVERIFY(failure == OcaConnectFailure::None);
    QCOMPARE(connect(at("127.0.0.1", devicePort), failure), std::uint16_t(0));
    QVERIFY(failure == OcaConnectFailure::SessionLimit);
    QVERIFY(controller.Disconnect(session));
}

void TestOcp1Network::datagrams_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("logged");
    OcaMessageParameters::Pool pool(0, 64);
    pool.Initialize();
    const QByteArray two =
        Ocp1Pdu::notificationMessage(pool, 4096) + Ocp1Pdu::notificationMessage(pool, 4097);
    const QByteArray pdu = Ocp1Pdu::wrap(OcaHeader::OCA_MSG_NTF, 2, two);
    QTest::newRow("two notifications") << pdu << 2 << QString();
    QTest::newRow("no sync") << pdu.mid(1) << 0
                             << "Received data on notification socket does not start with sync "
                                "value.";
    QByteArray beyond = Ocp1Pdu::wrap(OcaHeader::OCA_MSG_NTF, 2, two);
    beyond[10 + 3] = char(0x7F);
    QTest::newRow("size beyond the datagram")
        << beyond << 0 << "Received datagram is not a valid notification message";
    QByteArray secondBeyond = pdu;
    secondBeyond[10 + Ocp1Pdu::notificationMessage(pool, 1).size() + 3] = char(0x7F);
    QTest::newRow("second beyond")
        << secondBeyond << 1 << "Received datagram is not a valid notification message";
    QTest::newRow("command") << Ocp1Pdu::command(pool, 1) << 0
                             << "Received datagram is not a notification message (type = "
                                "MessageCommandResponseRequired)";
    QTest::newRow("bad header") << Ocp1Pdu::header(9, 2, 0) << 0
                                << "Received datagram is not a valid OCP.1 message";
    pool.Terminate();
}

void TestOcp1Network::datagrams()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, entries);
    QFETCH(QString, logged);
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    QVERIFY(network.OpenUdpNotificationSocket(0));
    QVERIFY(!network.OpenUdpNotificationSocket(0));
    const std::uint16_t port = network.GetUdpNotificationSocketPort();
    QVERIFY(port != 0);
    Ocp1RawPeer sender;
    sender.bindUdp();
    QVERIFY(sender.sendTo(datagram, "127.0.0.1", port));
    pass(network);
    std::vector<OcaMessageSessionID> pending = takePending(network);
    QCOMPARE(int(pending.size()), entries);
    for (const OcaMessageSessionID &entry : pending) {
        QCOMPARE(entry.sessionID, std::uint16_t(0));
        QCOMPARE(entry.message->GetMessageType(), OcaHeader::OCA_MSG_NTF);
    }
    if (!logged.isEmpty()) {
        QVERIFY2(sink.contains(logged.toStdString()), qPrintable(logged));
    }
    giveBack(network, pending);
    QVERIFY(network.CloseUdpNotificationSocket());
    QCOMPARE(network.GetUdpNotificationSocketPort(), std::uint16_t(0));
}

void TestOcp1Network::notificationDelivery()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    Ocp1RawPeer subscriber;
    const std::vector<unsigned short> sessions { acceptPeer(network, subscriber) };
    QVERIFY(sessions[0] >= 2);
    Ocp1RawPeer udp;
    const std::uint16_t udpPort = udp.bindUdp();

    auto *notification =
        static_cast<OcaMessageNotification *>(network.RetrieveMessage(OcaHeader::OCA_MSG_NTF));
    notification->WriteParameters(4096, OcaMethodID(3, 1));
    notification->GetParameters()->WriteParameters(std::tuple<null_type>(), network.GetWriter());
    const std::vector<OcaMessageNotification const *> list { notification };

    const OcaNetworkAddress notOcp1;
    QCOMPARE(
        network.SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, sessions[0], notOcp1, list),
        OCASTATUS_PARAMETER_ERROR);
    QVERIFY(sink.contains("Incorrect network address for fast notification delivery"));
    QCOMPARE(network.SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, sessions[0],
                                       Ocp1NetworkAddress(OcaString("127.0.0.2"), udpPort), list),
             OCASTATUS_INVALID_REQUEST);
    QVERIFY(udp.receive(100).isEmpty());
    QCOMPARE(network.SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, sessions[0],
                                       Ocp1NetworkAddress(OcaString("127.0.0.1"), udpPort), list),
             OCASTATUS_OK);
    const QByteArray datagram = udp.receive(1000);
    QCOMPARE(datagram.size(), 1 + 9 + int(notification->GetSize(network.GetWriter())));
    QCOMPARE(datagram.at(0), char(0x3B));

    QCOMPARE(network.SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 999, notOcp1, list),
             OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(
        network.SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, sessions[0], notOcp1, list),
        OCASTATUS_OK);
    QCOMPARE(subscriber.receive(1000).size(), datagram.size());
    QCOMPARE(network.SendNotifications(static_cast<OcaNotificationDeliveryMode>(3), sessions[0],
                                       notOcp1, list),
             OCASTATUS_PARAMETER_ERROR);
    network.ReturnMessage(notification);
}

void TestOcp1Network::commandToClosedConnection()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, ownNetwork(), true);
    // Bounded pools: one command object.
    auto network = makeNetwork(9001);
    QVERIFY(network->Initialize(1, 1, 1, 1024));
    Ocp1RawPeer device;
    const std::uint16_t port = device.listenTcp();
    std::uint16_t session = 0;
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    QCOMPARE(network->Connect(0, parameters, session), OCASTATUS_OK);
    QVERIFY(device.accept());
    device.close();
    pass(*network);
    QCOMPARE(lost(*network), std::vector<unsigned short> { session });
    OcaMessageParameters parametersIn(16);
    QCOMPARE(network->SendCommand(true, session, 7, 1, OcaMethodID(1, 1), parametersIn),
             OCASTATUS_PARAMETER_ERROR);
    OcaMessageGeneral *command = network->RetrieveMessage(OcaHeader::OCA_MSG_CMD);
    QVERIFY(command != nullptr);
    QVERIFY(network->RetrieveMessage(OcaHeader::OCA_MSG_CMD) == nullptr);
    network->ReturnMessage(command);
    QVERIFY(network->Disconnect(session));
    network->Teardown();
}

void TestOcp1Network::retrieveUnknownType()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    QVERIFY(stack.network().RetrieveMessage(static_cast<OcaHeader::OcaMessageType>(7)) == nullptr);
    QVERIFY(sink.contains("Unknown message type 7 requested"));
    OcaMessageSessionID pending { 5, reinterpret_cast<OcaMessageGeneral *>(1) };
    stack.network().GetFirstPendingMessage(pending);
    QCOMPARE(pending.sessionID, std::uint16_t(0));
    QVERIFY(pending.message == nullptr);
}

void TestOcp1Network::registrationWithoutInterfaces()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, ownNetwork(), true);
    auto network = makeNetwork(9001, { "model=7742", "fw=1.0" });
    QVERIFY(network->Initialize(0, 0, 0, 6144));
    QCOMPARE(network->Startup(), OCASTATUS_OK);
    const std::vector<Ocp1Registration> active = Ocp1RegistrationLog::instance().active();
    QCOMPARE(active.size(), std::size_t(1));
    const Ocp1Registration &registration = active.front();
    QCOMPARE(registration.interfaceIndex, 0U);
    QCOMPARE(registration.domain, std::string("local"));
    QCOMPARE(registration.registrationType, std::string("_oca._tcp"));
    QCOMPARE(registration.port, network->GetInsecurePort());
    QCOMPARE(registration.name, network->GetNodeName());
    QCOMPARE(registration.txtRecords,
             (std::vector<std::string> { "txtvers=1", "protovers=1", "model=7742", "fw=1.0" }));
    QCOMPARE(network->Shutdown(), OCASTATUS_OK);
    QVERIFY(Ocp1RegistrationLog::instance().active().empty());
    // A refused registration is dropped; Startup still succeeds.
    Ocp1RegistrationLog::instance().setResult(ZeroConfStatusRefused);
    QCOMPARE(network->Startup(), OCASTATUS_OK);
    QVERIFY(sink.contains("Failed to register service"));
    QVERIFY(Ocp1RegistrationLog::instance().active().empty());
    finish(*network);
}

void TestOcp1Network::registrationPerInterface()
{
    RecordingLogSink sink;
    Ocp1RecordingFactory factory;
    factory.domains = { "a.test", "b.test", "c.test" };
    Options options = ownNetwork();
    options.factory = &factory;
    Ocp1TestStack stack(sink, options, true);
    QVERIFY(stack.started());
    OcaList<Ocp1NetworkSystemInterfaceID> interfaces;
    for (unsigned int index = 1; index <= 3; ++index) {
        interfaces.Add(Ocp1NetworkSystemInterfaceID(index));
    }
    auto network = makeNetwork(9001, {}, interfaces);
    QVERIFY(network->Initialize(0, 0, 0, 6144));
    QCOMPARE(network->Startup(), OCASTATUS_OK);
    std::vector<Ocp1Registration> active = Ocp1RegistrationLog::instance().active();
    QCOMPARE(active.size(), std::size_t(3));
    for (unsigned int i = 0; i < 3; ++i) {
        QCOMPARE(active[i].interfaceIndex, i + 1);
        QCOMPARE(active[i].domain, factory.domains[i]);
    }
    // A changed domain moves the interface to the end and registers anew.
    network->OnInterfaceStatusChanged(1, IPParametersDhcp, "192.0.2.101", 24, "", "", "z.test",
                                      100000000, true);
    const OcaList<Ocp1NetworkSystemInterfaceID> list = network->GetSystemInterfaces();
    QCOMPARE(list.GetCount(), (unsigned short)3);
    QCOMPARE(list.GetItem(2).GetInterfaceIndex(), 1U);
    QCOMPARE(list.GetItem(2).GetMacAddress().GetData()[5], (unsigned char)1);
    active = Ocp1RegistrationLog::instance().active();
    QCOMPARE(active.size(), std::size_t(3));
    QCOMPARE(active[2].interfaceIndex, 1U);
    QCOMPARE(active[2].domain, std::string("z.test"));
    // The same domain again: no new registration.
    const std::size_t made = Ocp1RegistrationLog::instance().all().size();
    network->OnInterfaceStatusChanged(2, IPParametersDhcp, "192.0.2.102", 24, "", "", "b.test",
                                      100000000, false);
    QCOMPARE(Ocp1RegistrationLog::instance().all().size(), made);
    finish(*network);
}

void TestOcp1Network::advertisedNameAndStatistics()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    QCOMPARE(Ocp1RegistrationLog::instance().active().size(), std::size_t(1));
    // Not an OCP.1 node ID (a byte after the string): refused, nothing re-registered.
    const unsigned char junk[4] = { 0, 1, 'x', 'y' };
    const std::size_t made = Ocp1RegistrationLog::instance().all().size();
    QCOMPARE(network.SetIDAdvertisedValue(OcaNetworkNodeID(OcaBlob(4, junk))),
             OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(Ocp1RegistrationLog::instance().all().size(), made);
    QCOMPARE(network.SetIDAdvertised(Ocp1NetworkNodeID(OcaString("Stage left"))), OCASTATUS_OK);
    QCOMPARE(network.GetNodeName(), std::string("Stage left"));
    const std::vector<Ocp1Registration> active = Ocp1RegistrationLog::instance().active();
    QCOMPARE(active.size(), std::size_t(1));
    QCOMPARE(active.front().name, std::string("Stage left"));
    OcaNetworkNodeID advertised;
    QCOMPARE(network.GetIDAdvertisedValue(advertised), OCASTATUS_OK);
    QCOMPARE(advertised, OcaNetworkNodeID(Ocp1NetworkNodeID(OcaString("Stage left"))));
    // The Linux network object keeps no statistics.
    OcaNetworkStatistics statistics;
    QCOMPARE(network.GetStatistics(statistics), OCASTATUS_NOT_IMPLEMENTED);
    QCOMPARE(network.ResetStatistics(), OCASTATUS_NOT_IMPLEMENTED);
}

void TestOcp1Network::controlSecurity()
{
    RecordingLogSink sink;
    Options options = manualLoop(false);
    options.secureControl = true;
    Ocp1TestStack stack(sink, options, true);
    Ocp1Network &network = stack.network();
    // Without a secure registration plain access cannot be switched off.
    QVERIFY(network.EnableControlSecurity());
    Ocp1RegistrationLog::instance().setResult(ZeroConfStatusRefused);
    QCOMPARE(network.Startup(), OCASTATUS_OK);
    pass(network, 20);
    QVERIFY(sink.contains("Unable to enable control security"));
    QVERIFY(network.GetInsecurePort() != 0);
    QCOMPARE(network.Shutdown(), OCASTATUS_OK);

    Ocp1RegistrationLog::instance().clear();
    QCOMPARE(network.Startup(), OCASTATUS_OK);
    QVERIFY(network.GetSecurePort() != 0);
    QCOMPARE(Ocp1RegistrationLog::instance().active().size(), std::size_t(2));
    Ocp1RawPeer plain;
    QVERIFY(acceptPeer(network, plain) >= 2);
    QVERIFY(network.EnableControlSecurity());
    pass(network, 20);
    // Plain access is gone: its registration, its listener and its sessions.
    std::vector<Ocp1Registration> active = Ocp1RegistrationLog::instance().active();
    QCOMPARE(active.size(), std::size_t(1));
    QCOMPARE(active.front().registrationType, std::string("_ocasec._tcp"));
    QVERIFY(plain.waitClosed());
    QVERIFY(network.GetSessions().empty());
    QVERIFY(lost(network).empty());
    Ocp1RawPeer refused;
    QVERIFY(!refused.connectTcp("127.0.0.1", network.GetInsecurePort()));

    QVERIFY(network.DisableControlSecurity());
    active = Ocp1RegistrationLog::instance().active();
    QCOMPARE(active.size(), std::size_t(2));
    QCOMPARE(active.back().port, network.GetInsecurePort());
    Ocp1RawPeer again;
    QVERIFY(acceptPeer(network, again) >= 2);
    // Plain access is open already.
    QVERIFY(!network.DisableControlSecurity());
}

void TestOcp1Network::multicastNotificationGroup()
{
    if (!Ocp1InTestNamespace()) {
        QSKIP("Multicast needs the test network namespace");
    }
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    const Ocp1NetworkAddress group(OcaString("239.255.7.7"), 0);
    QVERIFY(!network.JoinUdpNotificationMulticastGroup(group));
    QVERIFY(network.OpenUdpNotificationSocket(0));
    const std::uint16_t port = network.GetUdpNotificationSocketPort();
    QVERIFY(!network.JoinUdpNotificationMulticastGroup(
        Ocp1NetworkAddress(OcaString("239.255.7.7"), static_cast<std::uint16_t>(port + 1))));
    QVERIFY(network.JoinUdpNotificationMulticastGroup(group));
    OcaMessageParameters::Pool pool(0, 64);
    pool.Initialize();
    const QByteArray pdu =
        Ocp1Pdu::wrap(OcaHeader::OCA_MSG_NTF, 1, Ocp1Pdu::notificationMessage(pool, 4096));
    pool.Terminate();
    Ocp1RawPeer sender;
    sender.bindUdp("192.0.2.1");
    QVERIFY(sender.sendTo(pdu, "239.255.7.7", port));
    pass(network);
    std::vector<OcaMessageSessionID> pending = takePending(network);
    QCOMPARE(pending.size(), std::size_t(1));
    giveBack(network, pending);
    QVERIFY(network.LeaveUdpNotificationMulticastGroup(group));
    QVERIFY(!network.LeaveUdpNotificationMulticastGroup(group));
    QVERIFY(sink.contains("Unable to leave multicast group on address 239.255.7.7"));
}

void TestOcp1Network::resetDatagrams()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    const std::uint16_t port = freeUdpPort();
    QCOMPARE(network.SetResetKey(key(), Ocp1NetworkAddress(OcaString(""), port)), OCASTATUS_OK);
    QVERIFY(network.HasDeviceResetSocket());
    Ocp1RawPeer sender;
    const std::uint16_t senderPort = sender.bindUdp();

    struct Row
    {
        QByteArray datagram;
        const char *logged;
    };
    const Row rows[] = {
        { resetDatagram().left(23), "Invalid length (23) message received on DeviceReset socket" },
        { resetDatagram() + "x", "Invalid length (25) message received on DeviceReset socket" },
        { resetDatagram(0x0F, "deafdadacafebabf"), "Incorrect sentinel received" },
        { resetDatagram(0x0E), "Reset key did not match set key" },
    };
    for (const Row &row : rows) {
        QVERIFY(sender.sendTo(row.datagram, "127.0.0.1", port));
        pass(network);
        QVERIFY2(sink.contains(row.logged), row.logged);
        QVERIFY(!network.HasReceivedDeviceResetRequest());
        QVERIFY(network.HasDeviceResetSocket());
    }
    QVERIFY(sender.sendTo(resetDatagram(), "127.0.0.1", port));
    pass(network);
    QVERIFY(network.HasReceivedDeviceResetRequest());
    QVERIFY(!network.HasReceivedDeviceResetRequest());
    QVERIFY(!network.HasDeviceResetSocket());
    QVERIFY(sink.contains("Accepted DeviceReset message from 127.0.0.1, port " +
                          std::to_string(senderPort)));
    QVERIFY(sender.sendTo(resetDatagram(), "127.0.0.1", port));
    pass(network, 50);
    QVERIFY(!network.HasReceivedDeviceResetRequest());
}

void TestOcp1Network::resetKeyRefusals()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    const std::uint16_t port = freeUdpPort();
    QCOMPARE(network.SetResetKey(key(), Ocp1NetworkAddress(OcaString(""), port)), OCASTATUS_OK);
    // Not an OCP.1 address: refused, the armed key stays.
    const unsigned char junk[1] = { 7 };
    QCOMPARE(network.SetResetKey(key(0), OcaNetworkAddress(OcaBlob(1, junk))),
             OCASTATUS_PARAMETER_ERROR);
    QVERIFY(network.HasDeviceResetSocket());
    Ocp1RawPeer sender;
    sender.bindUdp();
    QVERIFY(sender.sendTo(resetDatagram(), "127.0.0.1", port));
    pass(network);
    QVERIFY(network.HasReceivedDeviceResetRequest());

    QCOMPARE(network.SetResetKey(key(), Ocp1NetworkAddress(OcaString(""), port)), OCASTATUS_OK);
    QCOMPARE(network.SetResetKey(key(), Ocp1NetworkAddress(OcaString(""), 0)),
             OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QVERIFY(sink.contains("Specific port should be given"));
    QVERIFY(!network.HasDeviceResetSocket());
}

void TestOcp1Network::sendResetMessage()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(false), true);
    Ocp1Network &network = stack.network();
    Ocp1RawPeer receiver;
    const std::uint16_t port = receiver.bindUdp();
    QVERIFY(!network.SendResetMessage("127.0.0.1", port, key()));
    QVERIFY(sink.contains("No socket available for sending the reset message"));
    QCOMPARE(network.Startup(), OCASTATUS_OK);
    QVERIFY(network.SendResetMessage("127.0.0.1", port, key()));
    QCOMPARE(receiver.receive(1000), resetDatagram());
    QVERIFY(network.SendResetMessageToAllDevices(Ocp1NetworkAddress(OcaString("127.0.0.1"), port),
                                                 key(9)));
    QCOMPARE(receiver.receive(1000), resetDatagram(9));
    QVERIFY(!network.SendResetMessageToDevice(4242, port, key()));
}

// A fast subscription to a host name (the bytes a hostile peer sent) is refused with
// ParameterError without a name lookup, and another session is served meanwhile. With the name
// server silent, a lookup would hold the OCA loop for its time-out and reach the server.
void TestOcp1Network::hostNameSubscriptionAnsweredAtOnce()
{
    SilentNameServer nameServer;
    RecordingLogSink sink;
    Options options;
    options.controllerHandler = false;
    Ocp1TestStack stack(sink, options);
    QVERIFY(stack.started());
    Ocp1RawPeer subscriber;
    Ocp1RawPeer other;
    QVERIFY(subscriber.connectTcp("127.0.0.1", stack.listenPort()));
    QVERIFY(other.connectTcp("127.0.0.1", stack.listenPort()));
    const QByteArray addSubscription = QByteArray::fromHex(
        "3b00010000004001000100000037000000070000000400030001050000000100010001"
        "00c0ffee000100010000020011000d7374616c6c2e696e76616c69649c40");
    const QByteArray getVersion(reinterpret_cast<const char *>(Ocp1GetOcaVersionPdu),
                                static_cast<int>(sizeof(Ocp1GetOcaVersionPdu)));
    QVERIFY(subscriber.send(addSubscription));
    QVERIFY(other.send(getVersion));
    QCOMPARE(responseStatus(other, 1, 10000), 0);
    QCOMPARE(responseStatus(subscriber, 7, 10000), static_cast<int>(OCASTATUS_PARAMETER_ERROR));
    QVERIFY(sink.contains("is not a numeric address"));
    // A lookup is made before the answer goes out, so its query has arrived by now.
    QCOMPARE(nameServer.queriesFor("stall.invalid"), 0);
    if (!nameServer.active()) {
        QSKIP("No silent name server here (root in the test namespace): answers and log checked, "
              "the absence of a lookup is not");
    }
}

// Peers that reset their connections end their sessions with one Info line each at most, and
// at most one a second: a thousand resets leave a line per second they take, the rest counted
// in them. The bound follows the time the resets took, so a slow machine meets it as well.
void TestOcp1Network::connectionResetsLogBounded()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, Options(), true);
    QVERIFY(stack.started());
    const auto sessions = [&stack](std::size_t count) {
        return [&stack, count] { return stack.network().GetSessions().size() == count; };
    };
    const std::size_t linesBefore = sink.entries().size();
    const std::string resetLine = "Connection reset by the peer, errorcode=104";
    const auto resetLogged = [&sink, &resetLine, linesBefore] {
        const std::vector<RecordingLogSink::Entry> entries = sink.entries();
        return std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(linesBefore),
                           entries.end(), [&resetLine](const RecordingLogSink::Entry &entry) {
                               return entry.line.find(resetLine) != std::string::npos;
                           });
    };
    QElapsedTimer elapsed;
    elapsed.start();
    // Bursts of the listen backlog, each accepted in one pass; more bursts only while the
    // line of an earlier suite's reset, less than a second ago, still holds this kind back.
    const int burst = Ocp1Network::SOCKETBACKLOG;
    int resets = 0;
    while (resets < 1000 || (!resetLogged() && elapsed.elapsed() < 10000)) {
        std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
        for (int i = 0; i < burst; ++i) {
            peers.emplace_back(new Ocp1RawPeer);
            QVERIFY(peers.back()->connectTcp("127.0.0.1", stack.listenPort()));
        }
        QVERIFY(Ocp1WaitFor(sessions(std::size_t(burst))));
        for (auto &peer : peers) {
            // No lingering: close sends a reset.
            const linger reset { 1, 0 };
            QCOMPARE(setsockopt(peer->descriptor(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset)),
                     0);
            peer->close();
        }
        QVERIFY(Ocp1WaitFor(sessions(0)));
        resets += burst;
    }
    const qint64 tookMs = elapsed.elapsed();
    const std::vector<RecordingLogSink::Entry> entries = sink.entries();
    std::string lines = std::to_string(resets) + " resets in " + std::to_string(tookMs) + " ms:\n";
    int resetLines = 0;
    unsigned long counted = 0;
    for (std::size_t i = linesBefore; i < entries.size(); ++i) {
        lines += entries[i].line + "\n";
    }
    for (std::size_t i = linesBefore; i < entries.size(); ++i) {
        // Nothing but the limited line of the reset kind.
        QVERIFY2(entries[i].line.find(resetLine) != std::string::npos, lines.c_str());
        QCOMPARE(entries[i].level, IOcfLog::LevelInfo);
        // A line after the first one of the kind counts those held back in between.
        const std::size_t more = entries[i].line.find(" (");
        QVERIFY2(resetLines++ == 0 || (more != std::string::npos &&
                                       entries[i].line.find(" more since the last report)") !=
                                           std::string::npos),
                 lines.c_str());
        // (The first one's count may hold resets of the suite's earlier cases.)
        if (resetLines > 1) {
            counted += std::stoul(entries[i].line.substr(more + 2));
        }
    }
    QVERIFY2(resetLines >= 1, lines.c_str());
    // Lines at least a second apart (ticks of whole milliseconds) within the time taken.
    QVERIFY2(resetLines <= 2 + tookMs / 1000, lines.c_str());
    QVERIFY2(counted + static_cast<unsigned long>(resetLines) <= static_cast<unsigned long>(resets),
             lines.c_str());
    QVERIFY2(!sink.contains("Socket error when shutting down"), lines.c_str());
}

// A rig that falls silent at once: each session closes on its keep-alive loss, and the log has
// a line a second of it at most, the sessions held back counted in the next one.
void TestOcp1Network::keepAliveLossesLogBounded()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, Options(), true);
    QVERIFY(stack.started());
    Ocp1Network &network = stack.network();
    const std::string lossLine = "Not received any message for 3 secs";
    const std::size_t linesBefore = sink.entries().size();
    // Peers in bursts of the listen backlog, each with a heartbeat of 1 s and silent after it.
    constexpr int kPeers = 200;
    const int burst = Ocp1Network::SOCKETBACKLOG;
    std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
    QElapsedTimer elapsed;
    elapsed.start();
    while (static_cast<int>(peers.size()) < kPeers) {
        for (int i = 0; i < burst; ++i) {
            peers.emplace_back(new Ocp1RawPeer);
            QVERIFY(peers.back()->connectTcp("127.0.0.1", stack.listenPort()));
            QVERIFY(peers.back()->send(Ocp1Pdu::keepAlive(1)));
        }
        const std::size_t open = peers.size();
        QVERIFY(Ocp1WaitFor([&network, open] { return network.GetSessions().size() == open; }));
    }
    QVERIFY(Ocp1WaitFor([&network] { return network.GetSessions().empty(); }, 30000));
    const qint64 tookMs = elapsed.elapsed();
    const std::vector<RecordingLogSink::Entry> entries = sink.entries();
    std::string lines = std::to_string(kPeers) + " losses in " + std::to_string(tookMs) + " ms:\n";
    int lossLines = 0;
    unsigned long counted = 0;
    for (std::size_t i = linesBefore; i < entries.size(); ++i) {
        if (entries[i].line.find(lossLine) == std::string::npos)
            continue;
        lines += entries[i].line + "\n";
        QCOMPARE(entries[i].level, IOcfLog::LevelWarning);
        const std::size_t more = entries[i].line.find(" (", entries[i].line.find(lossLine));
        if (more != std::string::npos)
            counted += std::stoul(entries[i].line.substr(more + 2));
        ++lossLines;
    }
    QVERIFY2(lossLines >= 1, lines.c_str());
    // Lines at least a second apart within the time taken; every loss written or counted but
    // those held back after the last line.
    QVERIFY2(lossLines <= 2 + tookMs / 1000, lines.c_str());
    QVERIFY2(counted + static_cast<unsigned long>(lossLines) <= static_cast<unsigned long>(kPeers), lines.c_str());
}

QTEST_GUILESS_MAIN(TestOcp1Network)

void TestOcp1Network::floodingSessionServedInTurn()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    OcaMessageParameters::Pool &pool = *network.GetMessageParameterPool();
    Ocp1RawPeer flood;
    Ocp1RawPeer quiet;
    const std::uint16_t floodSession = acceptPeer(network, flood);
    const std::uint16_t quietSession = acceptPeer(network, quiet);
    QVERIFY(floodSession >= 2 && quietSession >= 2);
    const unsigned int floodCount = 400;
    QByteArray stream;
    for (unsigned int handle = 1; handle <= floodCount; ++handle) {
        stream += Ocp1Pdu::command(pool, handle);
    }
    QVERIFY(flood.send(stream));
    for (int i = 0; i < 20 && !network.FindSocketConnection(floodSession)->IsAtPendingLimit(); ++i) {
        pass(network, 100);
    }
    Ocp1SocketConnection &flooding = *network.FindSocketConnection(floodSession);
    QVERIFY(flooding.IsAtPendingLimit());
    // At its limit the flooding session is left out of the poll.
    QVERIFY(!flooding.WantsInput());
    QVERIFY(quiet.send(Ocp1Pdu::command(pool, 999)));
    pass(network);
    pass(network, 20);
    // The quiet session's command comes within the first two, not after the flood.
    std::vector<OcaMessageSessionID> first;
    for (int i = 0; i < 2; ++i) {
        OcaMessageSessionID pending;
        network.GetFirstPendingMessage(pending);
        QVERIFY(pending.message != nullptr);
        first.push_back(pending);
    }
    const bool quietServed = first[0].sessionID == quietSession || first[1].sessionID == quietSession;
    giveBack(network, first);
    QVERIFY(quietServed);
    // The whole flood still arrives, in order.
    unsigned int received = 1;
    for (int i = 0; i < 200 && received < floodCount; ++i) {
        pass(network, 20);
        std::vector<OcaMessageSessionID> pending = takePending(network);
        for (const OcaMessageSessionID &entry : pending) {
            QCOMPARE(entry.sessionID, floodSession);
            QCOMPARE(static_cast<OcaMessageCommand *>(entry.message)->GetHandle(), received + 1);
            ++received;
        }
        giveBack(network, pending);
    }
    QCOMPARE(received, floodCount);
}

void TestOcp1Network::sessionCapacity()
{
    // A big rig's sessions, then a hundred beyond the limit; both ends of every connection
    // live in this process.
    const int rig = 2000;
    const int total = Ocp1Network::MAXSESSIONS + 100;
    const rlim_t wanted = 2 * rlim_t(total) + 200;
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        if (limit.rlim_max < wanted) {
            QSKIP("Not enough descriptors for the sessions");
        }
        limit.rlim_cur = wanted;
        QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
    }
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, manualLoop(), true);
    Ocp1Network &network = stack.network();
    std::vector<std::unique_ptr<Ocp1RawPeer>> peers;
    // Bursts of the listen backlog: drained in one pass each.
    const auto connectUpTo = [&](int count) {
        while (static_cast<int>(peers.size()) < count) {
            for (int i = 0; i < Ocp1Network::SOCKETBACKLOG; ++i) {
                peers.emplace_back(new Ocp1RawPeer);
                if (!peers.back()->connectTcp("127.0.0.1", network.GetInsecurePort())) {
                    return false;
                }
            }
            pass(network, 200);
        }
        return true;
    };
    QVERIFY(connectUpTo(rig));
    for (int i = 0; i < 5; ++i) {
        pass(network, 20);
    }
    QCOMPARE(static_cast<int>(network.GetSessions().size()), rig);
    QCOMPARE(static_cast<int>(network.GetRefusedSessionCount()), 0);
    QVERIFY(connectUpTo(total));
    for (int i = 0; i < 5; ++i) {
        pass(network, 20);
    }
    const int limit_ = Ocp1Network::MAXSESSIONS;
    QCOMPARE(static_cast<int>(network.GetSessions().size()), limit_);
    QCOMPARE(static_cast<int>(network.GetRefusedSessionCount()), total - limit_);
    // Every connection is either a session that is polled or closed: none is left waiting.
    int closed = 0;
    for (auto &peer : peers) {
        if (peer->waitClosed(2)) {
            ++closed;
        } else {
            QVERIFY(peer->send(Ocp1Pdu::keepAlive(5)));
        }
    }
    QCOMPARE(closed, total - limit_);
    std::set<unsigned short> alive;
    for (int i = 0; i < 50 && static_cast<int>(alive.size()) < limit_; ++i) {
        pass(network, 50);
        std::vector<unsigned short> sessions;
        network.GetSessionsWithKeepAliveReceived(sessions);
        alive.insert(sessions.begin(), sessions.end());
    }
    QCOMPARE(static_cast<int>(alive.size()), limit_);
    // Nor does the network open a session of its own beyond the limit.
    Ocp1RawPeer device;
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), device.listenTcp(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                           false, OcaString(""));
    unsigned short opened = 1;
    QCOMPARE(network.Connect(0, parameters, opened), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(opened, (unsigned short)0);
    QVERIFY(!device.accept(200));
    QCOMPARE(static_cast<int>(network.GetSessions().size()), limit_);
    int refusalLines = 0;
    for (const RecordingLogSink::Entry &entry : sink.entries()) {
        refusalLines += entry.line.find("Session refused") != std::string::npos ? 1 : 0;
    }
    QVERIFY(refusalLines >= 2 && refusalLines <= 6);
    // After they close, new sessions are served again.
    peers.clear();
    for (int i = 0; i < 20 && !network.GetSessions().empty(); ++i) {
        pass(network, 50);
    }
    QVERIFY(network.GetSessions().empty());
    std::vector<unsigned short> announced;
    network.GetNewConnections(announced);
    QCOMPARE(static_cast<int>(announced.size()), limit_);
    Ocp1RawPeer again;
    QVERIFY(acceptPeer(network, again) >= 2);
}

#include "tst_ocp1network.moc"
