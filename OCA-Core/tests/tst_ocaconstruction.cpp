// Device construction and the OCP.1 connect parameters and network identifiers.
#include "OcaBlock.h"
#include "OcaDeviceBuilder.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaDirector.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1NetworkNodeID.h"
#include "Ocp1NetworkSystemInterfaceID.h"
#include "Ocp1TestBytes.h"

#include <QtTest>

#include <memory>
#include <string>
#include <vector>

namespace {
// Records every step; the step named in failAt answers false.
class RecordingBuilder : public OcaBuilder
{
public:
    std::vector<std::string> steps;
    std::string failAt;

#define RECORD_STEP(Name, ...)                                                                     \
    bool Name(__VA_ARGS__) override                                                                \
    {                                                                                              \
        steps.push_back(#Name);                                                                    \
        return failAt != #Name;                                                                    \
    }
    RECORD_STEP(BuildDeviceManager)
    RECORD_STEP(BuildDeviceTimeManager)
    RECORD_STEP(BuildSecurityManager, bool)
    RECORD_STEP(BuildFirmwareManager)
    RECORD_STEP(BuildPowerManager)
    RECORD_STEP(BuildSubscriptionManager, unsigned short)
    RECORD_STEP(BuildNetworkManager)
    RECORD_STEP(BuildMediaClockManager)
    RECORD_STEP(BuildLibraryManager, bool)
    RECORD_STEP(BuildAudioProcessingManager)
    RECORD_STEP(BuildRootBlock)
    RECORD_STEP(DestroyRootBlock)
    RECORD_STEP(DestroyAudioProcessingManager)
    RECORD_STEP(DestroyLibraryManager)
    RECORD_STEP(DestroyMediaClockManager)
    RECORD_STEP(DestroyNetworkManager)
    RECORD_STEP(DestroySubscriptionManager)
    RECORD_STEP(DestroyPowerManager)
    RECORD_STEP(DestroyFirmwareManager)
    RECORD_STEP(DestroySecurityManager)
    RECORD_STEP(DestroyDeviceTimeManager)
    RECORD_STEP(DestroyDeviceManager)
#undef RECORD_STEP
};

// The framework's builder with the firmware steps an application adds; the security step may
// be made to fail.
class ApplicationBuilder : public OcaDeviceBuilder
{
public:
    bool failSecurity = false;
    bool BuildSecurityManager(bool secureControl) override
    {
        return !failSecurity && OcaDeviceBuilder::BuildSecurityManager(secureControl);
    }
    bool BuildFirmwareManager() override
    {
        ++firmwareBuilt;
        return true;
    }
    bool DestroyFirmwareManager() override { return true; }
    int firmwareBuilt = 0;
};

std::vector<unsigned int> ManagerNumbers()
{
    OcaList<OcaManagerDescriptor> managers;
    OcaDeviceManager::GetInstance()->GetManagers(managers);
    std::vector<unsigned int> numbers;
    for (OcaManagerDescriptor const &descriptor : managers.GetItems()) {
        numbers.push_back(descriptor.GetObjectNumber());
    }
    return numbers;
}

QByteArray Hex(OcaBlob const &blob)
{
    return QByteArray(reinterpret_cast<char const *>(blob.GetData()), blob.GetDataSize()).toHex();
}

OcaBlob Blob(QByteArray const &bytes)
{
    return OcaBlob(static_cast<unsigned short>(bytes.size()),
                   reinterpret_cast<unsigned char const *>(bytes.constData()));
}

// An interface handle blob with this IP-parameters type byte.
QByteArray Handle(char const *type)
{
    return Ocp1Hex("00000002 18 0000 0000 0000 01 0000000000000064") + Ocp1Hex(type) +
        Ocp1Hex("010203040506");
}
} // namespace

class TestOcaConstruction : public QObject
{
    Q_OBJECT

private slots:
    void buildOrder();
    void stopAtFailingStep();
    void deviceBuilder();
    void networkAddress_data();
    void networkAddress();
    void nodeID();
    void systemInterface_data();
    void systemInterface();
    void systemInterfaceList();
    void connectParameters();
};

void TestOcaConstruction::buildOrder()
{
    RecordingBuilder builder;
    OcaDirector director(builder, 3, true, true);
    QVERIFY(director.ConstructObjects());
    std::vector<std::string> const built = builder.steps;
    QCOMPARE(built,
             (std::vector<std::string> {
                 "BuildRootBlock", "BuildDeviceManager", "BuildDeviceTimeManager",
                 "BuildSecurityManager", "BuildFirmwareManager", "BuildPowerManager",
                 "BuildSubscriptionManager", "BuildNetworkManager", "BuildMediaClockManager",
                 "BuildLibraryManager", "BuildAudioProcessingManager" }));
    builder.steps.clear();
    QVERIFY(director.DestructObjects());
    QCOMPARE(builder.steps.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        std::string expected = built[built.size() - 1 - i];
        expected.replace(0, 5, "Destroy");
        QCOMPARE(builder.steps[i], expected);
    }
    QCOMPARE(OcaConnectParameters().ToString().GetText(), std::string());
}

void TestOcaConstruction::stopAtFailingStep()
{
    RecordingBuilder recording;
    recording.failAt = "BuildSecurityManager";
    QVERIFY(!OcaDirector(recording, 0, false, false).ConstructObjects());
    QCOMPARE(recording.steps.back(), std::string("BuildSecurityManager"));
    QCOMPARE(recording.steps.size(), std::size_t(4));

    OcaDeviceFixture fixture;
    ApplicationBuilder builder;
    builder.failSecurity = true;
    QVERIFY(!OcaDirector(builder, 0, false, false).ConstructObjects());
    QCOMPARE(builder.firmwareBuilt, 0);
    QCOMPARE(ManagerNumbers(), (std::vector<unsigned int> { 1 }));
}

void TestOcaConstruction::deviceBuilder()
{
    OcaDeviceFixture fixture;
    ApplicationBuilder builder;
    OcaDirector director(builder, 0, false, false);
    QVERIFY(director.ConstructObjects());
    QCOMPARE(builder.firmwareBuilt, 1);
    QCOMPARE(ManagerNumbers(), (std::vector<unsigned int> { 1, 2, 4, 6 }));
    OcaRoot *root = OcaBlock::GetRootBlock()->GetObject(100);
    QVERIFY(root != nullptr);
    QVERIFY(director.DestructObjects());
    QCOMPARE(ManagerNumbers(), (std::vector<unsigned int> {}));
    // The device manager can be built again: the configuration handler was given back.
    QVERIFY(director.ConstructObjects());
    QVERIFY(director.DestructObjects());
}

void TestOcaConstruction::networkAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("blob");

    QTest::newRow("nine characters")
        << "device-01" << 50000
        << QByteArray("0009") + QByteArray("device-01").toHex() + QByteArray("c350");
    QTest::newRow("empty") << "" << 0 << QByteArray("00000000");
}

void TestOcaConstruction::networkAddress()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QByteArray, blob);

    OcaDeviceFixture fixture;
    Ocp1NetworkAddress const address(OcaString(host.toStdString()),
                                     static_cast<unsigned short>(port));
    QCOMPARE(Hex(address.GetValue()), blob);
    std::unique_ptr<Ocp1NetworkAddress> back(Ocp1NetworkAddress::CreateFromBase(address));
    QVERIFY(back);
    QCOMPARE(back->GetDestHostOrIPAddress().GetText(), host.toStdString());
    QCOMPARE(int(back->GetPort()), port);
    Ocp1NetworkAddress read;
    QVERIFY(Ocp1Unmarshal(Ocp1Marshal(address), read));
    QCOMPARE(int(read.GetPort()), port);
    QVERIFY(read == address);
}

void TestOcaConstruction::nodeID()
{
    OcaDeviceFixture fixture;
    QByteArray const exact = Ocp1Hex("0003 616263");
    std::unique_ptr<Ocp1NetworkNodeID> node(
        Ocp1NetworkNodeID::CreateFromBase(OcaNetworkNodeID(Blob(exact))));
    QVERIFY(node);
    QCOMPARE(node->GetNodeID().GetText(), std::string("abc"));
    QVERIFY(!Ocp1NetworkNodeID::CreateFromBase(OcaNetworkNodeID(Blob(exact + Ocp1Hex("00")))));
    QCOMPARE(fixture.count("Network node ID not an Ocp1NetworkNodeID"), 1);

    // A port-less address is no OCP.1 address; bytes after the port are ignored.
    QVERIFY(!Ocp1NetworkAddress::CreateFromBase(OcaNetworkAddress(Blob(exact))));
    QCOMPARE(fixture.count("Network address not an Ocp1NetworkAddress"), 1);
    std::unique_ptr<Ocp1NetworkAddress> longer(
        Ocp1NetworkAddress::CreateFromBase(OcaNetworkAddress(Blob(exact + Ocp1Hex("0050 ff")))));
    QVERIFY(longer);
    QCOMPARE(int(longer->GetPort()), 80);

    Ocp1NetworkNodeID read(OcaString("x"));
    QVERIFY(!Ocp1Unmarshal(Ocp1Hex("0004") + exact + Ocp1Hex("00"), read));
    QVERIFY(Ocp1Unmarshal(Ocp1Hex("0005") + exact, read));
    QCOMPARE(read.GetNodeID().GetText(), std::string("abc"));
}

void TestOcaConstruction::systemInterface_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("handle");
    QTest::addColumn<bool>("valid");

    QByteArray const ip = Ocp1Marshal(OcaString("10.0.0.2"));
    QTest::newRow("static") << ip << Handle("03") << true;
    QTest::newRow("type 4") << ip << Handle("04") << false;
    QTest::newRow("bytes after the address") << ip + Ocp1Hex("00") << Handle("03") << false;
    QTest::newRow("bytes after the handle") << ip << Handle("03") + Ocp1Hex("00") << false;
}

void TestOcaConstruction::systemInterface()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, handle);
    QFETCH(bool, valid);

    OcaDeviceFixture fixture;
    OcaNetworkSystemInterfaceID const base(Blob(handle), OcaNetworkAddress(Blob(address)));
    std::unique_ptr<Ocp1NetworkSystemInterfaceID> made(
        Ocp1NetworkSystemInterfaceID::CreateFromBase(base));
    QCOMPARE(made != nullptr, valid);
    QCOMPARE(fixture.count("Network System Interface ID not an Ocp1NetworkSystemInterfaceID."),
             valid ? 0 : 1);
    if (valid) {
        QCOMPARE(int(made->GetIPParametersType()), int(OCP1IPPARAMETERSTYPE_STATIC));
        QCOMPARE(made->GetIPAddress().GetText(), std::string("10.0.0.2"));
        QCOMPARE(made->GetInterfaceIndex(), 2u);
        QCOMPARE(int(made->GetSubnetMaskLength()), 24);
        QVERIFY(made->GetLinkUp());
        QCOMPARE(made->GetAdapterSpeed(), 100ull);
        QCOMPARE(int(made->GetMacAddress().GetData()[5]), 6);
        // The rebuilt blobs are the ones read.
        QVERIFY(static_cast<OcaNetworkSystemInterfaceID const &>(*made) == base);
    }
}

void TestOcaConstruction::systemInterfaceList()
{
    OcaDeviceFixture fixture;
    unsigned char const mac[6] = { 1, 2, 3, 4, 5, 6 };
    Ocp1NetworkSystemInterfaceID const full(
        3, OcaString("192.168.1.5"), 16, OcaString("192.168.1.1"), OcaString("192.168.1.1"),
        OcaString("local"), true, 1000, OCP1IPPARAMETERSTYPE_DHCP, OcaBlobFixedLen<6>(mac));
    OcaList<Ocp1NetworkSystemInterfaceID> list;
    list.Add(full);
    list.Add(Ocp1NetworkSystemInterfaceID(4));
    OcaList<Ocp1NetworkSystemInterfaceID> read;
    QVERIFY(Ocp1Unmarshal(Ocp1Marshal(list), read));
    QCOMPARE(int(read.GetCount()), 2);
    QCOMPARE(read.GetItem(0).GetDnsDomainName().GetText(), std::string("local"));
    QCOMPARE(int(read.GetItem(0).GetIPParametersType()), int(OCP1IPPARAMETERSTYPE_DHCP));
    QCOMPARE(read.GetItem(1).GetInterfaceIndex(), 4u);
    OcaList<OcaNetworkSystemInterfaceID> const bases =
        Ocp1NetworkSystemInterfaceID::ToBaseList(read);
    QCOMPARE(Ocp1Marshal(bases), Ocp1Marshal(list));
    QCOMPARE(read.ToString().GetText(), std::string("count: 2"));
}

void TestOcaConstruction::connectParameters()
{
    Ocp1ConnectParameters const parameters(OcaString("amp.local"), 50000, SocketNetworkProtocolIPv6,
                                           nullptr, OcaString("Amp 1"), false, OcaString());
    QCOMPARE(parameters.ToString().GetText(),
             std::string("destHostOrIPAddress: amp.local,port: 50000,socketNetworkType: IPv6,"
                         "deviceName: Amp 1,secure: false,pskIdentity: "));
    OcaConnectParameters const &base = parameters;
    QCOMPARE(base.ToString().GetText(), parameters.ToString().GetText());
    QCOMPARE(int(parameters.GetSocketNetworkType()), 1);
    QVERIFY(parameters.GetServiceBrowser() == nullptr);
}

QTEST_GUILESS_MAIN(TestOcaConstruction)
#include "tst_ocaconstruction.moc"
