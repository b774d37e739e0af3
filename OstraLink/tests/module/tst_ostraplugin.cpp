// The Ethernet box plug-in as the interface module loads it from the build's plug-in
// folder: identity, dedicated addresses, scans (in a network namespace of the test's own)
// and unloading during a scan.
#include "BoxSimulator.h"
#include "CCanInterfacePlugin.h"
#include "CInterfaceModule.h"
#include "BoxTestNetns.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QPluginLoader>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::Carnit;
using quorvel::Testing::IdentResponder;

namespace {

const QString kPluginFile = QStringLiteral(OSTRA_PLUGIN_DIR "/libostralink.so");
const QHostAddress kB(QStringLiteral("198.51.100.2"));

// The ident service of a box at kB on the standard port.
bool startResponder(IdentResponder &responder, bool ignoreBroadcast)
{
    IdentResponder::Record r;
    r.ip = kB.toIPv4Address();
    r.mac = QByteArray::fromHex("000a1b2c3d4e");
    r.hostname = "BOX1";
    responder.setRecords({r});
    responder.setIgnoreBroadcast(ignoreBroadcast);
    return responder.bind(QHostAddress::AnyIPv4, 33333);
}

} // namespace

class TestOstraPlugin : public QObject
{
    Q_OBJECT
public slots:
    void onScan(int pluginId, QList<quorvel::Carnit::CCanInterface *> list)
    {
        m_reports.append({pluginId, list});
    }

private slots:
    void initTestCase();
    void identity();
    void dedicatedAddresses();
    void scanReportsBoxes();
    void scanWithoutBox();
    void unloadDuringScan();
    void cleanupTestCase();

private:
    bool waitReports(int count, int timeoutMs);
    void clearReports();

    struct Report
    {
        int pluginId;
        QList<CCanInterface *> list;
    };
    QTemporaryDir m_dir;
    QString m_skip;
    CInterfaceModule m_module;
    QPluginLoader m_loader;
    CCanInterfacePlugin *m_plugin = nullptr;
    QList<Report> m_reports;
};

void TestOstraPlugin::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    BoxTestNetns::enter(&m_skip);
    if (TestNetNamespace::isPrivate() && !m_skip.isEmpty())
        QFAIL(qPrintable(m_skip)); // the namespace was there, its interfaces failed
}

void TestOstraPlugin::identity()
{
    QLibrary library(kPluginFile);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    auto ident = reinterpret_cast<CanInterfaceLibIdentFunc>(library.resolve("canInterfaceLibIdent"));
    QVERIFY(ident);
    QCOMPARE(QByteArray(ident()), QByteArray("Quorvel CAN Interface Library for Ostra"));
    // The module lists and loads it; a loader of the same file then reaches that object
    // (the module's listing makes and drops objects of its own, so it comes first).
    m_module.addSearchPath(QStringLiteral(OSTRA_PLUGIN_DIR));
    QStringList names;
    QStringList files;
    QCOMPARE(m_module.enumIfcPlugins(CInterfaceModule::ListAll, names, files), 0);
    QVERIFY(names.contains(QStringLiteral("InterfaceOstraPlugin")));
    QCOMPARE(m_module.loadPlugin(QStringLiteral("InterfaceOstraPlugin"),
                                 CInterfaceModule::SelectByPluginName),
             0);
    QVERIFY(m_module.supportsInterfaceType(QStringLiteral("Ostra")));
    m_loader.setFileName(kPluginFile);
    QCOMPARE(m_loader.metaData().value("IID").toString(),
             QStringLiteral("com.quorvel.CanInterfaces.CInterfaceOstraPlugin"));
    QCOMPARE(m_loader.metaData().value("className").toString(),
             QStringLiteral("CInterfaceOstraPlugin"));
    m_plugin = qobject_cast<CCanInterfacePlugin *>(m_loader.instance());
    QVERIFY2(m_plugin, qPrintable(m_loader.errorString()));
    QCOMPARE(m_plugin->pluginName(), QStringLiteral("InterfaceOstraPlugin"));
    QCOMPARE(m_plugin->pluginId(), 1);
    QCOMPARE(m_plugin->interfaceType(), QStringLiteral("Ostra"));
    std::unique_ptr<CCanInterface> ifc(m_plugin->createInterface());
    QCOMPARE(ifc->type(), QStringLiteral("Ostra"));
    QCOMPARE(ifc->errorCodeToString(109),
             QStringLiteral("Attempt to send when having no TCP connection."));
    QVERIFY(connect(m_loader.instance(),
                    SIGNAL(interfaceScanFinished(int, QList<quorvel::Carnit::CCanInterface *>)),
                    this, SLOT(onScan(int, QList<quorvel::Carnit::CCanInterface *>))));
}

void TestOstraPlugin::dedicatedAddresses()
{
    QVERIFY(m_plugin);
    QVERIFY(m_plugin->addDedicatedAddressForScan(QStringLiteral("192.0.2.7")));
    QVERIFY(m_plugin->addDedicatedAddressForScan(QStringLiteral("192.0.2.7")));
    QVERIFY(m_plugin->addDedicatedAddressForScan(QStringLiteral("2001:db8::1")));
    QVERIFY(!m_plugin->addDedicatedAddressForScan(QStringLiteral("box.example")));
    QCOMPARE(m_plugin->listDedicatedAddressForScan(),
             (QStringList{"192.0.2.7", "2001:db8::1"}));
    QVERIFY(!m_plugin->removeDedicatedAddressForScan(QStringLiteral("192.0.2.8")));
    QVERIFY(!m_plugin->removeDedicatedAddressForScan(QStringLiteral("nonsense")));
    QVERIFY(m_plugin->removeDedicatedAddressForScan(QStringLiteral("192.0.2.7")));
    QVERIFY(m_plugin->removeDedicatedAddressForScan(QStringLiteral("2001:db8::1")));
    QVERIFY(m_plugin->listDedicatedAddressForScan().isEmpty());
}

bool TestOstraPlugin::waitReports(int count, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (m_reports.size() < count && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    return m_reports.size() >= count;
}

// The module, also connected to the report, owns the reported interfaces.
void TestOstraPlugin::clearReports()
{
    m_reports.clear();
}

void TestOstraPlugin::scanReportsBoxes()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_plugin);
    IdentResponder responder;
    QVERIFY(startResponder(responder, false));
    QCOMPARE(m_plugin->scanInterfaces(), 0);
    QCOMPARE(m_plugin->scanInterfaces(), -1);
    QVERIFY(waitReports(1, 8000));
    QTest::qWait(300);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().pluginId, 1);
    const QList<CCanInterface *> list = m_reports.first().list;
    QVERIFY(!list.isEmpty());
    for (CCanInterface *ifc : list) {
        const CCommonInfo info = ifc->commonInfo();
        QCOMPARE(info.pluginName(), QStringLiteral("InterfaceOstraPlugin"));
        QCOMPARE(info.type(), QStringLiteral("Ostra"));
        QVERIFY(info.isScanable());
        QCOMPARE(info.firmwareVersion(), QString());
        QCOMPARE(info.interfaceId(), QStringLiteral("00:0a:1b:2c:3d:4e"));
        QCOMPARE(info.port(), QStringLiteral("IP=198.51.100.2:30000:TCP"));
        QCOMPARE(info.uniqueName(), QStringLiteral("BOX1-TCP-SERVER-30000"));
        QCOMPARE(info.connectionState(), CCommonInfo::Connected);
        QCOMPARE(info.description(), QStringLiteral("Ostra Ethernet Interface"));
        QVERIFY(!ifc->isOpened());
    }
    clearReports();
}

void TestOstraPlugin::scanWithoutBox()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_plugin);
    // The box answers only when asked directly; the address added during the scan is not
    // asked by it.
    IdentResponder responder;
    QVERIFY(startResponder(responder, true));
    QCOMPARE(m_plugin->scanInterfaces(), 0);
    QVERIFY(m_plugin->addDedicatedAddressForScan(kB.toString()));
    QVERIFY(waitReports(1, 8000));
    QCOMPARE(m_reports.first().pluginId, 1);
    QVERIFY(m_reports.first().list.isEmpty());
    QVERIFY(m_plugin->removeDedicatedAddressForScan(kB.toString()));
    clearReports();
}

void TestOstraPlugin::unloadDuringScan()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    m_plugin = nullptr;
    m_loader.unload();
    m_module.scanInterfaces();
    QTest::qWait(200);
    QElapsedTimer t;
    t.start();
    QCOMPARE(m_module.unloadPlugin(QStringLiteral("InterfaceOstraPlugin"),
                                 CInterfaceModule::SelectByPluginName),
             0);
    // The scan window (4000 ms) had to end first.
    QVERIFY2(t.elapsed() >= 3000, qPrintable(QString::number(t.elapsed())));
    QTest::qWait(50);
}

void TestOstraPlugin::cleanupTestCase()
{
    clearReports();
}

QTEST_GUILESS_MAIN(TestOstraPlugin)
#include "tst_ostraplugin.moc"
