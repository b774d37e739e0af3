// The network media port base: connection IDs, the setter sequence, network registration and
// the status.
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaNetworkMediaPort.h"
#include "RecordingEventDelegate.h"
#include "TestNetwork.h"

#include <QtTest>

#include <string>
#include <vector>

namespace {
// A media port whose hooks answer a scripted status and log their calls.
class TestMediaPort : public OcaNetworkMediaPort
{
public:
    TestMediaPort(unsigned int number, unsigned int network)
        : OcaNetworkMediaPort(number, true, OcaString("port"), OcaList<OcaPort>(), network,
                              OcaNetworkMediaPortID(), OCANETWORKMEDIAPROTOCOL_NONE,
                              OCANETWORKMEDIASOURCEORSINK_SINK, Map(1))
    { }
    static ChannelMap Map(unsigned short index)
    {
        ChannelMap map;
        map.Add(OcaMapItem<unsigned short, OcaPortID>(1, OcaPortID(OCAPORTMODE_INPUT, index)));
        return map;
    }

    OcaStatus SetNetworkValue(unsigned int network) override
    {
        return log("network:" + std::to_string(network));
    }
    OcaStatus SetIDAdvertisedValue(OcaNetworkMediaPortID const &) override { return log("id"); }
    OcaStatus SetSourceOrSinkValue(OcaNetworkMediaSourceOrSink) override { return log("dir"); }
    OcaStatus SetMapValue(ChannelMap const &) override { return log("map"); }
    OcaStatus InternalAddConnection(OcaNetworkMediaConnection const &) override
    {
        return log("add");
    }
    OcaStatus InternalDeleteConnection(OcaNetworkMediaConnection const &c) override
    {
        return log("delete:" + std::to_string(c.GetID()));
    }
    OcaStatus Status(OcaNetworkMediaPortStatus status) { return StatusChanged(status); }
    // Filling thousands of connections without copying the list for an event each time:
    // the addition stands, only its event is skipped.
    OcaStatus GetConnectionsValue(Connections &connections) const override
    {
        return quietList ? OCASTATUS_DEVICE_ERROR
                         : OcaNetworkMediaPort::GetConnectionsValue(connections);
    }
    // Adds connections until the counter has handed out the given ID.
    bool Fill(unsigned short last)
    {
        quietList = true;
        unsigned short id = 0;
        while (id != last) {
            if (AddConnection(OcaNetworkMediaConnection(), id) != OCASTATUS_DEVICE_ERROR) {
                quietList = false;
                return false;
            }
        }
        quietList = false;
        return true;
    }

    bool quietList = false;

    OcaStatus hookStatus = OCASTATUS_OK;
    std::vector<std::string> calls;

private:
    OcaStatus log(std::string const &call)
    {
        calls.push_back(call);
        return hookStatus;
    }
};

OcaNetworkMediaConnection Connection(unsigned short id)
{
    OcaNetworkMediaConnection connection;
    connection.SetID(id);
    connection.SetLabel(OcaString("c"));
    return connection;
}

bool Lists(TestNetwork const &network, unsigned int port)
{
    OcaList<unsigned int> ports;
    network.GetMediaPorts(ports);
    return ports.Contains(port);
}
} // namespace

class TestOcaNetworkMediaPort : public QObject
{
    Q_OBJECT

private slots:
    void connectionIds();
    void idExhaustion();
    void deleteUnknown();
    void setters();
    void networkMembership();
    void refusedNetworkChange();
    void status();
};

void TestOcaNetworkMediaPort::connectionIds()
{
    OcaDeviceFixture fixture;
    TestMediaPort port(8000, 0);
    // Network 0 is no network: nothing to register with, nothing logged.
    QCOMPARE(fixture.sink().entries().size(), std::size_t(0));
    OcaCommandRunner runner;
    unsigned short id = 0;
    QCOMPARE(int(runner.run(port, 6, OcaMethodID(3, 10), Connection(77))), 0);
    QVERIFY(runner.outputs(id));
    QCOMPARE(int(id), 1);
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 0);
    QCOMPARE(int(id), 2);
    QCOMPARE(int(port.DeleteConnection(1)), 0);
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 0);
    QCOMPARE(int(id), 3);
    OcaNetworkMediaPort::Connections connections;
    port.GetConnections(connections);
    QCOMPARE(int(connections.GetCount()), 2);
    QCOMPARE(int(connections.GetItem(0).GetID()), 2);
    QCOMPARE(connections.GetItem(1).GetLabel(), OcaString("c"));
    QCOMPARE(port.calls, (std::vector<std::string> { "add", "add", "delete:1", "add" }));
    // After 65535 comes 1, never 0.
    for (unsigned int i = 3; i < 65535; ++i) {
        QCOMPARE(int(port.GenerateId(id)), 0);
    }
    QCOMPARE(int(id), 65535);
    QCOMPARE(int(port.DeleteConnection(2)), 0);
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 0);
    QCOMPARE(int(id), 1);
}

void TestOcaNetworkMediaPort::idExhaustion()
{
    OcaDeviceFixture fixture;
    TestMediaPort port(8000, 0);
    unsigned short id = 0;
    QVERIFY(port.Fill(65535));
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 9);
    QVERIFY(fixture.sink().contains("All network media connection ids are in use"));
    // The only free ID is the one handed out last: the search does not try it again.
    QCOMPARE(int(port.DeleteConnection(65535)), 0);
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 9);
    OcaNetworkMediaPort::Connections connections;
    port.GetConnections(connections);
    QCOMPARE(int(connections.GetCount()), 65534);
}

void TestOcaNetworkMediaPort::deleteUnknown()
{
    OcaDeviceFixture fixture;
    TestMediaPort port(8000, 0);
    QCOMPARE(int(port.DeleteConnection(5)), 9);
    QVERIFY(fixture.sink().contains("Connection 5 not associated with media port 8000"));
    QVERIFY(port.calls.empty());
    // A refusing hook keeps the connection.
    unsigned short id = 0;
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 0);
    port.hookStatus = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(port.DeleteConnection(id)), 2);
    QCOMPARE(int(port.AddConnection(Connection(0), id)), 2);
    OcaNetworkMediaPort::Connections connections;
    port.GetConnections(connections);
    QCOMPARE(int(connections.GetCount()), 1);
}

void TestOcaNetworkMediaPort::setters()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    TestMediaPort port(8000, 0);
    QVERIFY(port.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(port.SetIDAdvertised(OcaNetworkMediaPortID())), 0);
    QCOMPARE(int(port.SetSourceOrSink(OCANETWORKMEDIASOURCEORSINK_SINK)), 0);
    QCOMPARE(int(port.SetMap(TestMediaPort::Map(1))), 0);
    QVERIFY(port.calls.empty());
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(port.SetMap(TestMediaPort::Map(2))), 0);
    QCOMPARE(int(port.SetSourceOrSink(OCANETWORKMEDIASOURCEORSINK_SOURCE)), 0);
    QCOMPARE(port.calls, (std::vector<std::string> { "map", "dir" }));
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 4, 3 }));
    port.hookStatus = OCASTATUS_NOT_IMPLEMENTED;
    QCOMPARE(int(port.SetSourceOrSink(OCANETWORKMEDIASOURCEORSINK_NONE)), 8);
    OcaNetworkMediaSourceOrSink direction = OCANETWORKMEDIASOURCEORSINK_NONE;
    port.GetSourceOrSink(direction);
    QCOMPARE(int(direction), int(OCANETWORKMEDIASOURCEORSINK_SOURCE));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(port, 6, OcaMethodID(3, 6), static_cast<unsigned char>(3))), 6);
    QCOMPARE(int(runner.run(port, 6, OcaMethodID(3, 13))), 11);
    port.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaNetworkMediaPort::networkMembership()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestNetwork first(9000);
    TestNetwork second(9001);
    OcaWorker notNetwork(7000, true, OcaString("w"), OcaList<OcaPort>());
    QVERIFY(root.AddObject(first));
    QVERIFY(root.AddObject(second));
    QVERIFY(root.AddObject(notNetwork));
    {
        TestMediaPort port(8000, 9000);
        QVERIFY(Lists(first, 8000));
        QCOMPARE(int(port.SetNetwork(9000)), 0);
        QVERIFY(port.calls.empty());
        QCOMPARE(int(port.SetNetwork(9001)), 0);
        QVERIFY(!Lists(first, 8000));
        QVERIFY(Lists(second, 8000));
        QCOMPARE(int(port.SetNetwork(0)), 0);
        QVERIFY(!Lists(second, 8000));
        QCOMPARE(port.calls, (std::vector<std::string> { "network:9001", "network:0" }));
        QCOMPARE(int(port.SetNetwork(9001)), 0);
        // No network: 6, after leaving the old one.
        QCOMPARE(int(port.SetNetwork(7000)), 6);
        QVERIFY(fixture.sink().contains("Unable to add media port 8000 to network 7000"));
        QVERIFY(!Lists(second, 8000));
        unsigned int network = 1;
        port.GetNetwork(network);
        QCOMPARE(network, 0u);
        QCOMPARE(int(port.SetNetwork(9000)), 0);
    }
    // Destruction leaves the list.
    QVERIFY(!Lists(first, 8000));
    // Built with a number that is no network: logged, unregistered, and quiet on the way out.
    {
        TestMediaPort stray(8001, 7000);
        QVERIFY(fixture.sink().contains(
            "Network Media Port 8001 could not be added to network 7000 (rc = 2)"));
    }
    QVERIFY(!fixture.sink().contains("Network media port 8001 not associated"));
}

void TestOcaNetworkMediaPort::refusedNetworkChange()
{
    OcaDeviceFixture fixture;
    OcaBlock &root = *OcaBlock::GetRootBlock();
    TestNetwork first(9000);
    TestNetwork second(9001);
    QVERIFY(root.AddObject(first));
    QVERIFY(root.AddObject(second));
    TestMediaPort port(8000, 9000);
    port.hookStatus = OCASTATUS_NOT_IMPLEMENTED;
    QCOMPARE(int(port.SetNetwork(9001)), 8);
    QVERIFY(Lists(first, 8000));
    QVERIFY(!Lists(second, 8000));
    unsigned int network = 0;
    port.GetNetwork(network);
    QCOMPARE(network, 9000u);
}

void TestOcaNetworkMediaPort::status()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    TestMediaPort port(8000, 0);
    QVERIFY(port.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(port.Status(OCANETWORKMEDIAPORTSTATUS_CLOSED)), 0);
    QCOMPARE(events.count(), 0);
    QCOMPARE(int(port.Status(OCANETWORKMEDIAPORTSTATUS_CONNECTED)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 6 }));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(port, 6, OcaMethodID(3, 12))), 0);
    OcaNetworkMediaPortStatus status = OCANETWORKMEDIAPORTSTATUS_CLOSED;
    QVERIFY(runner.outputs(status));
    QCOMPARE(int(status), 3);
    // A status byte of 4 cannot be read.
    OcaMessageParameters parameters(16);
    QVERIFY(parameters.WriteParameters(std::make_tuple(static_cast<unsigned char>(4)),
                                       runner.writer()));
    auto read = std::make_tuple(status);
    QVERIFY(!parameters.ReadParameters(read, runner.reader(), false));
    port.RemoveEventSubscription(OcaEventID(1, 1));
}

QTEST_GUILESS_MAIN(TestOcaNetworkMediaPort)
#include "tst_ocanetworkmediaport.moc"
