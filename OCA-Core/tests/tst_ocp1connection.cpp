#include "IOcp1Socket.h"
#include "OcaCommandHandlerController.h"
#include "OcaMessageCommand.h"
#include "OcaMessageKeepAlive.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"
#include "Ocp1Network.h"
#include "Ocp1PduBuilder.h"
#include "Ocp1RawPeer.h"
#include "Ocp1SocketConnection.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <memory>
#include <vector>

#include <poll.h>

namespace {
// A connection of a (not started) network, connected to a raw peer on loopback.
class ConnectionRig
{
public:
    explicit ConnectionRig(std::uint32_t bufferSize = 6144, std::uint16_t heartbeat = 0)
        : m_stack(m_sink, options())
        , m_headers(0)
    {
        m_headers.Initialize();
        connection.reset(new Ocp1SocketConnection(m_stack.network(), m_headers, bufferSize));
        const std::uint16_t port = peer.listenTcp();
        IOcp1Socket *socket = connection->GetSocket();
        connected = socket != nullptr && socket->Open() && socket->Connect("127.0.0.1", port) &&
            peer.accept();
        connection->SetSocketConnectionParameters(2, heartbeat, false);
    }
    ~ConnectionRig()
    {
        drop(collected);
        connection->Shutdown();
        connection.reset();
        m_headers.Terminate();
    }

    static Ocp1TestStack::Options options()
    {
        Ocp1TestStack::Options options;
        options.startNetwork = false;
        options.runLoop = false;
        return options;
    }

    // Runs the connection once for every read that comes within the time-out, collecting
    // decoded messages; returns the last run result.
    Ocp1SocketConnection::RunResult pump(int timeoutMs = 300)
    {
        Ocp1SocketConnection::RunResult result = Ocp1SocketConnection::RunIdle;
        for (;;) {
            pollfd entry { connection->GetSocket()->GetDescriptor(), POLLIN, 0 };
            if (poll(&entry, 1, timeoutMs) <= 0) {
                // Bytes held back at the pending limit are decoded without a read.
                const std::size_t before = collected.size();
                connection->Run(false);
                while (OcaMessageGeneral *message = connection->GetFirstPendingMessage()) {
                    collected.push_back(message);
                }
                if (collected.size() == before) {
                    return result;
                }
                continue;
            }
            result = connection->Run(true);
            while (OcaMessageGeneral *message = connection->GetFirstPendingMessage()) {
                collected.push_back(message);
            }
            if (result == Ocp1SocketConnection::RunConnectionLost) {
                return result;
            }
            timeoutMs = 5;
        }
    }

    void drop(std::vector<OcaMessageGeneral *> &messages)
    {
        for (OcaMessageGeneral *message : messages) {
            m_stack.network().ReturnMessage(message);
        }
        messages.clear();
    }

    std::vector<unsigned int> handles() const
    {
        std::vector<unsigned int> result;
        for (OcaMessageGeneral *message : collected) {
            result.push_back(message->GetMessageType() == OcaHeader::OCA_MSG_CMD_RRQ
                                 ? static_cast<OcaMessageCommand *>(message)->GetHandle()
                                 : 0xFFFFFFFF);
        }
        return result;
    }

    OcaMessageParameters::Pool &parameters()
    {
        return *m_stack.network().GetMessageParameterPool();
    }
    // A command with the handle and about that many bytes of parameters; null on failure.
    std::unique_ptr<Ocp1MessageCommand> command(unsigned int handle, int bytes)
    {
        const QByteArray wire = Ocp1Pdu::commandMessage(parameters(), handle, bytes);
        auto made = std::make_unique<Ocp1MessageCommand>(OcaHeader::OCA_MSG_CMD_RRQ, parameters());
        unsigned int left = static_cast<unsigned int>(wire.size());
        const unsigned char *cursor = reinterpret_cast<const unsigned char *>(wire.constData());
        return made->Unmarshal(left, &cursor, Ocp1Reader()) ? std::move(made) : nullptr;
    }
    int count(const std::string &text) const
    {
        int found = 0;
        for (const RecordingLogSink::Entry &entry : m_sink.entries()) {
            found += entry.line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    int errors() const
    {
        int found = 0;
        for (const RecordingLogSink::Entry &entry : m_sink.entries()) {
            found += entry.level == IOcfLog::LevelError ? 1 : 0;
        }
        return found;
    }

    Ocp1RawPeer peer;
    std::unique_ptr<Ocp1SocketConnection> connection;
    std::vector<OcaMessageGeneral *> collected;
    bool connected = false;

private:
    RecordingLogSink m_sink;
    Ocp1TestStack m_stack;
    Ocp1MessageHeader::Pool m_headers;
};
// The handles of the commands in a stream of whole PDUs (keep-alives skipped); false when the
// stream does not end at a PDU's end.
bool commandHandles(const QByteArray &stream, std::vector<std::uint32_t> &handles)
{
    auto be32 = [&stream](int at) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(stream.constData()) + at;
        return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
            (std::uint32_t(bytes[2]) << 8) | bytes[3];
    };
    int offset = 0;
    while (offset + 10 <= stream.size()) {
        const std::uint32_t size = be32(offset + 3);
        if (static_cast<unsigned char>(stream[offset]) != Ocp1SocketConnection::MESSAGESYNCVAL ||
            offset + 1 + static_cast<int>(size) > stream.size()) {
            return false;
        }
        if (stream[offset + 7] != char(OcaHeader::OCA_MSG_KEEP_ALIVE)) {
            handles.push_back(be32(offset + 14));
        }
        offset += 1 + static_cast<int>(size);
    }
    return offset == stream.size();
}
} // namespace

class TestOcp1Connection : public QObject
{
    Q_OBJECT

private slots:
    void splitAtEveryOffset();
    void strayBytesThenKeepAlive();
    void streamWithoutSync();
    void invalidHeaders_data();
    void invalidHeaders();
    void oversizedMessageSkipped();
    void malformedPdus_data();
    void malformedPdus();
    void pendingLimitHoldsBackInput();
    void undecodableCommandDropped();
    void keepAliveSupervision();
    void noHeartbeatNoSupervision();
    void batchAtBufferSize_data();
    void batchAtBufferSize();
    void messagesBeforeLoss();
    void sendQueueOfPeerThatDoesNotRead();
    void heldSendsQueued();
    void reservedRoom();
};

void TestOcp1Connection::splitAtEveryOffset()
{
    ConnectionRig rig;
    QVERIFY(rig.connected);
    const QByteArray stream = Ocp1Pdu::command(rig.parameters(), 10, 3, 2) + Ocp1Pdu::keepAlive(4) +
        Ocp1Pdu::command(rig.parameters(), 20, -1, 1) +
        Ocp1Pdu::command(rig.parameters(), 30, 40, 3);
    const std::vector<unsigned int> expected { 10, 11, 20, 30, 31, 32 };
    for (int offset = 1; offset < stream.size(); ++offset) {
        QVERIFY(rig.peer.send(stream.left(offset)));
        rig.pump(100);
        QVERIFY(rig.peer.send(stream.mid(offset)));
        rig.pump();
        QCOMPARE(rig.handles(), expected);
        QVERIFY(rig.connection->HasReceivedKeepAliveMessage());
        QCOMPARE(rig.connection->GetReceiveState(), Ocp1SocketConnection::SeekSync);
        rig.drop(rig.collected);
    }
    QCOMPARE(rig.errors(), 0);
    // The first keep-alive's heartbeat time was adopted.
    QCOMPARE(rig.connection->GetHeartbeatTime(), std::uint16_t(4));
}

void TestOcp1Connection::strayBytesThenKeepAlive()
{
    ConnectionRig rig;
    QVERIFY(rig.peer.send(QByteArray("\x01\x02\x03", 3) + Ocp1Pdu::keepAlive(7)));
    QCOMPARE(rig.pump(), Ocp1SocketConnection::RunIdle);
    QVERIFY(rig.connection->HasReceivedKeepAliveMessage());
    QVERIFY(!rig.connection->HasReceivedKeepAliveMessage());
    QCOMPARE(rig.connection->GetHeartbeatTime(), std::uint16_t(7));
    QCOMPARE(rig.errors(), 0);
}

void TestOcp1Connection::streamWithoutSync()
{
    ConnectionRig rig;
    QVERIFY(rig.peer.send(QByteArray(100, 'x')));
    rig.pump();
    QCOMPARE(rig.count("Invalid stream detected.\n"), 1);
    // Nothing of it remains: a following PDU decodes.
    QVERIFY(rig.peer.send(Ocp1Pdu::command(rig.parameters(), 5)));
    rig.pump();
    QCOMPARE(rig.handles(), std::vector<unsigned int> { 5 });
}

void TestOcp1Connection::invalidHeaders_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("count 0") << Ocp1Pdu::header(9, 1, 0);
    QTest::newRow("size 8") << Ocp1Pdu::header(8, 1, 1);
    QTest::newRow("keep-alive size 10") << Ocp1Pdu::header(10, 4, 1);
    QTest::newRow("type 5") << Ocp1Pdu::header(30, 5, 1);
    QTest::newRow("keep-alive beyond buffer") << Ocp1Pdu::header(7000, 4, 1);
}

void TestOcp1Connection::invalidHeaders()
{
    QFETCH(QByteArray, header);
    ConnectionRig rig;
    QVERIFY(rig.peer.send(header + QByteArray(2, 'z')));
    rig.pump();
    QCOMPARE(rig.count("Invalid header detected.\n"), 1);
    QCOMPARE(rig.connection->GetReceiveState(), Ocp1SocketConnection::SeekSync);
    QVERIFY(rig.peer.send(Ocp1Pdu::command(rig.parameters(), 9)));
    rig.pump();
    QCOMPARE(rig.handles(), std::vector<unsigned int> { 9 });
    QCOMPARE(rig.connection->GetState(), Ocp1SocketConnection::Connected);
}

void TestOcp1Connection::oversizedMessageSkipped()
{
    ConnectionRig rig(6144);
    // A PDU of three commands; the second one's size field says 10000.
    QByteArray huge = QByteArray::fromHex("00002710 00000002 00000001 00010001 01");
    huge += QByteArray(10000 - huge.size(), 'h');
    const QByteArray body = Ocp1Pdu::commandMessage(rig.parameters(), 1) + huge +
        Ocp1Pdu::commandMessage(rig.parameters(), 3);
    QVERIFY(rig.peer.send(Ocp1Pdu::wrap(OcaHeader::OCA_MSG_CMD_RRQ, 3, body) +
                          Ocp1Pdu::command(rig.parameters(), 4)));
    rig.pump();
    QCOMPARE(rig.handles(), (std::vector<unsigned int> { 1, 3, 4 }));
    QCOMPARE(rig.errors(), 0);
}

namespace {
// The message with its size field raised by extra bytes.
QByteArray resized(QByteArray message, int extra)
{
    const quint32 size = qFromBigEndian<quint32>(message.constData()) + static_cast<quint32>(extra);
    qToBigEndian(size, message.data());
    return message;
}
} // namespace

void TestOcp1Connection::malformedPdus_data()
{
    QTest::addColumn<QByteArray>("pdu");
    QTest::addColumn<std::vector<unsigned int>>("handles");
    QTest::addColumn<int>("warnings");
    ConnectionRig rig;
    OcaMessageParameters::Pool &pool = rig.parameters();
    const QByteArray one = Ocp1Pdu::commandMessage(pool, 1);
    const auto rrq = OcaHeader::OCA_MSG_CMD_RRQ;
    QTest::newRow("count 2, one message")
        << Ocp1Pdu::wrap(rrq, 2, one) << std::vector<unsigned int> { 1, 9 } << 1;
    QTest::newRow("count 65535, one message")
        << Ocp1Pdu::wrap(rrq, 65535, one) << std::vector<unsigned int> { 1, 9 } << 1;
    QTest::newRow("size one beyond the bytes sent")
        << Ocp1Pdu::wrap(rrq, 1, resized(one, 1)) << std::vector<unsigned int> { 9 } << 1;
    QTest::newRow("size running into the next PDU")
        << Ocp1Pdu::wrap(rrq, 1, resized(one, 40)) << std::vector<unsigned int> { 9 } << 1;
    QTest::newRow("second message running past the PDU")
        << Ocp1Pdu::wrap(rrq, 2, one + resized(one, 3)) << std::vector<unsigned int> { 1, 9 }
        << 1;
    // A header without room for its message, then sync bytes before headers of no version.
    QTest::newRow("sync bytes inside garbage")
        << QByteArray::fromHex("0102 3b 0001 00000009 01 0001 77 3b 3b ff 00")
        << std::vector<unsigned int> { 9 } << 1;
}

void TestOcp1Connection::malformedPdus()
{
    QFETCH(QByteArray, pdu);
    QFETCH(std::vector<unsigned int>, handles);
    QFETCH(int, warnings);
    ConnectionRig rig;
    QVERIFY(rig.connected);
    // In one write and split after the malformed part: the same outcome.
    for (bool split : { false, true }) {
        const QByteArray next = Ocp1Pdu::command(rig.parameters(), 9);
        if (split) {
            QVERIFY(rig.peer.send(pdu));
            rig.pump(100);
            QVERIFY(rig.peer.send(next));
        } else {
            QVERIFY(rig.peer.send(pdu + next));
        }
        rig.pump();
        QCOMPARE(rig.handles(), handles);
        QCOMPARE(rig.connection->GetState(), Ocp1SocketConnection::Connected);
        QCOMPARE(rig.connection->GetReceiveState(), Ocp1SocketConnection::SeekSync);
        rig.drop(rig.collected);
    }
    QCOMPARE(rig.count("Session 2: PDU"), 2 * warnings);
}

void TestOcp1Connection::pendingLimitHoldsBackInput()
{
    ConnectionRig rig;
    const int total = static_cast<int>(Ocp1SocketConnection::MAXPENDINGMESSAGES) + 30;
    QByteArray stream;
    for (int handle = 1; handle <= total; ++handle) {
        stream += Ocp1Pdu::command(rig.parameters(), static_cast<unsigned int>(handle));
    }
    QVERIFY(rig.peer.send(stream));
    pollfd entry { rig.connection->GetSocket()->GetDescriptor(), POLLIN, 0 };
    for (int i = 0; i < 50 && !rig.connection->IsAtPendingLimit(); ++i) {
        QVERIFY(poll(&entry, 1, 1000) > 0);
        rig.connection->Run(true);
    }
    // At its limit the session neither decodes nor reads: the rest waits in the kernel.
    QVERIFY(rig.connection->IsAtPendingLimit());
    QVERIFY(!rig.connection->WantsInput());
    rig.connection->Run(true);
    QVERIFY(rig.connection->IsAtPendingLimit());
    rig.pump();
    QCOMPARE(rig.handles().size(), std::size_t(total));
    QCOMPARE(rig.handles().back(), static_cast<unsigned int>(total));
}

void TestOcp1Connection::undecodableCommandDropped()
{
    ConnectionRig rig;
    // Size 12: size, handle and target, but no method.
    const QByteArray broken = QByteArray::fromHex("0000000c 00000063 00000001");
    const QByteArray body = broken + Ocp1Pdu::commandMessage(rig.parameters(), 8);
    QVERIFY(rig.peer.send(Ocp1Pdu::wrap(OcaHeader::OCA_MSG_CMD_RRQ, 2, body)));
    rig.pump();
    QCOMPARE(rig.handles(), std::vector<unsigned int> { 8 });
    // A size field of 0 cannot stop the decoding either.
    const QByteArray zero = QByteArray::fromHex("00000000");
    QVERIFY(rig.peer.send(Ocp1Pdu::wrap(OcaHeader::OCA_MSG_CMD_RRQ, 2,
                                        zero + Ocp1Pdu::commandMessage(rig.parameters(), 12))));
    rig.pump();
    QCOMPARE(rig.handles(), (std::vector<unsigned int> { 8, 12 }));
}

void TestOcp1Connection::keepAliveSupervision()
{
    ConnectionRig rig(6144, 1);
    QElapsedTimer timer;
    timer.start();
    QByteArray received;
    while (timer.elapsed() < 4000 &&
           rig.connection->GetState() == Ocp1SocketConnection::Connected) {
        rig.connection->Run(false);
        received += rig.peer.receive(20);
    }
    QVERIFY(timer.elapsed() >= 2900);
    QVERIFY(timer.elapsed() < 4000);
    QCOMPARE(rig.connection->GetState(), Ocp1SocketConnection::Closed);
    QCOMPARE(rig.count("Not received any message for 3 secs"), 1);
    // Two keep-alives of heartbeat 1, one per silent second.
    QVERIFY(received.startsWith(Ocp1Pdu::keepAlive(1)));
    QCOMPARE(received.count(Ocp1Pdu::keepAlive(1)), 2);
    QCOMPARE(rig.connection->Run(false), Ocp1SocketConnection::RunConnectionLost);
}

void TestOcp1Connection::noHeartbeatNoSupervision()
{
    ConnectionRig rig(6144, 0);
    QVERIFY(rig.connection->SendKeepAlive());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rig.connection->Run(false), Ocp1SocketConnection::RunIdle);
        QTest::qWait(40);
    }
    QVERIFY(rig.peer.receive(50).isEmpty());
}

void TestOcp1Connection::batchAtBufferSize_data()
{
    QTest::addColumn<int>("blobBytes");
    QTest::addColumn<bool>("sent");
    // One command: 1 + 9 + 17 + 2 + blob bytes.
    QTest::newRow("one byte over") << 36 << false;
    QTest::newRow("exactly") << 35 << true;
    QTest::newRow("one byte under") << 34 << true;
}

void TestOcp1Connection::batchAtBufferSize()
{
    QFETCH(int, blobBytes);
    QFETCH(bool, sent);
    ConnectionRig rig(64);
    const QByteArray bytes = Ocp1Pdu::commandMessage(rig.parameters(), 1, blobBytes);
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD_RRQ, rig.parameters());
    unsigned int left = static_cast<unsigned int>(bytes.size());
    const unsigned char *cursor = reinterpret_cast<const unsigned char *>(bytes.constData());
    QVERIFY(command.Unmarshal(left, &cursor, Ocp1Reader()));
    QCOMPARE(rig.connection->SendOcaMessage(&command, Ocp1Writer()), sent);
    const QByteArray received = rig.peer.receive(sent ? 1000 : 100);
    QCOMPARE(received.size(), sent ? 10 + bytes.size() : 0);
    QCOMPARE(rig.connection->GetState(), Ocp1SocketConnection::Connected);
}

void TestOcp1Connection::messagesBeforeLoss()
{
    ConnectionRig rig;
    QVERIFY(rig.peer.send(Ocp1Pdu::command(rig.parameters(), 40, -1, 2)));
    rig.peer.close();
    QTest::qWait(50);
    QCOMPARE(rig.connection->Run(true), Ocp1SocketConnection::RunMessagesPending);
    while (OcaMessageGeneral *message = rig.connection->GetFirstPendingMessage()) {
        rig.collected.push_back(message);
    }
    QCOMPARE(rig.connection->Run(true), Ocp1SocketConnection::RunConnectionLost);
    const std::vector<unsigned int> handles = rig.handles();
    QCOMPARE(handles.size(), std::size_t(2));
    QCOMPARE(handles, (std::vector<unsigned int> { 40, 41 }));
}

void TestOcp1Connection::sendQueueOfPeerThatDoesNotRead()
{
    ConnectionRig rig;
    QVERIFY(rig.connected);
    Ocp1SocketConnection &connection = *rig.connection;
    // Commands of about 1 kB, each with its handle, until the connection takes no more.
    auto commandOf = [&rig](unsigned int handle) { return rig.command(handle, 1000); };
    unsigned int accepted = 0;
    while (accepted < 100000) {
        std::unique_ptr<Ocp1MessageCommand> command = commandOf(accepted + 1);
        QVERIFY(command != nullptr);
        if (!connection.SendOcaMessage(command.get(), Ocp1Writer())) {
            break;
        }
        ++accepted;
    }
    // Full: the kernel's buffers and a bounded queue; the session stays, unread and unserved.
    QVERIFY(accepted > 0 && accepted < 100000);
    QCOMPARE(connection.GetState(), Ocp1SocketConnection::Connected);
    QVERIFY(connection.HasOutgoingData());
    QVERIFY(connection.IsCongested());
    QVERIFY(!connection.WantsInput());
    // A keep-alive, queued or left out, neither closes the session nor cuts the stream.
    QVERIFY(connection.SendKeepAlive(1));
    for (unsigned int handle = accepted + 1; handle < accepted + 4; ++handle) {
        QVERIFY(!connection.SendOcaMessage(commandOf(handle).get(), Ocp1Writer()));
    }
    QCOMPARE(rig.count("Session 2: the peer does not read; messages are dropped"), 1);
    // The peer reads again: every accepted PDU arrives whole and in order, nothing after.
    QByteArray stream;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        connection.FlushOutgoing();
        const QByteArray part = rig.peer.receive(50, 1 << 20);
        stream += part;
        if (part.isEmpty() && !connection.HasOutgoingData()) {
            break;
        }
    }
    QVERIFY(!connection.HasOutgoingData());
    QVERIFY(!connection.IsCongested());
    QVERIFY(connection.WantsInput());
    std::vector<std::uint32_t> handles;
    QVERIFY(commandHandles(stream, handles));
    QCOMPARE(handles.size(), std::size_t(accepted));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        QCOMPARE(handles[i], std::uint32_t(i + 1));
    }
}

void TestOcp1Connection::heldSendsQueued()
{
    // While the thread holds its sends, commands wait in the queue; a queue past the held
    // bytes is written before the next one joins it; a flush writes the rest, all in order.
    struct Hold
    {
        Hold() { OcaCommandHandlerController::HoldSends(); }
        ~Hold() { OcaCommandHandlerController::ReleaseSends(); }
    };
    ConnectionRig rig;
    QVERIFY(rig.connected);
    Ocp1SocketConnection &connection = *rig.connection;
    QByteArray stream;
    unsigned int sent = 0;
    {
        Hold hold;
        for (; sent < 3; ++sent) {
            QVERIFY(connection.SendOcaMessage(rig.command(sent + 1, 100).get(), Ocp1Writer()));
        }
        QVERIFY(connection.HasOutgoingData());
        QVERIFY(rig.peer.receive(50).isEmpty());
        // About 1 kB each: the queue passes the held bytes on the way.
        for (; sent < 12; ++sent) {
            QVERIFY(connection.SendOcaMessage(rig.command(sent + 1, 1000).get(), Ocp1Writer()));
        }
        QVERIFY(connection.HasOutgoingData());
        stream = rig.peer.receive(2000, 1 << 20);
        QVERIFY(!stream.isEmpty());
    }
    // Without a controller session nobody flushes on release here; the OCA loop would.
    connection.FlushOutgoing();
    QVERIFY(!connection.HasOutgoingData());
    QElapsedTimer timer;
    timer.start();
    std::vector<std::uint32_t> handles;
    while (timer.elapsed() < 5000) {
        handles.clear();
        if (commandHandles(stream, handles) && handles.size() == sent) {
            break;
        }
        stream += rig.peer.receive(50, 1 << 20);
    }
    handles.clear();
    QVERIFY(commandHandles(stream, handles));
    QCOMPARE(handles.size(), std::size_t(sent));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        QCOMPARE(handles[i], std::uint32_t(i + 1));
    }
}

void TestOcp1Connection::reservedRoom()
{
    // Room set aside for batches counts as used until the batch is queued in it; a batch is
    // queued whole and in order, and nothing is set aside on a session that has ended.
    ConnectionRig rig;
    QVERIFY(rig.connected);
    Ocp1SocketConnection &connection = *rig.connection;
    const std::uint32_t capacity =
        Ocp1SocketConnection::OUTGOINGBUFFERS * connection.GetBufferSize();
    const std::uint32_t part = capacity / 4;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(connection.Reserve(part));
    }
    QVERIFY(!connection.Reserve(1));
    QVERIFY(connection.IsCongested());
    QVERIFY(!connection.WantsInput());
    QVERIFY(!connection.HasOutgoingData());
    // Two batches of whole PDUs, each in its own room; an empty batch gives its room back.
    QByteArray batches[2];
    unsigned int handle = 0;
    for (QByteArray &batch : batches) {
        for (int i = 0; i < 20; ++i) {
            batch += Ocp1Pdu::command(rig.parameters(), ++handle, 30);
        }
        QVERIFY(std::uint32_t(batch.size()) <= part);
    }
    for (const QByteArray &batch : batches) {
        QVERIFY(connection.SendReserved(reinterpret_cast<const unsigned char *>(batch.constData()),
                                        std::uint32_t(batch.size()), part));
    }
    QVERIFY(connection.SendReserved(nullptr, 0, part));
    QVERIFY(connection.Reserve(part));
    QVERIFY(!connection.IsCongested());
    QByteArray stream;
    std::vector<std::uint32_t> handles;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && handles.size() < handle) {
        connection.FlushOutgoing();
        stream += rig.peer.receive(50, 1 << 20);
        handles.clear();
        QVERIFY(commandHandles(stream, handles) || handles.size() < handle);
    }
    QCOMPARE(handles.size(), std::size_t(handle));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        QCOMPARE(handles[i], std::uint32_t(i + 1));
    }
    // An ended session gives every room back and sets none aside.
    connection.Shutdown();
    QVERIFY(!connection.Reserve(1));
    QVERIFY(!connection.SendReserved(reinterpret_cast<const unsigned char *>(stream.constData()),
                                     std::uint32_t(stream.size()), part));
    QVERIFY(!connection.IsCongested());
}

QTEST_GUILESS_MAIN(TestOcp1Connection)
#include "tst_ocp1connection.moc"
