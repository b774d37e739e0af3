// The security and network managers and the network agent with its parameter pool.
#include "OcaBlock.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaNetworkManager.h"
#include "OcaSecurityManager.h"
#include "Ocp1NetworkNodeID.h"
#include "Ocp1TestBytes.h"
#include "RecordingEventDelegate.h"
#include "StdoutCapture.h"
#include "TestNetwork.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {
// A network registered in the root block and with the network manager.
std::unique_ptr<TestNetwork> AddNetwork(unsigned int objectNumber,
                                        std::vector<std::string> *calls = nullptr)
{
    std::unique_ptr<TestNetwork> network(new TestNetwork(objectNumber, calls));
    OcaBlock::GetRootBlock()->AddObject(*network);
    network->Initialize(0, 0, 0, 256);
    return network;
}

OcaBlob Key(char const *text)
{
    return OcaBlob(static_cast<unsigned short>(std::strlen(text)),
                   reinterpret_cast<unsigned char const *>(text));
}

std::vector<std::uint8_t> Bytes(char const *text)
{
    return std::vector<std::uint8_t>(text, text + std::strlen(text));
}
} // namespace

class TestOcaManagers : public QObject
{
    Q_OBJECT

private slots:
    void securityNotAllowed();
    void securitySwitching();
    void preSharedKeys_data();
    void preSharedKeys();
    void keyStoreFailures();
    void networkRegistration();
    void controlSecurityRollback();
    void parameterPool();
    void poolExhaustion();
    void mediaPorts();
    void networkMethods();
    void dummyReaderWriter();
};

void TestOcaManagers::securityNotAllowed()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->Initialize();
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    QVERIFY(security->SetAllowSecureControlData(false));
    QVERIFY(security->Initialize());
    QVERIFY(!security->SetAllowSecureControlData(true));
    QVERIFY(!security->AllowSecureControlData());
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*security, 6, OcaMethodID(3, 1))), 8);
    QCOMPARE(int(runner.run(*security, 6, OcaMethodID(3, 2))), 8);
    QCOMPARE(int(runner.run(*security, 6, OcaMethodID(3, 6))), 11);
    QVERIFY(!security->IsSecureControlData());
    QVERIFY(security->Shutdown());
    QVERIFY(security->SetAllowSecureControlData(true));
}

void TestOcaManagers::securitySwitching()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->Initialize();
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    QVERIFY(security->SetAllowSecureControlData(true));
    QVERIFY(security->Initialize());
    RecordingEventDelegate events;
    QVERIFY(security->AddEventSubscription(OcaEventID(1, 1), events));
    std::unique_ptr<TestNetwork> network = AddNetwork(9000);

    network->securityResult = false;
    QCOMPARE(int(security->EnableControlSecurity()), 9);
    QVERIFY(!security->IsSecureControlData());
    QCOMPARE(events.count(), 0);

    network->securityResult = true;
    QCOMPARE(int(security->DisableControlSecurity()), 9);
    QCOMPARE(int(security->EnableControlSecurity()), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<bool>(0)->GetValue(), true);
    QCOMPARE(int(security->EnableControlSecurity()), 9);
    QVERIFY(security->IsSecureControlData());
    network->Teardown();
}

void TestOcaManagers::preSharedKeys_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<int>("inputs");

    // The store starts with "old" for identity "id"; the command carries "new". Delete takes
    // one input, add and change two; a wrong count is refused (6) before the session (9).
    QTest::newRow("add from an insecure session") << 7 << true << 4 << 9 << "old" << 2;
    QTest::newRow("delete from an insecure session") << 7 << true << 5 << 9 << "old" << 1;
    QTest::newRow("add while security is off") << 6 << false << 4 << 9 << "old" << 2;
    QTest::newRow("add") << 6 << true << 4 << 0 << "new" << 2;
    QTest::newRow("delete") << 6 << true << 5 << 0 << "" << 1;
    QTest::newRow("change") << 6 << true << 3 << 0 << "new" << 2;
    QTest::newRow("add, one input, insecure session") << 7 << true << 4 << 6 << "old" << 1;
    QTest::newRow("add, one input") << 6 << true << 4 << 6 << "old" << 1;
    QTest::newRow("change, one input, insecure session") << 7 << true << 3 << 6 << "old" << 1;
    QTest::newRow("delete, two inputs, insecure session") << 7 << true << 5 << 6 << "old" << 2;
    QTest::newRow("add, one input, security off") << 6 << false << 4 << 6 << "old" << 1;
}

void TestOcaManagers::preSharedKeys()
{
    QFETCH(int, session);
    QFETCH(bool, inUse);
    QFETCH(int, method);
    QFETCH(int, status);
    QFETCH(QString, storedAfter);
    QFETCH(int, inputs);

    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->Initialize();
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    security->SetAllowSecureControlData(true);
    QVERIFY(security->Initialize());
    std::unique_ptr<TestNetwork> network = AddNetwork(9000);
    network->secureSessions.insert(6);
    if (inUse) {
        QCOMPARE(int(security->EnableControlSecurity()), 0);
    }
    ScriptedConfiguration &config = fixture.config();
    config.keys["id"] = Bytes("old");
    OcaCommandRunner runner;
    auto const sessionID = static_cast<unsigned short>(session);
    OcaMethodID const methodID(3, static_cast<unsigned short>(method));
    OcaStatus const result = inputs == 1
        ? runner.run(*security, sessionID, methodID, OcaString("id"))
        : runner.run(*security, sessionID, methodID, OcaString("id"), Key("new"));
    QCOMPARE(int(result), status);
    if (storedAfter.isEmpty()) {
        QCOMPARE(int(config.keys.count("id")), 0);
    } else {
        QVERIFY(config.keys["id"] == Bytes(qPrintable(storedAfter)));
    }
    network->Teardown();
}

void TestOcaManagers::keyStoreFailures()
{
    OcaDeviceFixture fixture;
    OcaDeviceManager::GetInstance()->Initialize();
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    security->SetAllowSecureControlData(true);
    QVERIFY(security->Initialize());
    std::unique_ptr<TestNetwork> network = AddNetwork(9000);
    QCOMPARE(int(security->EnableControlSecurity()), 0);
    ScriptedConfiguration &config = fixture.config();
    config.keys["id"] = Bytes("old");

    QCOMPARE(int(security->DeletePreSharedKey(OcaString("unknown"))), 9);

    // A stored key longer than the read buffer is not removed from a truncated copy.
    config.reportedKeyLength["id"] = 600;
    QCOMPARE(int(security->DeletePreSharedKey(OcaString("id"))), 9);
    QCOMPARE(int(security->ChangePreSharedKey(OcaString("id"), Key("new"))), 9);
    QVERIFY(config.keys["id"] == Bytes("old"));
    config.reportedKeyLength.clear();

    // The new key cannot be stored: the old one is put back.
    config.refuseKeyAdds = 1;
    QCOMPARE(int(security->ChangePreSharedKey(OcaString("id"), Key("new"))), 9);
    QVERIFY(config.keys["id"] == Bytes("old"));
    QCOMPARE(int(security->ChangePreSharedKey(OcaString("id"), Key("new"))), 0);
    QVERIFY(config.keys["id"] == Bytes("new"));
    QVERIFY(!fixture.sink().contains("new"));
    network->Teardown();
}

void TestOcaManagers::networkRegistration()
{
    OcaDeviceFixture fixture;
    OcaNetworkManager *networks = OcaNetworkManager::GetInstance();
    RecordingEventDelegate events;
    QVERIFY(networks->AddEventSubscription(OcaEventID(1, 1), events));
    TestNetwork first(9000);
    TestNetwork second(9001);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(first));
    QVERIFY(networks->AddNetwork(first));
    QVERIFY(!networks->AddNetwork(first));
    QVERIFY(networks->AddNetwork(second));
    QCOMPARE(events.count(), 2);
    QCOMPARE(networks->GetNetwork(9000), static_cast<OcaNetwork *>(&first));
    // Registered, but not in the root block.
    QCOMPARE(networks->GetNetwork(9001), static_cast<OcaNetwork *>(nullptr));
    QCOMPARE(networks->GetNetwork(9002), static_cast<OcaNetwork *>(nullptr));
    networks->RemoveNetwork(first);
    auto const *removed = events.at<OcaList<unsigned int>>(2);
    QVERIFY(removed);
    QCOMPARE(int(removed->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
    QCOMPARE(removed->GetValue().GetCount(), static_cast<unsigned short>(1));
    QCOMPARE(removed->GetValue().GetItem(0), 9001u);
    networks->RemoveNetwork(first);
    QCOMPARE(events.count(), 3);

    OcaCommandRunner runner;
    OcaList<unsigned int> listed;
    QCOMPARE(int(runner.run(*networks, 6, OcaMethodID(3, 1))), 0);
    QVERIFY(runner.outputs(listed));
    QCOMPARE(listed.GetCount(), static_cast<unsigned short>(1));
    QCOMPARE(int(runner.run(*networks, 6, OcaMethodID(3, 2))), 11);
    networks->RemoveNetwork(second);
}

void TestOcaManagers::controlSecurityRollback()
{
    OcaDeviceFixture fixture;
    OcaNetworkManager *networks = OcaNetworkManager::GetInstance();
    QVERIFY(networks->EnableControlSecurity());
    std::vector<std::string> calls;
    std::unique_ptr<TestNetwork> first = AddNetwork(9000, &calls);
    std::unique_ptr<TestNetwork> second = AddNetwork(9001, &calls);
    std::unique_ptr<TestNetwork> third = AddNetwork(9002, &calls);
    second->securityResult = false;
    QVERIFY(!networks->EnableControlSecurity());
    QCOMPARE(calls, (std::vector<std::string> { "9000 enable", "9001 enable", "9000 disable" }));
    calls.clear();
    QVERIFY(!networks->DisableControlSecurity());
    QCOMPARE(calls, (std::vector<std::string> { "9000 disable", "9001 disable", "9000 enable" }));
    for (auto *network : { first.get(), second.get(), third.get() }) {
        network->Teardown();
    }
}

void TestOcaManagers::parameterPool()
{
    OcaDeviceFixture fixture;
    TestNetwork network(9000);
    QVERIFY(network.GetMessageParameterPool() == nullptr);
    QVERIFY(network.Initialize(1, 2, 3, 1024));
    OcaMessageParameters::Pool *pool = network.GetMessageParameterPool();
    QVERIFY(pool != nullptr);
    QCOMPARE(int(pool->GetMaxCount()), 9);
    QCOMPARE(int(pool->GetObjectCount()), 9);
    QCOMPARE(pool->GetBufferSize(), 1024u);
    QCOMPARE(int(network.headerCount()), 8);

    // A second call keeps the pool (buffers may be lent out) and still answers the
    // registration.
    QVERIFY(!network.Initialize(5, 0, 0, 6144));
    QCOMPARE(network.GetMessageParameterPool(), pool);
    QCOMPARE(fixture.count("its parameter pool is kept"), 1);
    network.Teardown();
    QVERIFY(network.GetMessageParameterPool() == nullptr);
    QVERIFY(OcaNetworkManager::GetInstance()->GetNetwork(9000) == nullptr);

    QVERIFY(network.Initialize(5, 0, 0, 6144));
    QCOMPARE(int(network.GetMessageParameterPool()->GetMaxCount()), 0);
    QCOMPARE(int(network.headerCount()), 8);
    TestNetwork twin(9000);
    QVERIFY(!twin.Initialize(5, 0, 0, 6144));
    QVERIFY(twin.GetMessageParameterPool() != nullptr);
    QCOMPARE(int(twin.headerCount()), 0);
    twin.Teardown();
    network.Teardown();
}

void TestOcaManagers::poolExhaustion()
{
    OcaDeviceFixture fixture;
    TestNetwork network(9000);
    network.Initialize(0, 0, 1, 64);
    OcaMessageParameters::Pool *pool = network.GetMessageParameterPool();
    QCOMPARE(int(pool->GetMaxCount()), 3);
    std::vector<OcaMessageParameters *> taken;
    StdoutCapture capture;
    for (int i = 0; i < 4; ++i) {
        taken.push_back(pool->RetrieveObject());
    }
    std::string const printed = capture.finish();
    QVERIFY(taken[2] != nullptr);
    QVERIFY(taken[3] == nullptr);
    QCOMPARE(int(std::count(printed.begin(), printed.end(), '\n')), 1);
    QVERIFY(printed.find("no more objects in the pool (m_objectCount 0, m_maxCount 3)") !=
            std::string::npos);
    for (OcaMessageParameters *parameters : taken) {
        pool->ReturnObject(parameters);
    }
    network.Teardown();
}

void TestOcaManagers::mediaPorts()
{
    OcaDeviceFixture fixture;
    TestNetwork network(9000);
    RecordingEventDelegate events;
    QVERIFY(network.AddEventSubscription(OcaEventID(1, 1), events));
    OcaRoot port(7000, false, OcaString("port"));
    OcaRoot other(7001, false, OcaString("port"));
    QCOMPARE(int(network.AddNetworkMediaPort(port)), 0);
    QCOMPARE(int(network.AddNetworkMediaPort(port)), 9);
    QCOMPARE(fixture.count("Network media port 7000 already associated with network 9000"), 1);
    QCOMPARE(int(network.DeleteNetworkMediaPort(other)), 9);
    QCOMPARE(fixture.count("Network media port 7001 not associated with network 9000"), 1);
    QCOMPARE(events.count(), 1);
    QCOMPARE(int(network.AddNetworkMediaPort(other)), 0);
    QCOMPARE(int(network.DeleteNetworkMediaPort(port)), 0);
    QCOMPARE(events.count(), 3);
    auto const *last = events.at<OcaList<unsigned int>>(2);
    QCOMPARE(int(last->GetChangeType()), int(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
    QVERIFY(last->GetValue() ==
            OcaList<unsigned int>(1, std::vector<unsigned int> { 7001 }.data()));
    OcaCommandRunner runner;
    OcaList<unsigned int> listed;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 11))), 0);
    QVERIFY(runner.outputs(listed));
    QCOMPARE(listed.GetCount(), static_cast<unsigned short>(1));
}

void TestOcaManagers::networkMethods()
{
    OcaDeviceFixture fixture;
    TestNetwork network(9000);
    RecordingEventDelegate events;
    QVERIFY(network.AddEventSubscription(OcaEventID(1, 1), events));
    OcaCommandRunner runner;
    OcaNetworkLinkType linkType = OCANETWORKLINKTYPE_NONE;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 1))), 0);
    QVERIFY(runner.outputs(linkType));
    QCOMPARE(int(linkType), int(OCANETWORKLINKTYPE_ETHERNET_WIRED));
    OcaNetworkControlProtocol control = OCANETWORKCONTROLPROTOCOL_NONE;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 4))), 0);
    QVERIFY(runner.outputs(control));
    QCOMPARE(int(control), int(OCANETWORKCONTROLPROTOCOL_OCP01));
    OcaNetworkStatistics statistics;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 7))), 0);
    QVERIFY(runner.outputs(statistics));
    QCOMPARE(statistics.GetRxErrors(), 2u);
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 15))), 11);

    Ocp1NetworkNodeID const same(OcaString("node"));
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 3), same)), 0);
    QCOMPARE(events.count(), 0);
    Ocp1NetworkNodeID const other(OcaString("other"));
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 3), other)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaNetworkNodeID>(0)->GetPropertyID(), OcaPropertyID(3, 2));
    network.idSetStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 3), same)), 10);
    OcaNetworkNodeID current;
    QCOMPARE(int(runner.run(network, 6, OcaMethodID(3, 2))), 0);
    QVERIFY(runner.outputs(current));
    QVERIFY(current == other);
    QCOMPARE(int(runner.runRaw(network, 6, OcaMethodID(3, 3), 2,
                               Ocp1Marshal(other) + Ocp1Marshal(other))),
             6);
    network.StatisticsChanged(OcaNetworkStatistics(3, 4));
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.propertyIndexes().back(), 8);
}

void TestOcaManagers::dummyReaderWriter()
{
    OcaDeviceFixture fixture;
    TestNetwork network(9000);
    IOcaWriter const &writer = network.GetWriter();
    IOcaReader const &reader = network.GetReader();
    unsigned char buffer[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    unsigned char *out = buffer;
    writer.Write(0x1234u, &out);
    QCOMPARE(out, buffer);
    QCOMPARE(writer.GetSize(0x1234u), 0u);
    QCOMPARE(GetSizeValue(OcaString("text"), writer), 0u);
    unsigned int left = 8;
    unsigned char const *in = buffer;
    unsigned int value = 0;
    QVERIFY(!reader.Read(left, &in, value));
    QCOMPARE(left, 8u);
    QCOMPARE(in, static_cast<unsigned char const *>(buffer));
}

QTEST_GUILESS_MAIN(TestOcaManagers)
#include "tst_ocamanagers.moc"
