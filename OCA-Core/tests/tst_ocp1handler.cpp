#include "FakeOcaNetwork.h"
#include "NumericTestWorker.h"
#include "OcaBlob.h"
#include "OcaBlock.h"
#include "OcaCommandHandler.h"
#include "OcaCommandHandlerController.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <algorithm>

namespace {
Ocp1TestStack::Options deviceSide()
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    options.controllerHandler = false;
    return options;
}

class Recorder : public OcaCommandHandler::IConnectionEstablishedDelegate,
                 public OcaCommandHandler::IConnectionLostDelegate,
                 public OcaCommandHandler::IKeepAliveReceivedDelegate
{
public:
    void OnConnectionEstablished(unsigned short sessionID) override
    {
        established.push_back(sessionID);
    }
    void OnConnectionLost(unsigned short sessionID) override { lost.push_back(sessionID); }
    void OnKeepAliveReceived(unsigned short sessionID) override { keepAlives.push_back(sessionID); }
    std::vector<unsigned short> established;
    std::vector<unsigned short> lost;
    std::vector<unsigned short> keepAlives;
};

// Notes, across networks, the handle of every answer in the order the answers leave.
class AnswerOrderNetwork : public FakeOcaNetwork
{
public:
    AnswerOrderNetwork(std::uint32_t objectNumber, std::vector<unsigned int> &order)
        : FakeOcaNetwork(objectNumber)
        , m_order(order)
    { }
    bool SendOcaMessage(unsigned short sessionID, OcaMessageGeneral const &message) override
    {
        m_order.push_back(static_cast<OcaMessageResponse const &>(message).GetHandle());
        return FakeOcaNetwork::SendOcaMessage(sessionID, message);
    }

private:
    std::vector<unsigned int> &m_order;
};

// A worker that notes the parameter buffer of each call it gets.
class BufferNotingWorker : public NumericTestWorker
{
public:
    using NumericTestWorker::NumericTestWorker;
    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override
    {
        buffers.push_back(&parameters);
        return NumericTestWorker::Execute(reader, writer, sessionID, methodID, parameters,
                                          response);
    }
    std::vector<OcaMessageParameters const *> buffers;
};
} // namespace

class TestOcp1Handler : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void unknownTypeReachingTheLoop();
    void noResponseObjectDropsCommand();
    void sessionIDs();
    void sessionIDsExhausted();
    void newAndLostConnections();
    void everyPendingMessageInOnePassInTurn();
    void delegateRegistration();
    void initializeTwice();
    void localPath();
    void localBufferWipedAfterUse();
    void controllerAfterDeviceHandler();
};

void TestOcp1Handler::dispatch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<unsigned int>("target");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("results");
    QTest::newRow("unknown manager number") << 1 << 4095U << 1 << 1 << true << 5 << false;
    QTest::newRow("unknown object") << 1 << 5000U << 1 << 1 << true << 5 << false;
    QTest::newRow("root block") << 1 << 100U << 1 << 1 << true << 0 << true;
    QTest::newRow("device manager") << 1 << 1U << 3 << 1 << true << 0 << true;
    QTest::newRow("failing method") << 1 << 1U << 1 << 9 << true << 11 << false;
    QTest::newRow("no response wanted, unknown") << 0 << 4095U << 1 << 1 << false << 0 << false;
    QTest::newRow("no response wanted, known") << 0 << 100U << 1 << 1 << false << 0 << false;
}

void TestOcp1Handler::dispatch()
{
    QFETCH(int, type);
    QFETCH(unsigned int, target);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(bool, answered);
    QFETCH(int, status);
    QFETCH(bool, results);
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    FakeOcaNetwork network(9100);
    QVERIFY(network.Attach());
    network.ScriptCommand(
        7, static_cast<OcaHeader::OcaMessageType>(type), target,
        OcaMethodID(static_cast<unsigned short>(level), static_cast<unsigned short>(index)), 4711);
    stack.handler().RunWithTimeout(0);
    QCOMPARE(network.PendingCount(), std::size_t(0));
    const std::vector<FakeOcaNetwork::Sent> sent = network.SentMessages();
    QCOMPARE(sent.size(), std::size_t(answered ? 1 : 0));
    if (answered) {
        QCOMPARE(sent[0].sessionID, std::uint16_t(7));
        QCOMPARE(sent[0].handle, 4711U);
        QCOMPARE(int(sent[0].status), status);
        QCOMPARE(sent[0].parameterCount > 0, results);
    }
}

void TestOcp1Handler::unknownTypeReachingTheLoop()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    FakeOcaNetwork network(9100);
    QVERIFY(network.Attach());
    network.ScriptKeepAlive(3);
    network.ScriptNotification(3, 100, OcaMethodID(3, 1), 1);
    stack.handler().RunWithTimeout(0);
    QVERIFY(sink.contains("Unknown message received"));
    stack.handler().RunWithTimeout(0);
    QVERIFY(sink.contains("Controller message received on device for session 3"));
    QVERIFY(network.SentMessages().empty());
}

void TestOcp1Handler::noResponseObjectDropsCommand()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    FakeOcaNetwork network(9100);
    QVERIFY(network.Attach());
    network.RunOutOfResponses(true);
    network.ScriptCommand(4, OcaHeader::OCA_MSG_CMD_RRQ, 100, OcaMethodID(1, 1), 9);
    stack.handler().RunWithTimeout(0);
    QVERIFY(network.SentMessages().empty());
    QVERIFY(sink.contains("No response message available, command with handle 9 is dropped"));
}

void TestOcp1Handler::sessionIDs()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    OcaCommandHandler &handler = stack.handler();
    QCOMPARE(handler.CreateSessionID(), std::uint16_t(2));
    QCOMPARE(handler.CreateSessionID(), std::uint16_t(3));
    for (int i = 4; i < 65535; ++i) {
        handler.CreateSessionID();
    }
    QCOMPARE(handler.CreateSessionID(), std::uint16_t(65535));
    QCOMPARE(handler.CreateSessionID(), std::uint16_t(2));
}

void TestOcp1Handler::sessionIDsExhausted()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    FakeOcaNetwork network(9100);
    QVERIFY(network.Attach());
    std::vector<unsigned short> all;
    for (unsigned int id = 2; id <= 65535; ++id) {
        all.push_back(static_cast<unsigned short>(id));
    }
    network.ScriptNewConnections(all);
    stack.handler().RunWithTimeout(0);
    QCOMPARE(stack.handler().GetSessions().size(), std::size_t(65534));
    QCOMPARE(stack.handler().CreateSessionID(), std::uint16_t(0));
    QVERIFY(sink.contains("No available session IDs"));
    // One session gone: its ID is found again.
    network.ScriptLostConnections({ 777 });
    stack.handler().RunWithTimeout(0);
    QCOMPARE(stack.handler().CreateSessionID(), std::uint16_t(777));
}

void TestOcp1Handler::newAndLostConnections()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    FakeOcaNetwork network(9100);
    QVERIFY(network.Attach());
    Recorder recorder;
    OcaCommandHandler &handler = stack.handler();
    QVERIFY(handler.RegisterConnectionEstablishedEventHandler(&recorder));
    QVERIFY(handler.RegisterConnectionLostEventHandler(&recorder));
    network.ScriptNewConnections({ 5, 6 });
    handler.RunWithTimeout(0);
    QCOMPARE(recorder.established, (std::vector<unsigned short> { 5, 6 }));
    QVERIFY(handler.FindNetwork(5) == &network);
    network.ScriptLostConnections({ 5 });
    handler.RunWithTimeout(0);
    QCOMPARE(recorder.lost, std::vector<unsigned short> { 5 });
    QVERIFY(handler.FindNetwork(5) == nullptr);
    QVERIFY(handler.FindNetwork(6) == &network);
    QVERIFY(handler.UnregisterConnectionEstablishedEventHandler(&recorder));
    QVERIFY(handler.UnregisterConnectionLostEventHandler(&recorder));
}

void TestOcp1Handler::everyPendingMessageInOnePassInTurn()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    std::vector<unsigned int> order;
    AnswerOrderNetwork first(9100, order);
    AnswerOrderNetwork second(9101, order);
    QVERIFY(first.Attach() && second.Attach());
    for (unsigned int handle : { 1U, 2U, 3U }) {
        first.ScriptCommand(2, OcaHeader::OCA_MSG_CMD_RRQ, 100, OcaMethodID(1, 1), handle);
    }
    for (unsigned int handle : { 11U, 12U }) {
        second.ScriptCommand(3, OcaHeader::OCA_MSG_CMD_RRQ, 100, OcaMethodID(1, 1), handle);
    }
    QElapsedTimer timer;
    timer.start();
    stack.handler().RunWithTimeout(3000);
    // A pending message means no wait in the select.
    QVERIFY(timer.elapsed() < 1000);
    // One pass takes all that is pending, the networks in turn.
    QCOMPARE(order, (std::vector<unsigned int> { 1, 11, 2, 12, 3 }));
    QCOMPARE(first.PendingCount(), std::size_t(0));
    QCOMPARE(second.PendingCount(), std::size_t(0));
    // What arrives later is the next pass's.
    second.ScriptCommand(3, OcaHeader::OCA_MSG_CMD_RRQ, 100, OcaMethodID(1, 1), 13);
    stack.handler().RunWithTimeout(0);
    QCOMPARE(order.back(), 13U);
    QCOMPARE(order.size(), std::size_t(6));
}

void TestOcp1Handler::delegateRegistration()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    OcaCommandHandler &handler = stack.handler();
    Recorder first;
    Recorder second;
    QVERIFY(handler.RegisterConnectionLostEventHandler(&first));
    QVERIFY(!handler.RegisterConnectionLostEventHandler(&second));
    QVERIFY(!handler.UnregisterConnectionLostEventHandler(&second));
    handler.ConnectionLost(9);
    QCOMPARE(first.lost, std::vector<unsigned short> { 9 });
    QVERIFY(second.lost.empty());
    QVERIFY(handler.UnregisterConnectionLostEventHandler(&first));
    QVERIFY(!handler.UnregisterConnectionLostEventHandler(&first));
    QVERIFY(handler.RegisterKeepAliveReceivedEventHandler(&second));
    handler.KeepAliveReceived(4);
    QCOMPARE(second.keepAlives, std::vector<unsigned short> { 4 });
    QVERIFY(handler.UnregisterKeepAliveReceivedEventHandler(&second));
}

void TestOcp1Handler::initializeTwice()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    QVERIFY(!stack.handler().Initialize(6144));
    stack.handler().Shutdown();
    QVERIFY(stack.handler().Initialize(6144));
}

void TestOcp1Handler::localPath()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    OcaCommandHandler &handler = stack.handler();
    std::tuple<unsigned short> version { 0 };
    QCOMPARE(handler.ExecuteLocalCommandWithResponse(1, OcaMethodID(3, 1), std::tuple<null_type>(),
                                                     version, false),
             OCASTATUS_OK);
    QCOMPARE(std::get<0>(version), (unsigned short)1);
    QCOMPARE(handler.ExecuteLocalCommandWithResponse(4095, OcaMethodID(3, 1),
                                                     std::tuple<null_type>(), version, false),
             OCASTATUS_DEVICE_ERROR);
    // Results that do not read as asked.
    std::tuple<unsigned int, unsigned int> wrong { 0, 0 };
    QCOMPARE(handler.ExecuteLocalCommandWithResponse(1, OcaMethodID(3, 1), std::tuple<null_type>(),
                                                     wrong, false),
             OCASTATUS_PARAMETER_ERROR);
    QVERIFY(sink.contains("The response could not be unmarshaled"));
    handler.ExecuteLocalCommand(4095, OcaMethodID(3, 1), std::tuple<null_type>());

    // Local notifications: a missing target fails; the rest are delivered.
    const OcaEventData event(OcaEvent(1, OcaEventID(1, 1)));
    std::vector<OcaNotificationData> notifications { OcaNotificationData(4321, OcaMethodID(3, 1),
                                                                         OcaBlob(), &event) };
    QVERIFY(handler.SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 1, {},
                                      OcaNetworkAddress()));
    QVERIFY(!handler.SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 1, notifications,
                                       OcaNetworkAddress()));
    QVERIFY(sink.contains("Object with object number 4321 not found"));
    QVERIFY(!handler.SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 99, notifications,
                                       OcaNetworkAddress()));
    QVERIFY(sink.contains("Failed to find network for sessionID 99"));
    // Without local buffers a local notification is skipped, not delivered without one.
    handler.Shutdown();
    notifications[0] = OcaNotificationData(100, OcaMethodID(3, 1), OcaBlob(), &event);
    QVERIFY(!handler.SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 1, notifications,
                                       OcaNetworkAddress()));
    QVERIFY(sink.contains("No local buffer for the notification to object 100; it is skipped"));
    QCOMPARE(handler.ExecuteLocalCommandWithResponse(1, OcaMethodID(3, 1), std::tuple<null_type>(),
                                                     version, false),
             OCASTATUS_DEVICE_ERROR);
    QVERIFY(sink.contains("Unable to execute local command with response"));
}

// A key passed to a local call (as a pre-shared key is) is gone from the handler's buffer once
// the call returns, with and without a response.
void TestOcp1Handler::localBufferWipedAfterUse()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    OcaCommandHandler &handler = stack.handler();
    BufferNotingWorker worker(4100);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(worker));
    const unsigned char key[16] = { 0x5E, 0xC2, 0xE7, 0x4B, 0x11, 0x22, 0x33, 0x44,
                                    0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC };
    const std::tuple<OcaString, OcaBlob> inputs(OcaString("controller"), OcaBlob(16, key));
    handler.ExecuteLocalCommand(4100, OcaMethodID(3, 99), inputs);
    std::tuple<null_type> none;
    handler.ExecuteLocalCommandWithResponse(4100, OcaMethodID(3, 99), inputs, none, false);
    OcaBlock::GetRootBlock()->RemoveObject(4100);
    QCOMPARE(worker.buffers.size(), std::size_t(2));
    for (OcaMessageParameters const *buffer : worker.buffers) {
        const unsigned char *bytes = buffer->GetBuffer();
        const unsigned char *end = bytes + buffer->GetStorageSize();
        QVERIFY(std::search(bytes, end, key, key + sizeof(key)) == end);
        QVERIFY(std::all_of(bytes, bytes + 32, [](unsigned char b) { return b == 0; }));
    }
}

void TestOcp1Handler::controllerAfterDeviceHandler()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, deviceSide(), true);
    QVERIFY(OcaCommandHandler::GetInstance() == &stack.handler());
    QVERIFY(OcaCommandHandlerController::GetInstance() == nullptr);
}

QTEST_GUILESS_MAIN(TestOcp1Handler)
#include "tst_ocp1handler.moc"
