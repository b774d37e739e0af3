// The Dante network agent against a fake Dante node: media ports per channel, flows, latency,
// encoding, node name, and the node's events decoded from their platform payloads.
#include "DanteHostInterface.h"
#include "FakeDanteNode.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaNetworkDante.h"
#include "OcaNetworkMediaPortDante.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr unsigned int NetworkONo = 5000;
constexpr unsigned int FirstPort = 4100;

// The agent in the root block, as the device builds it.
struct DanteAgent
{
    DanteAgent()
        : network(NetworkONo, true, OcaString("dante"), OcaNetworkDanteNodeID(OcaString("id")),
                  OcaList<OcaNetworkSystemInterfaceID>())
    {
        added = OcaBlock::GetRootBlock()->AddObject(network);
    }
    ~DanteAgent() { network.Teardown(); }

    OcaNetworkMediaPortDante *port(unsigned int number) const
    {
        return dynamic_cast<OcaNetworkMediaPortDante *>(
            OcaBlock::GetRootBlock()->GetObject(number));
    }

    OcaNetworkDante network;
    bool added = false;
};

// A node of two transmit and two receive channels; receive channel 1 is subscribed.
void TwoByTwo(FakeDanteNode &node)
{
    node.addChannels(2, 2);
    node.receive[1].subscription = "ch@dev";
    node.receive[1].status = 2;
    node.minimumLatency = 1000;
    node.maximumLatency = 5000;
    node.latency = 2000;
}

OcaNetworkMediaPortStatus StatusOf(OcaNetworkMediaPortDante const &port)
{
    OcaNetworkMediaPortStatus status = OCANETWORKMEDIAPORTSTATUS_CLOSED;
    port.GetStatus(status);
    return status;
}

int ConnectionCount(OcaNetworkMediaPortDante const &port)
{
    OcaNetworkMediaPort::Connections connections;
    port.GetConnections(connections);
    return connections.GetCount();
}

std::vector<unsigned int> Ports(OcaNetworkDanteFlow const &flow)
{
    auto const &items = flow.GetMediaPorts().GetItems();
    return std::vector<unsigned int>(items.begin(), items.end());
}

OcaList<unsigned int> List(std::vector<unsigned int> const &numbers)
{
    OcaList<unsigned int> list;
    for (unsigned int number : numbers) {
        list.Add(number);
    }
    return list;
}
} // namespace

class TestOcaNetworkDante : public QObject
{
    Q_OBJECT

private slots:
    void withoutNode();
    void initMediaPorts();
    void initFailures();
    void flows();
    void latencyEncodingAndName();
    void nodeEvents();
    void teardown();
};

void TestOcaNetworkDante::withoutNode()
{
    OcaDeviceFixture fixture;
    DanteAgent agent;
    QVERIFY(agent.added);
    OcaNetworkDante &network = agent.network;
    unsigned int next = 0;
    QVERIFY(!network.InitMediaPorts(FirstPort, next));
    QCOMPARE(next, FirstPort);
    QVERIFY(agent.port(FirstPort) == nullptr);

    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(4, 1), List({ 4100 }))), 2);
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(4, 2), static_cast<unsigned short>(1))), 7);
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(4, 8))), 7);
    QCOMPARE(int(network.SetEncoding(OCAENCODING_PCM16)), 7);
    QCOMPARE(int(network.SetRxLatency(0.0f)), 0);
    QCOMPARE(int(network.SetRxLatency(0.001f)), 7);
    OcaNetworkNodeID id;
    QCOMPARE(int(network.GetIDAdvertised(id)), 2);
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(4, 10))), 11);
    // No control traffic: status and statistics are not implemented.
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 6))), 8);
    OcaClassIdentification identification;
    network.GetClassIdentification(identification);
    unsigned short const fields[] = { 1, 2, 1, 1 };
    QCOMPARE(identification.GetClassID(), OcaClassID(4, fields));
}

void TestOcaNetworkDante::initMediaPorts()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &node = host.node();
    TwoByTwo(node);
    node.transmit[1].muted = 1;
    node.transmit[0].encodings = { 1, 2, 3 };
    // Flows the node has already: flow 3 names a channel without a port.
    node.flows = { { 1, { 0, 1 } }, { 3, { 1, 9 } } };
    DanteAgent agent;
    RecordingEventDelegate events;
    QVERIFY(agent.network.AddEventSubscription(OcaEventID(1, 1), events));
    unsigned int next = 0;
    QVERIFY(agent.network.InitMediaPorts(FirstPort, next));
    QCOMPARE(next, FirstPort + 4);

    struct Expected
    {
        char const *role;
        OcaNetworkMediaSourceOrSink direction;
        OcaNetworkMediaPortStatus status;
        int connections;
    };
    Expected const expected[] = {
        { "MediaPort source for channel 0", OCANETWORKMEDIASOURCEORSINK_SOURCE,
          OCANETWORKMEDIAPORTSTATUS_OPEN, 0 },
        { "MediaPort source for channel 1", OCANETWORKMEDIASOURCEORSINK_SOURCE,
          OCANETWORKMEDIAPORTSTATUS_OPEN, 0 },
        { "MediaPort sink for channel 0", OCANETWORKMEDIASOURCEORSINK_SINK,
          OCANETWORKMEDIAPORTSTATUS_OPEN, 0 },
        { "MediaPort sink for channel 1", OCANETWORKMEDIASOURCEORSINK_SINK,
          OCANETWORKMEDIAPORTSTATUS_CONNECTED, 1 },
    };
    for (unsigned int i = 0; i < 4; ++i) {
        OcaNetworkMediaPortDante *port = agent.port(FirstPort + i);
        QVERIFY(port != nullptr);
        OcaString role;
        port->GetRole(role);
        QCOMPARE(role, OcaString(expected[i].role));
        OcaNetworkMediaSourceOrSink direction = OCANETWORKMEDIASOURCEORSINK_NONE;
        port->GetSourceOrSink(direction);
        QCOMPARE(int(direction), int(expected[i].direction));
        QCOMPARE(int(port->GetChannel()), int(i % 2));
        QCOMPARE(int(StatusOf(*port)), int(expected[i].status));
        QCOMPARE(ConnectionCount(*port), expected[i].connections);
        unsigned int network = 0;
        port->GetNetwork(network);
        QCOMPARE(network, NetworkONo);
    }
    OcaList<unsigned int> registered;
    agent.network.GetMediaPorts(registered);
    QCOMPARE(int(registered.GetCount()), 4);
    // What the node said of each channel.
    OcaMuteState mute = OCAMUTESTATE_UNMUTED;
    agent.port(FirstPort + 1)->GetMuteState(mute);
    QCOMPARE(int(mute), int(OCAMUTESTATE_MUTED));
    OcaList<OcaEncoding> encodings;
    agent.port(FirstPort)->GetEncodings(encodings);
    QCOMPARE(int(encodings.GetCount()), 3);
    QCOMPARE(int(encodings.GetItem(2)), int(OCAENCODING_PCM32));
    OcaNetworkMediaPortID portID;
    agent.port(FirstPort + 2)->GetIDAdvertised(portID);
    QVERIFY(portID == OcaNetworkDanteMediaPortID(OcaString("rx0")));

    float latency = 0;
    agent.network.GetMaxRxLatency(latency);
    QCOMPARE(latency, 0.005f);
    agent.network.GetRxLatency(latency);
    QCOMPARE(latency, 0.002f);
    OcaNetworkDante::Flows flows;
    agent.network.GetMulticastFlows(flows);
    QCOMPARE(int(flows.GetCount()), 2);
    QCOMPARE(Ports(flows.GetEntries().at(1)),
             (std::vector<unsigned int> { FirstPort, FirstPort + 1 }));
    QCOMPARE(Ports(flows.GetEntries().at(3)), std::vector<unsigned int> { FirstPort + 1 });
    // Flows found at start raise no events, and the scan stops after the last flow.
    for (int i = 0; i < events.count(); ++i) {
        QVERIFY(events.at<OcaNetworkDante::Flows>(i) == nullptr);
    }
    QCOMPARE(node.callCount("GetTxFlow"), 4);
    agent.network.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkDante::initFailures()
{
    {
        // A node query fails on the first transmit channel: nothing more happens.
        OcaDeviceFixture fixture;
        FakeDanteHost host;
        TwoByTwo(host.node());
        host.node().refused = { "GetChannelMute" };
        DanteAgent agent;
        unsigned int next = 0;
        QVERIFY(!agent.network.InitMediaPorts(FirstPort, next));
        QCOMPARE(next, FirstPort);
        QVERIFY(agent.port(FirstPort) == nullptr);
        QCOMPARE(host.node().callCount("GetTxFlow"), 0);
        QCOMPARE(host.node().callCount("GetChannelName 0 0"), 0);
    }
    {
        // The root block refuses the second port: the first stays, the rest get none.
        OcaDeviceFixture fixture;
        FakeDanteHost host;
        TwoByTwo(host.node());
        OcaWorker occupant(FirstPort + 1, true, OcaString("w"), OcaList<OcaPort>());
        QVERIFY(OcaBlock::GetRootBlock()->AddObject(occupant));
        DanteAgent agent;
        unsigned int next = 0;
        QVERIFY(!agent.network.InitMediaPorts(FirstPort, next));
        QCOMPARE(next, FirstPort + 1);
        QVERIFY(agent.port(FirstPort) != nullptr);
        QVERIFY(agent.port(FirstPort + 2) == nullptr);
        OcaList<unsigned int> registered;
        agent.network.GetMediaPorts(registered);
        QCOMPARE(registered.GetItems(), std::vector<unsigned int> { FirstPort });
    }
}

void TestOcaNetworkDante::flows()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &node = host.node();
    TwoByTwo(node);
    DanteAgent agent;
    unsigned int next = 0;
    QVERIFY(agent.network.InitMediaPorts(FirstPort, next));
    RecordingEventDelegate events;
    QVERIFY(agent.network.AddEventSubscription(OcaEventID(1, 1), events));
    node.calls.clear();
    OcaCommandRunner runner;

    // Channels from the Dante ports only; the record keeps the list as given.
    QCOMPARE(
        int(runner.run(agent.network, 6, OcaMethodID(4, 1),
                       List({ OcaBlock::GetRootBlock()->GetObjectNumber(), FirstPort + 1, 4999 }))),
        0);
    unsigned short id = 0;
    QVERIFY(runner.outputs(id));
    QCOMPARE(int(id), 1);
    QCOMPARE(int(agent.network.CreateMulticastSourceFlow(List({ FirstPort + 3 }), id)), 0);
    QCOMPARE(int(id), 2);
    QCOMPARE(node.calls, (std::vector<std::string> { "CreateTxFlow 1 1", "CreateTxFlow 1 1" }));
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 1 }));
    QCOMPARE(int(events.at<OcaNetworkDante::Flows>(1)->GetChangeType()),
             int(OCAPROPERTYCHANGETYPE_ITEM_ADDED));
    QCOMPARE(int(runner.run(agent.network, 6, OcaMethodID(4, 5))), 0);
    OcaNetworkDante::Flows flows;
    QVERIFY(runner.outputs(flows));
    QCOMPARE(int(flows.GetCount()), 2);
    QCOMPARE(int(flows.GetEntries().begin()->first), 1);
    QCOMPARE(Ports(flows.GetEntries().at(1)),
             (std::vector<unsigned int> { 100, FirstPort + 1, 4999 }));
    QCOMPARE(int(runner.run(agent.network, 6, OcaMethodID(4, 4), static_cast<unsigned short>(2))),
             0);
    OcaNetworkDanteFlow flow;
    QVERIFY(runner.outputs(flow));
    QCOMPARE(Ports(flow), std::vector<unsigned int> { FirstPort + 3 });
    QCOMPARE(int(agent.network.GetMulticastFlow(9, flow)), 7);

    // More than 255 ports: refused before the node is asked.
    std::vector<unsigned int> many(256, FirstPort);
    node.calls.clear();
    QCOMPARE(int(agent.network.CreateMulticastSourceFlow(List(many), id)), 7);
    many.pop_back();
    QCOMPARE(int(agent.network.CreateMulticastSourceFlow(List(many), id)), 0);
    QCOMPARE(node.callCount("CreateTxFlow 255 "), 1);
    QCOMPARE(node.calls.size(), std::size_t(1));

    // Refusals.
    node.refused = { "CreateTxFlow", "DeleteTxFlow" };
    QCOMPARE(int(agent.network.CreateMulticastSourceFlow(List({ FirstPort }), id)), 10);
    QVERIFY(fixture.sink().contains("Failed to create tx flow"));
    QCOMPARE(int(agent.network.DeleteFlow(2)), 10);
    QVERIFY(fixture.sink().contains("Failed to delete tx flow 2"));
    node.refused.clear();
    events.clear();
    QCOMPARE(int(agent.network.DeleteFlow(2)), 0);
    QCOMPARE(int(agent.network.DeleteFlow(2)), 7);
    QCOMPARE(int(events.at<OcaNetworkDante::Flows>(0)->GetChangeType()),
             int(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
    QCOMPARE(int(events.at<OcaNetworkDante::Flows>(0)->GetValue().GetCount()), 2);
    agent.network.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkDante::latencyEncodingAndName()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &node = host.node();
    TwoByTwo(node);
    DanteAgent agent;
    OcaNetworkDante &network = agent.network;
    unsigned int next = 0;
    QVERIFY(network.InitMediaPorts(FirstPort, next));
    RecordingEventDelegate events;
    QVERIFY(network.AddEventSubscription(OcaEventID(1, 1), events));
    node.calls.clear();

    // Both bounds are accepted; outside and NaN are not; the current value changes nothing.
    QCOMPARE(int(network.SetRxLatency(0.002f)), 0);
    QCOMPARE(int(network.SetRxLatency(0.001f)), 0);
    QCOMPARE(int(network.SetRxLatency(0.005f)), 0);
    QCOMPARE(int(network.SetRxLatency(0.0051f)), 7);
    QCOMPARE(int(network.SetRxLatency(0.0009f)), 7);
    QCOMPARE(int(network.SetRxLatency(std::numeric_limits<float>::quiet_NaN())), 7);
    QCOMPARE(node.calls, (std::vector<std::string> { "SetLatency 1000", "SetLatency 5000" }));
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 3, 3 }));
    node.refused = { "SetLatency" };
    QCOMPARE(int(network.SetRxLatency(0.003f)), 2);
    float latency = 0;
    network.GetRxLatency(latency);
    QCOMPARE(latency, 0.005f);
    node.refused.clear();
    events.clear();

    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(4, 8))), 0);
    OcaEncoding encoding = OCAENCODING_NONE;
    QVERIFY(runner.outputs(encoding));
    QCOMPARE(int(encoding), int(OCAENCODING_PCM24));
    QCOMPARE(int(network.SetEncoding(OCAENCODING_PCM24)), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(4, 9), static_cast<unsigned char>(3))), 0);
    QCOMPARE(node.encoding, 3u);
    QCOMPARE(events.propertyIndexes(), std::vector<int> { 4 });
    node.refused = { "SetNodeEncoding" };
    QCOMPARE(int(network.SetEncoding(OCAENCODING_PCM16)), 2);
    node.refused = { "GetNodeEncoding" };
    QCOMPARE(int(network.GetEncoding(encoding)), 2);
    node.refused.clear();

    // The advertised ID is the node's name.
    OcaNetworkNodeID id;
    QCOMPARE(int(network.GetIDAdvertised(id)), 0);
    QVERIFY(id == OcaNetworkDanteNodeID(OcaString("fake-node")));
    QCOMPARE(int(network.SetIDAdvertised(OcaNetworkDanteNodeID(OcaString("stage-left")))), 0);
    QCOMPARE(node.nodeName, std::string("stage-left"));
    node.refused = { "SetNodeName" };
    QCOMPARE(int(network.SetIDAdvertised(OcaNetworkDanteNodeID(OcaString("x")))), 2);
    network.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkDante::nodeEvents()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    FakeDanteNode &node = host.node();
    node.addChannels(3, 2);
    DanteAgent agent;
    unsigned int next = 0;
    QVERIFY(agent.network.InitMediaPorts(FirstPort, next));
    OcaNetworkMediaPortDante &receive1 = *agent.port(FirstPort + 4);

    // Subscriptions reach the receive port of their channel; an empty text removes it.
    FakeDanteNode::raiseSubscription(1, "Out 3@amp");
    QCOMPARE(ConnectionCount(receive1), 1);
    QCOMPARE(ConnectionCount(*agent.port(FirstPort + 3)), 0);
    FakeDanteNode::raiseSubscription(7, "x@y"); // no such channel
    FakeDanteNode::raiseSubscription(1, "");
    QCOMPARE(ConnectionCount(receive1), 0);

    // Receive states.
    struct Row
    {
        std::uint8_t node;
        OcaNetworkMediaPortStatus port;
    };
    for (Row const row : { Row { 2, OCANETWORKMEDIAPORTSTATUS_CONNECTED },
                           Row { 0, OCANETWORKMEDIAPORTSTATUS_OPEN },
                           Row { 1, OCANETWORKMEDIAPORTSTATUS_IN_PROGRESS },
                           Row { 7, OCANETWORKMEDIAPORTSTATUS_CLOSED } }) {
        FakeDanteNode::raiseReceiveStatus(1, row.node);
        QCOMPARE(int(StatusOf(receive1)), int(row.port));
    }

    // Flows.
    RecordingEventDelegate events;
    QVERIFY(agent.network.AddEventSubscription(OcaEventID(1, 1), events));
    FakeDanteNode::raiseTxFlow(4, { 0, 5, 2 });
    QCOMPARE(fixture.count("Invalid tx channel number 5"), 1);
    OcaNetworkDanteFlow flow;
    QCOMPARE(int(agent.network.GetMulticastFlow(4, flow)), 0);
    QCOMPARE(Ports(flow), (std::vector<unsigned int> { FirstPort, FirstPort + 2 }));
    FakeDanteNode::raiseTxFlow(4, { 1 }); // known
    FakeDanteNode::raiseTxFlow(0, { 1 });
    FakeDanteNode::raiseTxFlow(6, {}); // no channels: a deletion of an unknown flow
    QCOMPARE(events.count(), 1);
    QCOMPARE(int(agent.network.GetMulticastFlow(4, flow)), 0);
    QCOMPARE(Ports(flow), (std::vector<unsigned int> { FirstPort, FirstPort + 2 }));
    FakeDanteNode::raiseTxFlow(4, {});
    QCOMPARE(int(agent.network.GetMulticastFlow(4, flow)), 7);
    QCOMPARE(events.count(), 2);
    QCOMPARE(int(events.at<OcaNetworkDante::Flows>(1)->GetChangeType()),
             int(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
    agent.network.RemoveEventSubscription(OcaEventID(1, 1));

    // A controller's deletion: the node reports the end of the subscription from inside.
    unsigned short id = 0;
    FakeDanteNode::raiseSubscription(0, "a@b");
    OcaNetworkMediaPort::Connections connections;
    agent.port(FirstPort + 3)->GetConnections(connections);
    id = connections.GetItem(0).GetID();
    node.during = [](std::string const &operation) {
        if (operation == "UnsubscribeChannel") {
            FakeDanteNode::raiseSubscription(0, "");
        }
    };
    QCOMPARE(int(agent.port(FirstPort + 3)->DeleteConnection(id)), 0);
    node.during = nullptr;
    QCOMPARE(ConnectionCount(*agent.port(FirstPort + 3)), 0);
}

void TestOcaNetworkDante::teardown()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    TwoByTwo(host.node());
    OcaNetworkDante network(NetworkONo, true, OcaString("dante"),
                            OcaNetworkDanteNodeID(OcaString("id")),
                            OcaList<OcaNetworkSystemInterfaceID>());
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(network));
    QVERIFY(network.Initialize(0, 0, 0, 256));
    unsigned int next = 0;
    QVERIFY(network.InitMediaPorts(FirstPort, next));
    network.Teardown();
    for (unsigned int number = FirstPort; number < next; ++number) {
        QVERIFY(OcaBlock::GetRootBlock()->GetObject(number) == nullptr);
    }
    OcaList<unsigned int> registered;
    network.GetMediaPorts(registered);
    QCOMPARE(int(registered.GetCount()), 0);
    // Events for the ports that went are dropped.
    FakeDanteNode::raiseSubscription(1, "a@b");
    FakeDanteNode::raiseReceiveStatus(1, 2);
}

QTEST_GUILESS_MAIN(TestOcaNetworkDante)
#include "tst_ocanetworkdante.moc"
