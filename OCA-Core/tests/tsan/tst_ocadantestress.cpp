// The Dante network agent used from two threads: node events (subscriptions, receive states,
// flows) decoded on a node thread while the OCA thread adds and deletes the receive port's
// connection and creates and deletes flows. Bounded by iteration counts and a watchdog.
#include "BoundedThreads.h"
#include "FakeDanteNode.h"
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaNetworkDante.h"
#include "OcaNetworkMediaPortDante.h"
#include "TestNetwork.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <vector>

namespace {
constexpr int Iterations = 300;

OcaNetworkMediaConnection DanteConnection()
{
    OcaNetworkMediaConnection connection;
    connection.SetEndPoint(OcaNetworkMediaEndPoint(
        OCANETWORKMEDIAENDPOINTTYPE_NONE, OcaNetworkAddress(), OcaNetworkHostID(),
        OcaNetworkDanteNodeID(OcaString("amp")), OcaNetworkDanteMediaPortID(OcaString("out"))));
    return connection;
}
} // namespace

class TestOcaDanteStress : public QObject
{
    Q_OBJECT

private slots:
    void nodeEventsAgainstCommands();
};

void TestOcaDanteStress::nodeEventsAgainstCommands()
{
    OcaDeviceFixture fixture;
    FakeDanteHost host;
    host.node().addChannels(2, 2);
    OcaNetworkDante network(5000, true, OcaString("dante"), OcaNetworkDanteNodeID(OcaString("id")),
                            OcaList<OcaNetworkSystemInterfaceID>());
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(network));
    TestNetwork other(5001);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(other));
    unsigned int next = 0;
    QVERIFY(network.InitMediaPorts(4100, next));
    auto *port =
        dynamic_cast<OcaNetworkMediaPortDante *>(OcaBlock::GetRootBlock()->GetObject(4103));
    QVERIFY(port != nullptr);

    // The node thread only raises events; the node's operations run on the OCA thread alone.
    RunBounded({
        [] {
            for (int i = 0; i < Iterations; ++i) {
                FakeDanteNode::raiseSubscription(1, "ch@dev");
                FakeDanteNode::raiseReceiveStatus(1, static_cast<std::uint8_t>(i % 3));
                FakeDanteNode::raiseTxFlow(static_cast<std::uint16_t>(100 + i % 4), { 0, 1 });
                FakeDanteNode::raiseSubscription(1, "");
                FakeDanteNode::raiseTxFlow(static_cast<std::uint16_t>(100 + i % 4), {});
            }
        },
        [&] {
            OcaCommandRunner runner;
            for (int i = 0; i < Iterations; ++i) {
                unsigned short id = 0;
                if (port->AddConnection(DanteConnection(), id) == OCASTATUS_OK) {
                    port->DeleteConnection(id);
                }
                OcaNetworkMediaPort::Connections connections;
                port->GetConnections(connections);
                unsigned short flow = 0;
                OcaList<unsigned int> ports;
                ports.Add(4100);
                if (network.CreateMulticastSourceFlow(ports, flow) == OCASTATUS_OK) {
                    network.DeleteFlow(flow);
                }
                runner.run(network, 6, OcaMethodID(4, 5));
                runner.run(*port, 6, OcaMethodID(3, 12));
                // Refused (8), but the port's registration moves back and forth meanwhile.
                port->SetNetwork(5001);
            }
        },
    });
    // At most the one connection of the receive channel is left.
    OcaNetworkMediaPort::Connections connections;
    port->GetConnections(connections);
    QVERIFY(connections.GetCount() <= 1);
    network.Teardown();
}

QTEST_GUILESS_MAIN(TestOcaDanteStress)
#include "tst_ocadantestress.moc"
