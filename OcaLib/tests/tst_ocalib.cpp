// The library instance's own OCA node: start and stop through the interface, failing start
// steps, the settings read at each start, device scans and the re-signalling after removal.

#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "DescriptorTable.h"

#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "MessageCapture.h"
#include "OcaLibNode.h"
#include "OcfHostInterface.h"
#include "ScriptedConfiguration.h"

#include <QtTest>

#include <set>

using namespace quorvel::RemLib::OcaLib;

namespace {

int taskCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

std::set<quint32> rootMembers()
{
    OcaList<OcaObjectIdentification> members;
    OcaBlock::GetRootBlock()->GetMembers(members);
    std::set<quint32> onos;
    for (std::size_t i = 0; i < members.GetCount(); ++i) {
        onos.insert(members.GetItem(i).GetONo());
    }
    return onos;
}

const std::set<quint32> &nodeMembers()
{
    static const std::set<quint32> onos { 9000, 9500, 9501, 9502, 9503, 9504, 9505, 9506, 9507,
                                          9508, 9509, 9510, 9600, 9601, 9602, 9603, 9604, 9605 };
    return onos;
}

// The instance with the interface "OCA" and a scripted browser, and its stack's state.
struct Node : OcaLibNode
{
    using OcaLibNode::OcaLibNode;

    bool up() const
    {
        return lib->startCount() > 0 && lib->ocp1Network() != nullptr &&
            lib->ocp1ServiceBrowser() != nullptr && lib->ocp1InsecureBrowseCallback() != nullptr &&
            lib->connectionLostDelegate() != nullptr && lib->eventHandler(9605) != nullptr;
    }
    bool down() const
    {
        return lib->startCount() == 0 && lib->ocp1Network() == nullptr &&
            lib->ocp1ServiceBrowser() == nullptr && lib->ocp1InsecureBrowseCallback() == nullptr &&
            lib->connectionLostDelegate() == nullptr && lib->eventHandler(9500) == nullptr &&
            lib->filterLxEventHandler() == nullptr;
    }
};

// The Linux host interface whose pool has no thread to give.
class NoThreadFactory : public OcfHostInterfaceLinuxFactory
{
public:
    IOcfThread *CreateThread() const override { return nullptr; }
};

// The Linux host interface whose configuration refuses every setting (the device name).
class RefusingFactory : public OcfHostInterfaceLinuxFactory
{
public:
    IOcfConfigure *CreateConfigurationObject() const override
    {
        auto *configuration = new ScriptedConfiguration();
        configuration->refuseSets = true;
        return configuration;
    }
};

ScriptedService tovan(const std::string &remId, const std::string &serial)
{
    return makerService("Tovan", 0xA7000009, remId, serial, 50000);
}

} // namespace

class TestOcaLib : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void descriptorsReservedAtConstruction();
    void lifecycle();
    void closeAllAndReopen();
    void startFailures_data();
    void startFailures();
    void stoppedBrowseIsTheInterfaceError();
    void settings_data();
    void settings();
    void remoteResetAllowed();
    void scanWindow();
    void scanWithoutBrowser();
    void removedDeviceReturns();

private:
    int m_baseTasks = 0;
};

void TestOcaLib::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("tesk-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_ocalib"));
    m_baseTasks = taskCount();
}

void TestOcaLib::init()
{
    QSettings().clear();
}

void TestOcaLib::cleanup()
{
    // No OCA thread, browser thread or connect thread is left behind.
    QTRY_COMPARE_WITH_TIMEOUT(taskCount(), m_baseTasks, 3000);
}

// The library grows the descriptor table when it is made, so that the stack's start on the
// user's Online does not wait for the growth.
void TestOcaLib::descriptorsReservedAtConstruction()
{
    const DescriptorTable table;
    QVERIFY(table.ok());
    if (table.grownAlready())
        QSKIP("the descriptor table cannot be read or is grown already");
    Node node;
    QCOMPARE(node.lib->startCount(), 0u);
    QVERIFY2(DescriptorTable::size() >= table.wanted(), qPrintable(QString::number(DescriptorTable::size())));
}

void TestOcaLib::lifecycle()
{
    Node node;
    COcaLib *lib = node.lib;
    QSignalSpy opening(lib, &COcaLib::interfaceOpening);
    QSignalSpy closing(lib, &COcaLib::interfaceClosing);
    QSignalSpy closed(lib, &COcaLib::interfaceClosed);

    QString text;
    QCOMPARE(node.open(&text), OcaIfcSuccess);
    QVERIFY(node.up());
    QCOMPARE(lib->startCount(), 1u);
    QVERIFY(taskCount() > m_baseTasks);
    const std::set<quint32> members = rootMembers();
    for (quint32 ono : nodeMembers()) {
        QVERIFY2(members.count(ono) == 1, qPrintable(QString::number(ono)));
    }
    OcaString deviceName;
    QCOMPARE(OcaDeviceManager::GetInstance()->GetDeviceName(deviceName), OCASTATUS_OK);
    QCOMPARE(QString::fromStdString(deviceName.GetText()), QStringLiteral("Quorvel P7742"));
    const auto browses = ScriptedServiceBrowser::browses();
    QCOMPARE(browses.size(), std::size_t(1));
    QCOMPARE(browses[0].interfaceIndex, 0u);
    QCOMPARE(browses[0].type, std::string("_oca._tcp"));
    QCOMPARE(browses[0].domain, std::string("local"));
    QVERIFY(browses[0].resolve);
    QCOMPARE(opening.size(), 1);
    QCOMPARE(opening[0], QVariantList({ QStringLiteral("OCA"), 1u }));

    Ocp1Network *network = lib->ocp1Network();
    QCOMPARE(node.open(), OcaIfcSuccess);
    QCOMPARE(lib->startCount(), 2u);
    QCOMPARE(lib->ocp1Network(), network);
    QCOMPARE(opening[1], QVariantList({ QStringLiteral("OCA"), 2u }));

    // A found device fills the present list; the last close drops it.
    QVERIFY(node.report(tovan("1.5", "1001")));
    QTRY_COMPARE(lib->presentDevices()->count(), 1);
    QTRY_COMPARE(lib->deviceList().count(), 1);

    node.close(OcaCloseOne);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closing[0], QVariantList({ QStringLiteral("OCA"), 2u }));
    QCOMPARE(closed[0], QVariantList({ QStringLiteral("OCA"), 2u }));
    QVERIFY(node.up());
    QCOMPARE(lib->presentDevices()->count(), 1);

    node.close(OcaCloseOne);
    QCOMPARE(closed.size(), 2);
    QCOMPARE(closed[1], QVariantList({ QStringLiteral("OCA"), 1u }));
    QVERIFY(node.down());
    QCOMPARE(lib->presentDevices()->count(), 0);
    QVERIFY(ScriptedServiceBrowser::terminated() >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(taskCount(), m_baseTasks, 3000);

    // An open after the close starts the whole stack again.
    QCOMPARE(node.open(), OcaIfcSuccess);
    QVERIFY(node.up());
    QCOMPARE(lib->startCount(), 1u);
    QCOMPARE(ScriptedServiceBrowser::browses().size(), std::size_t(2));
    node.close(OcaCloseOne);
    QVERIFY(node.down());
}

void TestOcaLib::closeAllAndReopen()
{
    Node node;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(node.open(), OcaIfcSuccess);
    }
    QCOMPARE(node.lib->startCount(), 3u);
    QSignalSpy closed(node.lib, &COcaLib::interfaceClosed);
    node.close(OcaCloseAll);
    QVERIFY(node.down());
    QVERIFY(!closed.isEmpty());
    QCOMPARE(closed.last().at(1).toUInt(), 1u);
    QCOMPARE(node.open(), OcaIfcSuccess);
    QVERIFY(node.up());
    QCOMPARE(node.lib->startCount(), 1u);

    // The destructor stops a running stack.
    COcaLib::freeInstance();
    node.lib = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(taskCount(), m_baseTasks, 3000);
}

void TestOcaLib::startFailures_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("refuseBrowse");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("host"); // 0 Linux, 1 no thread, 2 settings refused
    const int failed = OcaIfcStartupFailed;
    QTest::newRow("no pooled thread") << int(COcaLib::NoStep) << false << failed << 1;
    QTest::newRow("name refused") << int(COcaLib::NoStep) << false << failed << 2;
    QTest::newRow("logger") << int(COcaLib::StepAddLogger) << false << failed << 0;
    QTest::newRow("objects") << int(COcaLib::StepConstructObjects) << false << failed << 0;
    QTest::newRow("device name") << int(COcaLib::StepDeviceName) << false << failed << 0;
    QTest::newRow("name handler") << int(COcaLib::StepDeviceManagerHandler) << false << failed << 0;
    QTest::newRow("network init") << int(COcaLib::StepNetworkInitialize) << false << failed << 0;
    QTest::newRow("network add") << int(COcaLib::StepNetworkAdd) << false << failed << 0;
    QTest::newRow("network startup") << int(COcaLib::StepNetworkStartup) << false << failed << 0;
    QTest::newRow("controller") << int(COcaLib::StepControllerInitialize) << false << failed << 0;
    QTest::newRow("browse") << int(COcaLib::StepBrowse) << false << int(OcaIfcBonjourNotRunning)
                            << 0;
    QTest::newRow("browse refused")
        << int(COcaLib::NoStep) << true << int(OcaIfcBonjourNotRunning) << 0;
    QTest::newRow("thread") << int(COcaLib::StepThread) << false << failed << 0;
    QTest::newRow("handlers") << int(COcaLib::StepEventHandlers) << false << failed << 0;
}

void TestOcaLib::startFailures()
{
    QFETCH(int, step);
    QFETCH(bool, refuseBrowse);
    QFETCH(int, result);
    QFETCH(int, host);

    NoThreadFactory noThread;
    RefusingFactory refusing;
    const OcfHostInterfaceFactory *const hosts[] = { nullptr, &noThread, &refusing };
    Node node(nullptr, hosts[host]);
    QSignalSpy opening(node.lib, &COcaLib::interfaceOpening);
    COcaLib::testHooks().failStep = COcaLib::StartStep(step);
    if (refuseBrowse) {
        ScriptedServiceBrowser::setBrowseResult(ZeroConfStatusUnknownError);
    }
    QString text;
    QCOMPARE(int(node.open(&text)), result);
    QCOMPARE(text, COcaInterface::returnCodeToString(OcaInterfaceReturnCode(result)));
    QCOMPARE(text,
             result == OcaIfcBonjourNotRunning ? QStringLiteral("Avahi (DNS-SD) service is not running.")
                                               : QStringLiteral("Startup of OCA stack failed."));
    QCOMPARE(opening.size(), 0);
    QVERIFY(node.down());
    QVERIFY(!node.lib->interfaceList().isOpen("OCA"));
    QTRY_COMPARE_WITH_TIMEOUT(taskCount(), m_baseTasks, 3000);

    // Nothing of the failed start is in the way of the next one.
    COcaLib::testHooks().failStep = COcaLib::NoStep;
    COcaLib::testHooks().ocfFactory = nullptr;
    ScriptedServiceBrowser::setBrowseResult(ZeroConfStatusSuccess);
    QCOMPARE(node.open(), OcaIfcSuccess);
    QVERIFY(node.up());
    const std::set<quint32> members = rootMembers();
    QVERIFY(members.count(9000) == 1 && members.count(9605) == 1);
    node.close(OcaCloseAll);
    QVERIFY(node.down());
}

// The browse connects to the daemon on its own thread, after the opening succeeded: a browse
// that stops is told as the open interface's error, in the words of a refused opening; a
// failed resolve is not.
void TestOcaLib::stoppedBrowseIsTheInterfaceError()
{
    Node node;
    QSignalSpy errors(node.lib, &COcaLib::interfaceError);
    QCOMPARE(node.open(), OcaIfcSuccess);
    ScriptedServiceBrowser *browser = ScriptedServiceBrowser::current();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->fail(ZeroConfStatusUnknownError, false));
    QVERIFY(browser->fail(ZeroConfStatusUnknownError, true));
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 3000);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("OCA"));
    QCOMPARE(errors.first().at(1).toInt(), int(OcaIfcBonjourNotRunning));
    QCOMPARE(errors.first().at(2).toString(), QStringLiteral("Avahi (DNS-SD) service is not running."));
    node.close(OcaCloseAll);
    QVERIFY(node.down());
    QCoreApplication::processEvents();
    QCOMPARE(errors.size(), 1);
}

void TestOcaLib::settings_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("scriptedStore");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("warning");

    const QString refused =
        QStringLiteral("The PSK was not added: key with same identity already exists");
    const QString key = QStringLiteral("00112233445566778899");
    QTest::newRow("no key") << QString() << QString() << true << false << QString();
    QTest::newRow("key stored") << QString() << key << true << true << QString();
    QTest::newRow("own identity") << QStringLiteral("siteIdentity") << key << true << true
                                  << QString();
    QTest::newRow("key refused") << QString() << key << false << false << refused;
    QTest::newRow("too short") << QString() << QStringLiteral("0011") << true << false
                               << QStringLiteral("OcaPskKey");
    QTest::newRow("not hex") << QString() << QStringLiteral("0011223344556677889x") << true << false
                             << QStringLiteral("OcaPskKey");
}

void TestOcaLib::settings()
{
    QFETCH(QString, identity);
    QFETCH(QString, key);
    QFETCH(bool, scriptedStore);
    QFETCH(bool, added);
    QFETCH(QString, warning);

    QSettings settings;
    if (!identity.isEmpty()) {
        settings.setValue(QStringLiteral("OcaPskIdentity"), identity);
    }
    if (!key.isEmpty()) {
        settings.setValue(QStringLiteral("OcaPskKey"), key);
    }
    settings.sync();
    const QString expectedIdentity =
        identity.isEmpty() ? QStringLiteral("quorvelPskIdentity") : identity;

    ScriptedHostFactory scripted;
    Node node(nullptr, scriptedStore ? &scripted : nullptr);
    MessageCapture log;
    // Read at each start: two starts, each with its own warning.
    for (int start = 0; start < 2; ++start) {
        QCOMPARE(node.open(), OcaIfcSuccess);
        QCOMPARE(node.lib->pskIdentity(), expectedIdentity);
        if (scriptedStore) {
            auto *store = dynamic_cast<ScriptedConfiguration *>(
                OcfHostInterface::GetInstance()->GetConfigurationObject());
            QVERIFY(store);
            QCOMPARE(store->keys.size(), std::size_t(added ? 1 : 0));
            if (added) {
                const std::vector<std::uint8_t> &stored =
                    store->keys[expectedIdentity.toStdString()];
                QCOMPARE(
                    QByteArray(reinterpret_cast<const char *>(stored.data()), int(stored.size())),
                    QByteArray::fromHex(key.toLatin1()));
            }
        }
        node.close(OcaCloseAll);
    }
    const QStringList lines = log.lines();
    const QStringList warnings = warning.isEmpty() ? QStringList() : lines.filter(warning);
    QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 2);
    QCOMPARE(lines.filter(QStringLiteral("PSK")).size() + lines.filter("OcaPskKey").size(),
             warnings.size());
    if (!key.isEmpty()) {
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(key, Qt::CaseInsensitive), qPrintable(line));
        }
    }
}

void TestOcaLib::remoteResetAllowed()
{
    for (const bool allowed : { false, true }) {
        QSettings().setValue(QStringLiteral("RemoteDeviceResetAllowed"), allowed);
        Node node;
        QCOMPARE(node.open(), OcaIfcSuccess);
        QCOMPARE(OcaDeviceManager::GetInstance()->IsRemoteResetAllowed(), allowed);
        node.close(OcaCloseAll);
    }
    QSettings().remove(QStringLiteral("RemoteDeviceResetAllowed"));
    Node node;
    QCOMPARE(node.open(), OcaIfcSuccess);
    QVERIFY(!OcaDeviceManager::GetInstance()->IsRemoteResetAllowed());
    node.close(OcaCloseAll);
}

void TestOcaLib::scanWindow()
{
    Node node;
    QCOMPARE(node.open(), OcaIfcSuccess);
    QSignalSpy scanning(node.lib, qOverload<bool>(&COcaLib::scanningDevices));
    QElapsedTimer clock;
    clock.start();
    node.lib->scanDevices();
    QTest::qWait(500);
    node.lib->scanDevices();
    QCOMPARE(scanning.size(), 1);
    QCOMPARE(scanning[0].at(0).toBool(), false);
    QCOMPARE(ScriptedServiceBrowser::reconfirmed(), std::vector<std::string>({ "" }));
    QTRY_COMPARE_WITH_TIMEOUT(scanning.size(), 2, 4000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1950 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QCOMPARE(scanning[1].at(0).toBool(), true);
    QCOMPARE(ScriptedServiceBrowser::reconfirmed().size(), std::size_t(1));
    node.close(OcaCloseAll);
}

void TestOcaLib::scanWithoutBrowser()
{
    Node node;
    QSignalSpy scanning(node.lib, qOverload<bool>(&COcaLib::scanningDevices));
    node.lib->scanDevices();
    QCOMPARE(node.open(), OcaIfcSuccess);
    node.close(OcaCloseAll);
    node.lib->scanDevices();
    QTest::qWait(50);
    QCOMPARE(scanning.size(), 0);
    QVERIFY(ScriptedServiceBrowser::reconfirmed().empty());
}

void TestOcaLib::removedDeviceReturns()
{
    Node node;
    QCOMPARE(node.open(), OcaIfcSuccess);
    QSignalSpy added(node.lib, &COcaLib::deviceAdded);
    QVERIFY(node.report(tovan("1.5", "1001")));
    QVERIFY(node.report(tovan("1.6", "1002")));
    QTRY_COMPARE(added.size(), 2);
    QVERIFY(!node.lib->removeDevice(99));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(node.lib->removeDevice(1));
    QVERIFY(node.lib->removeDevice(2));
    QCOMPARE(node.lib->deviceList().count(), 0);
    // One run, after about a second, brings both back.
    QTRY_COMPARE_WITH_TIMEOUT(node.lib->deviceList().count(), 2, 3000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 950 && elapsed < 2000, qPrintable(QString::number(elapsed)));
    QCOMPARE(added.size(), 4);
    QTest::qWait(1200);
    QCOMPARE(added.size(), 4);

    // A lost device is no longer present and does not return.
    COcaLib::testHooks().resignalMs = 100;
    QVERIFY(node.report(tovan("1.5", "1001"), false));
    QTRY_COMPARE(node.lib->presentDevices()->count(), 1);
    DeviceUniqueId lost = 0;
    for (DeviceUniqueId id : node.lib->deviceList().ids()) {
        if (node.lib->deviceList().address(id).remId() == 69) {
            lost = id;
        }
    }
    QVERIFY(lost != 0);
    QVERIFY(node.lib->removeDevice(lost));
    QTest::qWait(300);
    QCOMPARE(node.lib->deviceList().count(), 1);
    node.close(OcaCloseAll);
}

QTEST_GUILESS_MAIN(TestOcaLib)
#include "tst_ocalib.moc"
