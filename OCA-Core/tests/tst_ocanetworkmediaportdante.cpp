// The Dante network media port against a fake Dante node: its own port, the subscription kept
// as the port's one connection in both directions, labels, mute, rename and what it refuses.
#include "DanteHostInterface.h"
#include "FakeDanteNode.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaNetworkDanteNodeID.h"
#include "OcaNetworkMediaPortDante.h"
#include "RecordingEventDelegate.h"
#include "TestNetwork.h"

#include <QtTest>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using Direction = OcaNetworkMediaSourceOrSink;

OcaNetworkMediaPort::ChannelMap Map(unsigned short channel, OcaPortMode mode)
{
    OcaNetworkMediaPort::ChannelMap map;
    map.Add(OcaMapItem<unsigned short, OcaPortID>(channel, OcaPortID(mode, 1)));
    return map;
}

// A port of channel 3 as the network agent builds it: Source ports map an output, Sinks an
// input.
std::unique_ptr<OcaNetworkMediaPortDante> MakePort(Direction direction, unsigned int network = 0)
{
    bool const source = direction == OCANETWORKMEDIASOURCEORSINK_SOURCE;
    OcaList<OcaEncoding> encodings;
    encodings.Add(OCAENCODING_PCM24);
    return std::make_unique<OcaNetworkMediaPortDante>(
        8000, true, OcaString("dante"), network, OcaNetworkDanteMediaPortID(OcaString("Mix L")),
        direction, Map(3, source ? OCAPORTMODE_OUTPUT : OCAPORTMODE_INPUT), encodings,
        OCAMUTESTATE_UNMUTED, 48000.0f);
}

OcaNetworkMediaConnection DanteConnection(std::string const &channel, std::string const &device)
{
    OcaNetworkMediaConnection connection;
    connection.SetEndPoint(OcaNetworkMediaEndPoint(
        OCANETWORKMEDIAENDPOINTTYPE_NONE, OcaNetworkAddress(), OcaNetworkHostID(),
        OcaNetworkDanteNodeID(OcaString(device)), OcaNetworkDanteMediaPortID(OcaString(channel))));
    return connection;
}

OcaNetworkMediaPort::Connections ConnectionsOf(OcaNetworkMediaPortDante const &port)
{
    OcaNetworkMediaPort::Connections connections;
    port.GetConnections(connections);
    return connections;
}

std::string Text(OcaNetworkMediaPortID const &id)
{
    std::unique_ptr<OcaNetworkDanteMediaPortID> decoded(
        OcaNetworkDanteMediaPortID::CreateFromBase(id));
    return decoded ? decoded->GetPortID().GetText() : "<not dante>";
}

void RemoveNode()
{
    DanteHostInterface::GetInstance()->Terminate();
}
} // namespace

class TestOcaNetworkMediaPortDante : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void stateMachine_data();
    void stateMachine();
    void subscriptionTexts_data();
    void subscriptionTexts();
    void controllerConnections();
    void withoutNode();
    void muteAndLabels();
    void rename();
    void refusedChanges();
    void reportInsideUnsubscribe();
    void controllerDuringNodeReport();
};

void TestOcaNetworkMediaPortDante::construction()
{
    OcaDeviceFixture fixture;
    TestNetwork network(9000);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(network));
    struct Row
    {
        Direction direction;
        OcaPortMode ownMode;
    };
    for (Row const row : { Row { OCANETWORKMEDIASOURCEORSINK_SOURCE, OCAPORTMODE_INPUT },
                           Row { OCANETWORKMEDIASOURCEORSINK_SINK, OCAPORTMODE_OUTPUT } }) {
        auto port = MakePort(row.direction, 9000);
        OcaList<OcaPort> ports;
        QCOMPARE(int(port->GetPorts(ports)), 0);
        QCOMPARE(int(ports.GetCount()), 1);
        QCOMPARE(ports.GetItem(0).GetName(), OcaString("Mix L"));
        QCOMPARE(int(ports.GetItem(0).GetID().GetMode()), int(row.ownMode));
        QCOMPARE(int(port->GetChannel()), 3);
        OcaClassIdentification identification;
        port->GetClassIdentification(identification);
        QCOMPARE(identification.GetClassID(),
                 OcaClassID(4, std::vector<unsigned short> { 1, 1, 6, 1 }.data()));
        QCOMPARE(int(identification.GetClassVersion()), 1);
        OcaList<unsigned int> registered;
        network.GetMediaPorts(registered);
        QVERIFY(registered.Contains(8000));
    }
    QVERIFY(!fixture.sink().contains("Unable to add device-side port"));

    // An empty map: no own port, channel 0, logged.
    OcaNetworkMediaPortDante empty(
        8001, true, OcaString("e"), 0, OcaNetworkDanteMediaPortID(OcaString("x")),
        OCANETWORKMEDIASOURCEORSINK_SINK, OcaNetworkMediaPort::ChannelMap(), OcaList<OcaEncoding>(),
        OCAMUTESTATE_MUTED, 44100.0f);
    QVERIFY(fixture.sink().contains("Unable to add device-side port to object 8001"));
    OcaList<OcaPort> ports;
    empty.GetPorts(ports);
    QCOMPARE(int(ports.GetCount()), 0);
    QCOMPARE(int(empty.GetChannel()), 0);
}

// Unsubscribed or Subscribed x node report, controller add, controller delete x node that
// does it, refuses it, or is absent.
void TestOcaNetworkMediaPortDante::stateMachine_data()
{
    QTest::addColumn<bool>("subscribed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("status"); // -1 for node reports
    QTest::addColumn<int>("connections");
    QTest::addColumn<QString>("nodeCall"); // the node operation called, if any

    struct Row
    {
        bool subscribed;
        char const *action;
        int status[3]; // with node doing, refusing, absent
        int connections[3];
        char const *nodeCall; // when the node does it
    };
    Row const rows[] = {
        { false, "report-add", { -1, -1, -1 }, { 1, 1, 1 }, "" },
        { false, "report-delete", { -1, -1, -1 }, { 0, 0, 0 }, "" },
        { false, "add", { 0, 2, 2 }, { 1, 0, 0 }, "SubscribeChannel 3 ch@dev" },
        { false, "delete", { 9, 9, 9 }, { 0, 0, 0 }, "" },
        { true, "report-add", { -1, -1, -1 }, { 1, 1, 1 }, "" },
        { true, "report-delete", { -1, -1, -1 }, { 0, 0, 0 }, "" },
        { true, "add", { 9, 9, 9 }, { 1, 1, 1 }, "" },
        { true, "delete", { 0, 10, 2 }, { 0, 1, 1 }, "UnsubscribeChannel 3" },
    };
    char const *const nodes[] = { "does", "refuses", "absent" };
    for (Row const &row : rows) {
        for (int n = 0; n < 3; ++n) {
            QString const call = n == 0 ? QString::fromLatin1(row.nodeCall) : QString();
            QTest::addRow("%s %s, node %s", row.subscribed ? "subscribed" : "unsubscribed",
                          row.action, nodes[n])
                << row.subscribed << row.action << nodes[n] << row.status[n] << row.connections[n]
                << call;
        }
    }
}

void TestOcaNetworkMediaPortDante::stateMachine()
{
    QFETCH(bool, subscribed);
    QFETCH(QString, action);
    QFETCH(QString, node);
    QFETCH(int, status);
    QFETCH(int, connections);
    QFETCH(QString, nodeCall);

    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &fake = host.node();
    fake.addChannels(4, 4);
    auto port = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    if (subscribed) {
        port->OnSubscriptionAdded("first@remote");
        QCOMPARE(int(ConnectionsOf(*port).GetCount()), 1);
    }
    fake.calls.clear();
    if (node == "refuses") {
        fake.refused = { "SubscribeChannel", "UnsubscribeChannel" };
    }
    std::vector<std::string> calls;
    if (node == "absent") {
        RemoveNode();
    }

    int answered = -1;
    unsigned short id = 0;
    if (action == "report-add") {
        port->OnSubscriptionAdded("ch@dev");
    } else if (action == "report-delete") {
        port->OnSubscriptionDeleted();
    } else if (action == "add") {
        answered = port->AddConnection(DanteConnection("ch", "dev"), id);
    } else {
        answered = port->DeleteConnection(1);
    }
    if (node != "absent") {
        calls = fake.calls;
    }

    QCOMPARE(answered, status);
    OcaNetworkMediaPort::Connections const held = ConnectionsOf(*port);
    QCOMPARE(int(held.GetCount()), connections);
    if (nodeCall.isEmpty()) {
        QVERIFY(calls.empty() || node == "refuses");
    } else {
        QCOMPARE(calls, std::vector<std::string> { nodeCall.toStdString() });
    }
    if (subscribed && connections == 1) {
        // A later report never replaces the first connection.
        QCOMPARE(held.GetItem(0).GetLabel(), OcaString("first@remote"));
    }
    // The state follows the connection: a report adds only when unsubscribed.
    port->OnSubscriptionAdded("probe@x");
    QCOMPARE(int(ConnectionsOf(*port).GetCount()), 1);
}

void TestOcaNetworkMediaPortDante::subscriptionTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("connections");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("device");
    QTest::newRow("channel@device") << "ch@dev" << 1 << "ch"
                                    << "dev";
    QTest::newRow("two at signs") << "a@b@c" << 1 << "a"
                                  << "b@c";
    QTest::newRow("no channel") << "@dev" << 1 << ""
                                << "dev";
    QTest::newRow("no device") << "ch@" << 1 << "ch"
                               << "";
    QTest::newRow("no at sign") << "chdev" << 0 << ""
                                << "";
}

void TestOcaNetworkMediaPortDante::subscriptionTexts()
{
    QFETCH(QString, text);
    QFETCH(int, connections);
    QFETCH(QString, channel);
    QFETCH(QString, device);

    OcaDeviceFixture fixture;
    auto port = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    RecordingEventDelegate events;
    QVERIFY(port->AddEventSubscription(OcaEventID(1, 1), events));
    std::size_t const logged = fixture.sink().entries().size();
    port->OnSubscriptionAdded(text.toStdString());
    OcaNetworkMediaPort::Connections const held = ConnectionsOf(*port);
    QCOMPARE(int(held.GetCount()), connections);
    if (connections == 0) {
        QCOMPARE(events.count(), 0);
        QCOMPARE(fixture.sink().entries().size(), logged);
        return;
    }
    OcaNetworkMediaConnection const &connection = held.GetItem(0);
    QCOMPARE(int(connection.GetID()), 1);
    QCOMPARE(connection.GetLabel(), OcaString(text.toStdString()));
    QCOMPARE(connection.GetMediaPortONo(), 8000u);
    QCOMPARE(int(connection.GetStatus()), int(OCANETWORKCONNECTIONSTATUS_CONNECTED));
    QCOMPARE(int(connection.GetEndPoint().GetType()), int(OCANETWORKMEDIAENDPOINTTYPE_NONE));
    // Compared as blobs: an empty text is a blob of its length only.
    OcaNetworkMediaPortID const portID =
        OcaNetworkDanteMediaPortID(OcaString(channel.toStdString()));
    OcaNetworkNodeID const nodeID = OcaNetworkDanteNodeID(OcaString(device.toStdString()));
    QVERIFY(connection.GetEndPoint().GetPortID() == portID);
    QVERIFY(connection.GetEndPoint().GetNodeID() == nodeID);
    // One Connections event, item added.
    QCOMPARE(events.propertyIndexes(), std::vector<int> { 5 });
    auto const *event = events.at<OcaNetworkMediaPort::Connections>(0);
    QVERIFY(event != nullptr);
    QCOMPARE(int(event->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_ADDED));
    port->RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkMediaPortDante::controllerConnections()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &fake = host.node();
    fake.addChannels(4, 4);
    OcaCommandRunner runner;

    // A Sink port subscribes the node to "port@node"; the node's report of it is ignored.
    auto sink = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    QCOMPARE(int(runner.run(*sink, 6, OcaMethodID(3, 10), DanteConnection("Out 1", "amp"))), 0);
    unsigned short id = 0;
    QVERIFY(runner.outputs(id));
    QCOMPARE(int(id), 1);
    QCOMPARE(fake.calls, std::vector<std::string> { "SubscribeChannel 3 Out 1@amp" });
    sink->OnSubscriptionAdded("Out 1@amp");
    QCOMPARE(int(ConnectionsOf(*sink).GetCount()), 1);

    // A Source port takes no connection.
    auto source = MakePort(OCANETWORKMEDIASOURCEORSINK_SOURCE);
    QCOMPARE(int(source->AddConnection(DanteConnection("a", "b"), id)), 7);

    // An end point not of the Dante form.
    auto other = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    OcaNetworkMediaConnection plain;
    QCOMPARE(int(other->AddConnection(plain, id)), 9);
    QVERIFY(fixture.sink().contains("Invalid nodeId and/or portId passed"));
    QCOMPARE(fake.callCount("SubscribeChannel"), 1);
    QCOMPARE(int(ConnectionsOf(*other).GetCount()), 0);
}

void TestOcaNetworkMediaPortDante::withoutNode()
{
    OcaDeviceFixture fixture;
    auto sink = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    auto source = MakePort(OCANETWORKMEDIASOURCEORSINK_SOURCE);
    OcaList<OcaString> labels;
    QCOMPARE(int(sink->GetLabels(labels)), 2);
    QCOMPARE(int(sink->AddLabel(OcaString("l"))), 2);
    QCOMPARE(int(sink->RemoveLabel(OcaString("l"))), 2);
    QCOMPARE(int(sink->ReplaceLabel(OcaString("l"), OcaString("m"))), 2);
    QCOMPARE(int(sink->SetMuteState(OCAMUTESTATE_MUTED)), 2);
    QCOMPARE(int(sink->SetMuteState(OCAMUTESTATE_UNMUTED)), 0); // the current value
    QCOMPARE(int(sink->SetIDAdvertised(OcaNetworkDanteMediaPortID(OcaString("new")))), 2);
    unsigned short id = 0;
    QCOMPARE(int(sink->AddConnection(DanteConnection("a", "b"), id)), 2);
    QCOMPARE(int(source->AddConnection(DanteConnection("a", "b"), id)), 7);

    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*sink, 6, OcaMethodID(4, 2))), 0);
    OcaList<OcaEncoding> encodings;
    QVERIFY(runner.outputs(encodings));
    QCOMPARE(int(encodings.GetCount()), 1);
    QCOMPARE(int(encodings.GetItem(0)), int(OCAENCODING_PCM24));
    QCOMPARE(int(runner.run(*sink, 6, OcaMethodID(4, 4))), 0);
    OcaMuteState mute = OCAMUTESTATE_MUTED;
    QVERIFY(runner.outputs(mute));
    QCOMPARE(int(mute), int(OCAMUTESTATE_UNMUTED));
    QCOMPARE(int(runner.run(*sink, 6, OcaMethodID(4, 5))), 0);
    float rate = 0;
    QVERIFY(runner.outputs(rate));
    QCOMPARE(rate, 48000.0f);
    QCOMPARE(int(runner.run(*sink, 6, OcaMethodID(4, 9))), 11);
    // A parameter where the getter takes none.
    QCOMPARE(int(runner.run(*sink, 6, OcaMethodID(4, 5), static_cast<unsigned char>(1))), 6);
}

void TestOcaNetworkMediaPortDante::muteAndLabels()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &fake = host.node();
    fake.addChannels(4, 4);
    fake.transmit[3].labels = { "a", "b" };
    auto port = MakePort(OCANETWORKMEDIASOURCEORSINK_SOURCE);
    RecordingEventDelegate events;
    QVERIFY(port->AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;

    // Mute bytes outside 1 and 2 do not read.
    for (unsigned char const byte : { 0, 3 }) {
        QCOMPARE(int(runner.run(*port, 6, OcaMethodID(4, 8), byte)), 6);
    }
    QVERIFY(fake.calls.empty());
    QCOMPARE(int(runner.run(*port, 6, OcaMethodID(4, 8), static_cast<unsigned char>(1))), 0);
    QCOMPARE(fake.calls, std::vector<std::string> { "SetChannelMute 3 1 1" });
    QCOMPARE(events.propertyIndexes(), std::vector<int> { 3 });
    fake.refused = { "SetChannelMute" };
    QCOMPARE(int(port->SetMuteState(OCAMUTESTATE_UNMUTED)), 10);
    OcaMuteState mute = OCAMUTESTATE_UNMUTED;
    port->GetMuteState(mute);
    QCOMPARE(int(mute), int(OCAMUTESTATE_MUTED));
    fake.refused.clear();
    events.clear();

    // GetLabels appends behind what the caller holds.
    OcaList<OcaString> labels;
    labels.Add(OcaString("mine"));
    QCOMPARE(int(port->GetLabels(labels)), 0);
    QCOMPARE(int(labels.GetCount()), 3);
    QCOMPARE(labels.GetItem(2), OcaString("b"));

    QCOMPARE(int(runner.run(*port, 6, OcaMethodID(4, 1), OcaString("c"))), 0);
    QCOMPARE(int(runner.run(*port, 6, OcaMethodID(4, 7), OcaString("a"), OcaString("z"))), 0);
    QCOMPARE(int(runner.run(*port, 6, OcaMethodID(4, 6), OcaString("b"))), 0);
    QCOMPARE(fake.transmit[3].labels, (std::vector<std::string> { "z", "c" }));
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 2, 2, 2 }));
    OcaPropertyChangeType const types[] = { OCAPROPERTYCHANGETYPE_ITEM_ADDED,
                                            OCAPROPERTYCHANGETYPE_ITEM_CHANGED,
                                            OCAPROPERTYCHANGETYPE_ITEM_DELETED };
    for (int i = 0; i < 3; ++i) {
        auto const *event = events.at<OcaList<OcaString>>(i);
        QVERIFY(event != nullptr);
        QCOMPARE(int(event->GetChangeType()), int(types[i]));
    }
    QCOMPARE(events.at<OcaList<OcaString>>(2)->GetValue().GetCount(), 2);

    // A refused label change answers 10 and reports nothing; so does a failed re-read.
    events.clear();
    fake.refused = { "AddChannelLabel" };
    QCOMPARE(int(port->AddLabel(OcaString("d"))), 10);
    fake.refused = { "GetChannelLabels" };
    QCOMPARE(int(port->AddLabel(OcaString("d"))), 10);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(runner.run(*port, 6, OcaMethodID(4, 3))), 10);
    port->RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkMediaPortDante::rename()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &fake = host.node();
    fake.addChannels(4, 4);
    auto sink = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    RecordingEventDelegate events;
    QVERIFY(sink->AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(sink->SetIDAdvertised(OcaNetworkDanteMediaPortID(OcaString("Vox")))), 0);
    QCOMPARE(fake.receive[3].name, std::string("Vox"));
    OcaNetworkMediaPortID id;
    sink->GetIDAdvertised(id);
    QCOMPARE(Text(id), std::string("Vox"));
    QCOMPARE(events.propertyIndexes(), std::vector<int> { 2 });
    // Not of the Dante form, refused by the node, or a Source port.
    QCOMPARE(int(sink->SetIDAdvertised(OcaNetworkMediaPortID())), 2);
    fake.refused = { "SetChannelName" };
    QCOMPARE(int(sink->SetIDAdvertised(OcaNetworkDanteMediaPortID(OcaString("X")))), 2);
    fake.refused.clear();
    auto source = MakePort(OCANETWORKMEDIASOURCEORSINK_SOURCE);
    QCOMPARE(int(source->SetIDAdvertised(OcaNetworkDanteMediaPortID(OcaString("X")))), 6);
    QCOMPARE(fake.callCount("SetChannelName"), 2);
    sink->GetIDAdvertised(id);
    QCOMPARE(Text(id), std::string("Vox"));
    sink->RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkMediaPortDante::refusedChanges()
{
    OcaDeviceFixture fixture;
    TestNetwork first(9000);
    TestNetwork second(9001);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(first));
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(second));
    auto port = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK, 9000);
    QCOMPARE(int(port->SetNetwork(9001)), 8);
    unsigned int network = 0;
    port->GetNetwork(network);
    QCOMPARE(network, 9000u);
    OcaList<unsigned int> listed;
    first.GetMediaPorts(listed);
    QVERIFY(listed.Contains(8000));
    QCOMPARE(int(port->SetSourceOrSink(OCANETWORKMEDIASOURCEORSINK_SOURCE)), 9);
    QCOMPARE(int(port->SetMap(Map(4, OCAPORTMODE_INPUT))), 9);
    QCOMPARE(int(port->GetChannel()), 3);
    OcaPortID added;
    QCOMPARE(int(port->AddPort(OcaString("p"), OCAPORTMODE_INPUT, added)), 8);
    OcaList<OcaPort> ports;
    port->GetPorts(ports);
    QCOMPARE(int(port->DeletePort(ports.GetItem(0).GetID())), 8);
    port->GetPorts(ports);
    QCOMPARE(int(ports.GetCount()), 1);
}

void TestOcaNetworkMediaPortDante::reportInsideUnsubscribe()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &fake = host.node();
    fake.addChannels(4, 4);
    auto port = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    unsigned short id = 0;
    QCOMPARE(int(port->AddConnection(DanteConnection("ch", "dev"), id)), 0);
    RecordingEventDelegate events;
    QVERIFY(port->AddEventSubscription(OcaEventID(1, 1), events));
    // The node reports the end of the subscription while it removes it.
    fake.during = [&port](std::string const &operation) {
        if (operation == "UnsubscribeChannel") {
            port->OnSubscriptionDeleted();
        }
    };
    QCOMPARE(int(port->DeleteConnection(id)), 0);
    fake.during = nullptr;
    QCOMPARE(int(ConnectionsOf(*port).GetCount()), 0);
    QVERIFY(events.count() >= 1);
    // Unsubscribed again: a new report is taken.
    port->OnSubscriptionAdded("again@dev");
    QCOMPARE(int(ConnectionsOf(*port).GetCount()), 1);
    port->RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkMediaPortDante::controllerDuringNodeReport()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &fake = host.node();
    fake.addChannels(4, 4);
    auto port = MakePort(OCANETWORKMEDIASOURCEORSINK_SINK);
    RecordingEventDelegate events;
    QVERIFY(port->AddEventSubscription(OcaEventID(1, 1), events));
    // While the node report's connection is announced, a controller on another thread deletes
    // it: that deletion is the controller's and reaches the node.
    OcaStatus deleted = OCASTATUS_OK;
    bool once = true;
    events.onEvent = [&] {
        if (once) {
            once = false;
            std::thread controller([&] { deleted = port->DeleteConnection(1); });
            controller.join();
        }
    };
    port->OnSubscriptionAdded("ch@dev");
    QCOMPARE(int(deleted), 0);
    QCOMPARE(fake.calls, std::vector<std::string> { "UnsubscribeChannel 3" });
    QCOMPARE(int(ConnectionsOf(*port).GetCount()), 0);
    port->RemoveEventSubscription(OcaEventID(1, 1));
}

QTEST_GUILESS_MAIN(TestOcaNetworkMediaPortDante)
#include "tst_ocanetworkmediaportdante.moc"
