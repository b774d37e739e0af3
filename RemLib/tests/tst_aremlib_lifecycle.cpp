// The library object's life: the public constructor over the fixture driver database, the
// ownership of the modules, and a teardown that no module report survives.
#include "RemLibFixture.h"

#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "CanLib/CCanRemote.h"
#include "OcaLib/COcaRemote.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace quorvel::RemLib;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

// The application's kind of subclass: the public constructor, and overrides that must not be
// reached once destruction has begun.
struct AppLib : ARemLib
{
    explicit AppLib(int *lateCalls = nullptr)
        : ARemLib(nullptr)
        , late(lateCalls)
    {
    }
    AppLib(const QList<ARemoteModule *> &modules, int *lateCalls)
        : ARemLib(nullptr, modules, nullptr)
        , late(lateCalls)
    {
    }
    ~AppLib() override { dying = true; }
    void onScanningInterfaces(bool finished, QList<CRemoteInterface> interfaces) override
    {
        count();
        ARemLib::onScanningInterfaces(finished, interfaces);
    }
    void onDevicePropertyChanged(const RemoteDriver::CDeviceProperty &property) override
    {
        count();
        ARemLib::onDevicePropertyChanged(property);
    }
    void count()
    {
        if (dying && late != nullptr)
            ++*late;
    }
    using ARemLib::m_canRemote;
    using ARemLib::m_moduleDeviceManager;
    using ARemLib::m_ocaRemote;
    using ARemLib::m_remoteDriver;
    using ARemLib::m_remoteModules;
    int *late = nullptr;
    bool dying = false;
};

// A module that reports while it is deleted, as the OCA module does while it closes its
// interfaces.
struct ClosingModule : DeviceFake
{
    using DeviceFake::DeviceFake;
    ~ClosingModule() override
    {
        emit interfaceClosing(QStringLiteral("oca0"), 1);
        emit interfaceClosed(QStringLiteral("oca0"), 1);
        emit scanningInterfaces(true);
        for (const quint16 id : devices.keys()) {
            CDeviceInfo info = devices[id].info;
            info.source = DS_Offline;
            emit deviceSourceChanged(id, info, DS_Connected);
            emit devicePropertyChanged(HavrelFixture::prop(id, 1, QStringLiteral("Gain")));
            emit deviceRemoved(id);
        }
        emit deviceAdded(77, CDeviceInfo());
        emit interfaceRemoved(CRemoteInterface());
    }
};

} // namespace

class TestARemLibLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void publicConstructor();
    void teardownReachesNobody();
    void ocaReportsArriveOnTheMainThreadQueued();
    void teardownWithAnOcaDeviceOnAnInterface();
    void theModulesAreOwned();
    void aRealCanModuleBehindTheLibrary();
    void aRemIdBeyondCanIsNeverOfferedToTheCanModule();
};

void TestARemLibLifecycle::publicConstructor()
{
    HavrelFixture::Driver fixture; // installs the driver database beside the program
    QVERIFY(fixture.ok);
    fixture.driver.reset();
    AppLib lib;
    // The driver answers at the level it reports, without a level set first.
    QCOMPARE(lib.m_remoteDriver->objectName(CDeviceGuid(0xA7000004), 601),
             QStringLiteral("Config_PotiLevel"));
    QCOMPARE(lib.companyCode(), quint8(0));
    QCOMPARE(lib.moduleType(), QStringLiteral("ARemLib"));
    QVERIFY(lib.m_remoteDriver != nullptr);
    QCOMPARE(lib.m_remoteDriver->parent(), static_cast<QObject *>(&lib));
    QVERIFY(lib.m_canRemote != nullptr);
    QCOMPARE(lib.m_canRemote->parent(), static_cast<QObject *>(&lib));
    QStringList types;
    for (ARemoteModule *module : lib.m_remoteModules)
        types << module->moduleType();
    QCOMPARE(types, QStringList({ QStringLiteral("CCanRemote"), QStringLiteral("COcaRemote") }));
    QVERIFY(lib.m_ocaRemote != nullptr);
    QCOMPARE(static_cast<QObject *>(lib.m_ocaRemote)->parent(), static_cast<QObject *>(&lib));
    QCOMPARE(lib.lookupModuleType(QStringLiteral("CCanRemote")),
             static_cast<ARemoteModule *>(lib.m_canRemote));
    QVERIFY(lib.lookupModuleType(QString()) == nullptr);
    QCOMPARE(lib.lookupCompanyCode(0xA7), static_cast<ARemoteModule *>(lib.m_canRemote));
    QVERIFY(lib.lookupCompanyCode(0) == nullptr);

    // A device added offline lands in the CAN module under the first system-wide id.
    CDeviceInfo info(QStringLiteral("amp"), DeviceType::Holma);
    DeviceUniqueId id = 0;
    QSignalSpy added(&lib, &ARemoteModule::deviceAdded);
    QCOMPARE(lib.addDevice(CRemId(1, 5), info, id), 0);
    QCOMPARE(id, DeviceUniqueId(1));
    QCOMPARE(added.size(), 1);
    CDeviceInfo back;
    QVERIFY(lib.deviceInfo(id, back));
    QCOMPARE(back.remId, CRemId(1, 5));
    QVERIFY(lib.isDevicePropertySupported(lib.deviceGUID(id), 1, QStringLiteral("Config_PotiLevel"))
            == lib.m_canRemote->isDevicePropertySupported(lib.deviceGUID(id), 1,
                                                          QStringLiteral("Config_PotiLevel")));
    QVERIFY(lib.removeDevice(id));
    QCOMPARE(lib.deviceCount(), 0);
}

void TestARemLibLifecycle::teardownReachesNobody()
{
    int late = 0;
    auto *closing = new ClosingModule(QStringLiteral("FakeOca"), 10);
    auto *lib = new AppLib({ new DeviceFake(QStringLiteral("FakeCan")), closing }, &late);
    emit closing->interfaceAdded(QStringLiteral("oca0"));
    const quint16 local = closing->found(CRemId(4, 4), DeviceType::Holma, DS_Connected);
    QCOMPARE(lib->translateModuleDeviceId(local, closing), DeviceUniqueId(1));

    QObject receiver;
    int relayed = 0;
    const auto bump = [&relayed] { ++relayed; };
    connect(lib, &ARemoteModule::interfaceClosed, &receiver, bump);
    connect(lib, &ARemoteModule::scanningInterfaces, &receiver, bump);
    connect(lib, &ARemoteModule::deviceSourceChanged, &receiver, bump);
    connect(lib, &ARemoteModule::devicePropertyChanged, &receiver, bump);
    connect(lib, &ARemoteModule::deviceRemoved, &receiver, bump);
    connect(lib, &ARemoteModule::deviceAdded, &receiver, bump);
    connect(lib, &ARemoteModule::interfaceRemoved, &receiver, bump);
    // While alive, the same reports do reach the receivers.
    emit closing->interfaceClosed(QStringLiteral("oca0"), 1);
    QCOMPARE(relayed, 1);
    relayed = 0;
    delete lib;
    QCoreApplication::processEvents();
    QCOMPARE(relayed, 0);
    QCOMPARE(late, 0);
}

void TestARemLibLifecycle::ocaReportsArriveOnTheMainThreadQueued()
{
    HavrelFixture::Driver fixture;
    QVERIFY(fixture.ok);
    AppLib lib;
    auto *oca = static_cast<ARemoteModule *>(lib.m_ocaRemote);
    QSignalSpy reports(&lib, &ARemoteModule::scanningInterfaces);
    QSignalSpy added(&lib, &ARemoteModule::interfaceAdded);
    emit oca->scanningInterfaces(false);
    emit oca->interfaceAdded(QStringLiteral("OCA-x"));
    QCOMPARE(reports.size(), 0);
    QVERIFY(!lib.containsInterface(QStringLiteral("OCA-x")));
    QCoreApplication::processEvents();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(added.size(), 1);
    QVERIFY(lib.containsInterface(QStringLiteral("OCA-x")));
    // The CAN module's reports stay direct.
    emit static_cast<ARemoteModule *>(lib.m_canRemote)->interfaceAdded(QStringLiteral("can-x"));
    QVERIFY(lib.containsInterface(QStringLiteral("can-x")));
}

void TestARemLibLifecycle::teardownWithAnOcaDeviceOnAnInterface()
{
    using namespace quorvel::RemLib::OcaLib;
    HavrelFixture::Driver fixture;
    QVERIFY(fixture.ok);
    int late = 0;
    auto *lib = new AppLib(&late);
    CRemoteInterface ifc;
    ifc.name = QStringLiteral("OCA-test");
    ifc.type = QStringLiteral("OCA");
    QVERIFY(lib->addInterface(ifc));
    QTRY_VERIFY_WITH_TIMEOUT(lib->containsInterface(ifc.name), 2000);
    CDeviceInfo info(QStringLiteral("amp"), DeviceType(0xA7000009));
    info.source = DS_Offline;
    DeviceUniqueId id = 0;
    QCOMPARE(lib->addDevice(CRemId(20, 5), info, id, QStringLiteral("COcaRemote")), 0);
    // As if found and connected through the interface.
    COcaInterface listed;
    listed.m_uniqueName = ifc.name;
    QVERIFY(COcaLib::instance()->interfaceList().interfaceInfo(listed));
    COcaDeviceList &devices = COcaLib::instance()->deviceList();
    const DeviceUniqueId local = lib->translateDeviceId(id);
    devices.setDeviceAddress(local, COcaDeviceAddress(CRemId(20, 5), listed.m_handle));
    devices.setSource(local, OcaDeviceSourceConnected);

    QObject receiver;
    int relayed = 0;
    const auto bump = [&relayed] { ++relayed; };
    connect(lib, &ARemoteModule::deviceSourceChanged, &receiver, bump);
    connect(lib, &ARemoteModule::deviceSourceChanging, &receiver, bump);
    connect(lib, &ARemoteModule::interfaceClosed, &receiver, bump);
    connect(lib, &ARemoteModule::deviceRemoved, &receiver, bump);
    delete lib;
    QCoreApplication::processEvents();
    QCOMPARE(relayed, 0);
    QCOMPARE(late, 0);
    QVERIFY(COcaLib::instance() == nullptr);
}

void TestARemLibLifecycle::theModulesAreOwned()
{
    auto *a = new DeviceFake(QStringLiteral("FakeA"));
    auto *b = new DeviceFake(QStringLiteral("FakeB"));
    QPointer<ARemoteModule> pa(a), pb(b);
    {
        // A null entry and a repeated module are left out.
        TestRemLib lib({ a, nullptr, b, a });
        QCOMPARE(lib.m_remoteModules, (QList<ARemoteModule *> { a, b }));
        QCOMPARE(lib.lookupModuleType(QStringLiteral("FakeB")), static_cast<ARemoteModule *>(b));
        QVERIFY(lib.lookupModuleType(QStringLiteral("fakeb")) == nullptr);
    }
    QVERIFY(pa.isNull() && pb.isNull());
}

void TestARemLibLifecycle::aRealCanModuleBehindTheLibrary()
{
    HavrelFixture::Driver fixture;
    QVERIFY(fixture.ok);
    auto *can = new CanLib::CCanRemote(fixture.driver.get(), HavrelFixture::emptyPluginFolder());
    auto *other = new DeviceFake(QStringLiteral("FakeOca"), 20, CRemId(0, 1), CRemId(99, 63));
    auto lib = std::make_unique<TestRemLib>(QList<ARemoteModule *> { can, other });
    CDeviceInfo info(QStringLiteral("amp"), DeviceType::Holma);
    info.source = DS_Offline;
    DeviceUniqueId id = 0;
    QCOMPARE(lib->addDevice(CRemId(1, 5), info, id), 0);
    QCOMPARE(id, DeviceUniqueId(1));
    QCOMPARE(lib->addSpeaker(id, 1, 8), 0);
    QCOMPARE(can->speakerId(lib->translateDeviceId(id), 1), SpeakerId(8));

    // A RemId beyond the CAN network: the device moves to the other module first.
    QCOMPARE(lib->replaceRemId(id, CRemId(20, 5)), 0);
    QCOMPARE(lib->m_moduleDeviceManager->remoteModule(id), static_cast<ARemoteModule *>(other));
    QCOMPARE(can->deviceCount(), 0);
    const auto speakers = other->devices.first().speakers;
    QVERIFY(speakers.contains(qMakePair(1, SpeakerId(8))));

    // A second amplifier added offline at the CAN module, then found by the other module
    // under the same RemId: it keeps its id and changes interface.
    DeviceUniqueId second = 0;
    QCOMPARE(lib->addDevice(CRemId(1, 6), info, second), 0);
    QCOMPARE(lib->m_moduleDeviceManager->remoteModule(second), static_cast<ARemoteModule *>(can));
    QSignalSpy interface(lib.get(), &ARemoteModule::deviceInterfaceChanged);
    const quint16 local = other->found(CRemId(1, 6), DeviceType::Holma, DS_Scan, "eth0", 0);
    QCOMPARE(lib->translateDeviceId(second), DeviceUniqueId(local));
    QCOMPARE(can->deviceCount(), 0);
    QCOMPARE(interface.size(), 1);
    QCOMPARE(interface[0][1].toString(), QStringLiteral("eth0"));
    lib.reset();
}

namespace {
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

void TestARemLibLifecycle::aRemIdBeyondCanIsNeverOfferedToTheCanModule()
{
    HavrelFixture::Driver fixture;
    QVERIFY(fixture.ok);
    int late = 0;
    auto lib = std::make_unique<AppLib>(&late);
    CDeviceInfo info(QStringLiteral("amp"), DeviceType(0xA7000009));
    info.source = DS_Offline;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    DeviceUniqueId beyond = 0;
    const int answer = lib->addDevice(CRemId(20, 6), info, beyond);
    // A RemId the CAN network also has still goes to the CAN module first.
    DeviceUniqueId within = 0;
    const int canAnswer = lib->addDevice(CRemId(1, 6), info, within);
    qInstallMessageHandler(previous);
    QCOMPARE(answer, 0);
    QCOMPARE(lib->m_moduleDeviceManager->remoteModule(beyond), static_cast<ARemoteModule *>(lib->m_ocaRemote));
    QCOMPARE(canAnswer, 0);
    QCOMPARE(lib->m_moduleDeviceManager->remoteModule(within), static_cast<ARemoteModule *>(lib->m_canRemote));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestARemLibLifecycle)
#include "tst_aremlib_lifecycle.moc"
