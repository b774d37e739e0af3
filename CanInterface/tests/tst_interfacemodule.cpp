// Plug-in module over the loopback test plug-ins and the refusal fixtures.
#include "CCanMessage.h"
#include "CCarnitError.h"
#include "CInterfaceModule.h"
#include "PluginFiles.h"
#include "TestSettings.h"
#include "VirtualCanBus.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quorvel::Carnit;
using quorvel::Carnit::Test::testPlugin;
using quorvel::Carnit::Test::testPluginDir;
using quorvel::Testing::CanScanEntry;
using quorvel::Testing::VirtualCanBus;

namespace {

const QString kLoop = QStringLiteral("InterfaceLoopbackPlugin");
const QString kLoopB = QStringLiteral("InterfaceLoopbackPluginB");

CanScanEntry found(const QString &name, const QString &bus)
{
    return {name, QStringLiteral("Loop Interface"), QStringLiteral("id-") + name,
            QStringLiteral("1.0"), QStringLiteral("COM=") + bus};
}

} // namespace

class TstInterfaceModule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unknownFilter();
    void enumerationOrderAndPattern();
    void loadRefusals_data();
    void loadRefusals();
    void duplicateIdKeepsFirst();
    void loadByNameAndInfo();
    void symlinkRefusedRegisteredSurvives();
    void scanWithoutPlugins();
    void scanSynchronousAndDeferred();
    void unloadDeletesOnlyItsInterfaces();
    void createInterface();
    void storedInterfaces();
    void searchPathsAndAddresses();
    void pluginShowsOnlyItsEntryPoints();
    void defaultPluginFolder();

private:
    std::unique_ptr<quorvel::Carnit::Test::TestSettings> m_settings;
    std::unique_ptr<CInterfaceModule> m_module;
};

void TstInterfaceModule::init()
{
    VirtualCanBus::resetAll();
    m_settings = std::make_unique<quorvel::Carnit::Test::TestSettings>();
    m_module = std::make_unique<CInterfaceModule>();
}

void TstInterfaceModule::cleanup()
{
    m_module.reset();
    m_settings.reset();
}

void TstInterfaceModule::unknownFilter()
{
    QStringList names{QStringLiteral("x")};
    QStringList files{QStringLiteral("y")};
    m_module->addSearchPath(testPluginDir());
    QCOMPARE(m_module->enumIfcPlugins(CInterfaceModule::EPluginListFilter(3), names, files), -9);
    QVERIFY(names.isEmpty());
    QVERIFY(files.isEmpty());
}

void TstInterfaceModule::enumerationOrderAndPattern()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = QDir(dir.path()).canonicalPath();
    QVERIFY(QFile::copy(testPlugin("canloop"), d + "/c.so"));
    QVERIFY(QFile::copy(testPlugin("canloop_b"), d + "/B.SO"));
    QVERIFY(QFile::copy(testPlugin("cannoident"), d + "/a.so"));
    QVERIFY(QFile::copy(testPlugin("canwrongiid"), d + "/d.so"));
    QVERIFY(QFile::copy(testPlugin("canloop_twin"), d + "/x.so.1"));
    m_module->addSearchPath(d);

    QStringList names, files;
    QCOMPARE(m_module->enumIfcPlugins(CInterfaceModule::ListAll, names, files), 0);
    QCOMPARE(names, (QStringList{kLoopB, kLoop}));
    QCOMPARE(files, (QStringList{d + "/B.SO", d + "/c.so"}));

    QCOMPARE(m_module->loadPlugin(d + "/c.so", CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(m_module->enumIfcPlugins(CInterfaceModule::ListNotLoaded, names, files), 0);
    QCOMPARE(names, QStringList{kLoopB});
    QCOMPARE(m_module->enumIfcPlugins(CInterfaceModule::ListLoaded, names, files), 0);
    QCOMPARE(names, QStringList{kLoop});
    QCOMPARE(files, QStringList{d + "/c.so"});
    QCOMPARE(m_module->enumIfcPlugins(CInterfaceModule::ListAll, names, files), 0);
    QCOMPARE(names, (QStringList{kLoopB, kLoop}));
}

void TstInterfaceModule::loadRefusals_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("result");
    QTest::newRow("unknown plug-in name") << "NoSuchPlugin" << 0 << -10;
    QTest::newRow("missing file") << testPluginDir() + "/libmissing.so" << 1 << -4;
    QTest::newRow("no identification") << testPlugin("cannoident") << 1 << -5;
    QTest::newRow("wrong interface") << testPlugin("canwrongiid") << 1 << -7;
}

void TstInterfaceModule::loadRefusals()
{
    QFETCH(QString, selector);
    QFETCH(int, select);
    QFETCH(int, result);
    m_module->addSearchPath(testPluginDir());
    QCOMPARE(m_module->loadPlugin(selector, CInterfaceModule::EPluginSelect(select)), result);
    CInterfacePluginInfo info;
    QCOMPARE(m_module->pluginInfo(selector, info, CInterfaceModule::EPluginSelect(select)),
             result);
    QStringList names, files;
    m_module->enumIfcPlugins(CInterfaceModule::ListLoaded, names, files);
    QVERIFY(names.isEmpty());
    m_module->enumIfcPlugins(CInterfaceModule::ListAll, names, files);
    QVERIFY(!files.contains(selector));
}

void TstInterfaceModule::duplicateIdKeepsFirst()
{
    const QString loop = testPlugin("canloop");
    QCOMPARE(m_module->loadPlugin(loop, CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(m_module->loadPlugin(loop, CInterfaceModule::SelectByFileName), -3);
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop_twin"), CInterfaceModule::SelectByFileName),
             -8);
    QCOMPARE(m_module->unloadPlugin(testPlugin("canloop_twin"), CInterfaceModule::SelectByFileName),
             -2);
    std::unique_ptr<CCanInterface> ifc(
        m_module->createInterface(kLoop, CInterfaceModule::CreateByPluginName, QString()));
    QVERIFY(ifc);
    QCOMPARE(ifc->type(), QStringLiteral("Loop"));
    QVERIFY(m_module->supportsInterfaceType(QStringLiteral("Loop")));
    QVERIFY(!m_module->supportsInterfaceType(QStringLiteral("LoopTwin")));
    ifc.reset();
    QCOMPARE(m_module->unloadPlugin(loop, CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(m_module->unloadPlugin(loop, CInterfaceModule::SelectByFileName), -2);
}

void TstInterfaceModule::loadByNameAndInfo()
{
    m_module->addSearchPath(testPluginDir());
    QCOMPARE(m_module->loadPlugin(kLoopB, CInterfaceModule::SelectByPluginName), 0);
    CInterfacePluginInfo info;
    QCOMPARE(info.pluginId(), -1);
    QCOMPARE(m_module->pluginInfo(kLoopB, info, CInterfaceModule::SelectByPluginName), 0);
    QCOMPARE(info.pluginId(), 98);
    QCOMPARE(info.pluginName(), kLoopB);
    QCOMPARE(info.interfaceType(), QStringLiteral("LoopB"));
    QCOMPARE(info.libIdent(), QStringLiteral("Quorvel CAN Interface Library for Loop"));
    QCOMPARE(info.absFileName(), testPlugin("canloop_b"));
    // An unloaded plug-in is examined without being kept.
    CInterfacePluginInfo other;
    QCOMPARE(m_module->pluginInfo(testPlugin("canloop"), other,
                                  CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(other.pluginId(), 99);
    QVERIFY(!m_module->supportsInterfaceType(QStringLiteral("Loop")));
    QCOMPARE(m_module->unloadPlugin(kLoopB, CInterfaceModule::SelectByPluginName), 0);
}

void TstInterfaceModule::symlinkRefusedRegisteredSurvives()
{
    QTemporaryDir dir;
    const QString link = QDir(dir.path()).canonicalPath() + "/linked.so";
    QVERIFY(QFile::link(testPlugin("canloop"), link));
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop"), CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(m_module->loadPlugin(link, CInterfaceModule::SelectByFileName), -8);
    CInterfacePluginInfo info;
    QCOMPARE(m_module->pluginInfo(link, info, CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(info.pluginId(), 99);
    m_module->addSearchPath(QDir(dir.path()).canonicalPath());
    QStringList names, files;
    m_module->enumIfcPlugins(CInterfaceModule::ListAll, names, files);

    // The registered plug-in object still answers.
    VirtualCanBus::setScanReport(kLoop, {found(QStringLiteral("s1"), QStringLiteral("b"))},
                                 VirtualCanBus::ScanImmediate);
    QSignalSpy finished(m_module.get(), &CInterfaceModule::interfaceScanFinished);
    m_module->scanInterfaces();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_module->enumDetectedInterfaces().size(), 1);
    std::unique_ptr<CCanInterface> ifc(
        m_module->createInterface(kLoop, CInterfaceModule::CreateByPluginName, QString()));
    QVERIFY(ifc);
}

void TstInterfaceModule::scanWithoutPlugins()
{
    QSignalSpy finished(m_module.get(), &CInterfaceModule::interfaceScanFinished);
    m_module->scanInterfaces();
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_module->enumDetectedInterfaces().isEmpty());
}

void TstInterfaceModule::scanSynchronousAndDeferred()
{
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop"), CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop_b"), CInterfaceModule::SelectByFileName), 0);
    VirtualCanBus::setScanReport(kLoop, {found(QStringLiteral("a1"), QStringLiteral("bus"))},
                                 VirtualCanBus::ScanImmediate);
    VirtualCanBus::setScanReport(kLoopB,
                                 {found(QStringLiteral("b1"), QStringLiteral("bus")),
                                  found(QStringLiteral("b2"), QStringLiteral("bus"))},
                                 VirtualCanBus::ScanDeferred);
    QSignalSpy finished(m_module.get(), &CInterfaceModule::interfaceScanFinished);
    m_module->scanInterfaces();
    QCOMPARE(finished.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 2000);
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
    const QList<CCanInterface *> detected = m_module->enumDetectedInterfaces();
    QCOMPARE(detected.size(), 3);
    QCOMPARE(detected.at(0)->commonInfo().uniqueName(), QStringLiteral("a1"));
    QCOMPARE(detected.at(2)->commonInfo().pluginName(), kLoopB);
    QVERIFY(detected.at(2)->commonInfo().isScanable());
}

void TstInterfaceModule::unloadDeletesOnlyItsInterfaces()
{
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop"), CInterfaceModule::SelectByFileName), 0);
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop_b"), CInterfaceModule::SelectByFileName), 0);
    VirtualCanBus::setScanReport(kLoop, {found(QStringLiteral("a1"), QStringLiteral("bus"))},
                                 VirtualCanBus::ScanImmediate);
    VirtualCanBus::setScanReport(kLoopB, {found(QStringLiteral("b1"), QStringLiteral("bus"))},
                                 VirtualCanBus::ScanImmediate);
    m_module->scanInterfaces();
    QCOMPARE(m_module->enumDetectedInterfaces().size(), 2);
    QCOMPARE(m_module->unloadPlugin(testPlugin("canloop_b"), CInterfaceModule::SelectByFileName), 0);
    const QList<CCanInterface *> left = m_module->enumDetectedInterfaces();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.at(0)->commonInfo().uniqueName(), QStringLiteral("a1"));
    QCOMPARE(left.at(0)->type(), QStringLiteral("Loop"));
}

void TstInterfaceModule::createInterface()
{
    const QString loop = testPlugin("canloop");
    QCOMPARE(m_module->loadPlugin(loop, CInterfaceModule::SelectByFileName), 0);
    QVERIFY(!m_module->createInterface(kLoop, CInterfaceModule::ECreateIfcParam(3), QString()));
    QVERIFY(!m_module->createInterface(kLoopB, CInterfaceModule::CreateByPluginName, QString()));
    std::unique_ptr<CCanInterface> byFile(
        m_module->createInterface(loop, CInterfaceModule::CreateByFileName, QString()));
    QVERIFY(byFile);

    // Stored by unique name.
    CCommonInfo info;
    info.setUniqueName(QStringLiteral("loop-1"));
    info.setPluginName(kLoop);
    info.setPort(QStringLiteral("COM=stored"));
    info.setType(QStringLiteral("Loop"));
    info.setScanable(true);
    QCOMPARE(byFile->setCommonInfo(info), 0);
    QCOMPARE(byFile->saveSettings(QString()), 0);
    std::unique_ptr<CCanInterface> stored(
        m_module->createInterface(QStringLiteral("loop-1"), CInterfaceModule::CreateByUniqueName,
                                  QString()));
    QVERIFY(stored);
    QCOMPARE(stored->commonInfo().uniqueName(), QStringLiteral("loop-1"));
    QCOMPARE(stored->commonInfo().pluginName(), kLoop);
    QCOMPARE(stored->commonInfo().port(), QStringLiteral("COM=stored"));
    QVERIFY(stored->commonInfo().isScanable());

    QSettings settings;
    settings.setValue(QStringLiteral("CanInterfaces/orphan/Description"), QStringLiteral("x"));
    settings.setValue(QStringLiteral("CanInterfaces/other/PluginName"), kLoopB);
    settings.sync();
    QVERIFY(!m_module->createInterface(QStringLiteral("orphan"),
                                       CInterfaceModule::CreateByUniqueName, QString()));
    QVERIFY(!m_module->createInterface(QStringLiteral("other"),
                                       CInterfaceModule::CreateByUniqueName, QString()));
    QVERIFY(!m_module->createInterface(QStringLiteral("absent"),
                                       CInterfaceModule::CreateByUniqueName, QString()));
}

void TstInterfaceModule::storedInterfaces()
{
    QSettings settings;
    for (const char *name : {"one", "two", "three"}) {
        settings.setValue(QStringLiteral("CanInterfaces/%1/PluginName").arg(name), kLoop);
        settings.setValue(QStringLiteral("CanInterfaces/%1/InterfaceId").arg(name),
                          QStringLiteral("id-%1").arg(name));
        settings.setValue(QStringLiteral("CanInterfaces/%1/PortId").arg(name), QStringLiteral("p"));
    }
    settings.setValue(QStringLiteral("Elsewhere/four/PluginName"), kLoop);
    settings.sync();
    QList<CCommonInfo> stored;
    m_module->enumIfcSettings(stored, QString());
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(0).uniqueName(), QStringLiteral("one"));
    QCOMPARE(stored.at(0).interfaceId(), QStringLiteral("id-one"));
    QCOMPARE(stored.at(0).pluginName(), kLoop);
    QCOMPARE(stored.at(0).port(), QString());

    m_module->removeIfcFromSettings(QStringLiteral("two"), false, QString());
    m_module->removeIfcFromSettings(QStringLiteral("absent"), false, QString());
    m_module->enumIfcSettings(stored, QString());
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).uniqueName(), QStringLiteral("three"));

    m_module->removeIfcFromSettings(QString(), true, QString());
    m_module->enumIfcSettings(stored, QString());
    QVERIFY(stored.isEmpty());
    m_module->enumIfcSettings(stored, QStringLiteral("Elsewhere"));
    QCOMPARE(stored.size(), 1);
}

void TstInterfaceModule::searchPathsAndAddresses()
{
    m_module->addSearchPath(QStringLiteral("/tmp/a"));
    m_module->addSearchPath(QStringLiteral("/tmp/a"));
    m_module->addSearchPath(QStringLiteral("/tmp/A"));
    QCOMPARE(m_module->searchPaths(), (QStringList{"/tmp/a", "/tmp/A"}));
    m_module->removeSearchPath(QStringLiteral("/tmp/a"));
    QCOMPARE(m_module->searchPaths(), QStringList{"/tmp/A"});

    QVERIFY(!m_module->addDedicatedAddressForScan(QStringLiteral("Loop"), QStringLiteral("10.0.0.1")));
    QCOMPARE(m_module->loadPlugin(testPlugin("canloop"), CInterfaceModule::SelectByFileName), 0);
    QVERIFY(m_module->addDedicatedAddressForScan(QStringLiteral("Loop"), QStringLiteral("10.0.0.1")));
    QCOMPARE(m_module->listDedicatedAddressForScan(QStringLiteral("Loop")),
             QStringList{"10.0.0.1"});
    QVERIFY(m_module->removeDedicatedAddressForScan(QStringLiteral("Loop"), QStringLiteral("10.0.0.1")));
    QVERIFY(!m_module->removeDedicatedAddressForScan(QStringLiteral("Loop"), QStringLiteral("10.0.0.1")));
    QVERIFY(m_module->listDedicatedAddressForScan(QStringLiteral("None")).isEmpty());
}

void TstInterfaceModule::pluginShowsOnlyItsEntryPoints()
{
    // The plug-in's copies of the common classes stay private: nothing of them can be bound
    // to libcarnit's (or the other way round) by symbol interposition.
    const char *const privateCopies[] = {
        "_ZN7quorvel6Carnit11CCanMessage8m_metaIdE",
        "_ZN7quorvel6Carnit13CCanInterface24m_errorCommonRcStringsTrE",
        "_ZN7quorvel6Carnit6CClock7currentEv",
    };
    QLibrary carnit(QCoreApplication::applicationDirPath() + QStringLiteral("/libcarnit.so"));
    QVERIFY(carnit.load());
    QLibrary plugin(testPlugin("canloop"));
    QVERIFY(plugin.load());
    QVERIFY(plugin.resolve("canInterfaceLibIdent"));
    QVERIFY(plugin.resolve("qt_plugin_instance"));
    for (const char *symbol : privateCopies) {
        QVERIFY2(carnit.resolve(symbol), symbol);
        QVERIFY2(!plugin.resolve(symbol), symbol);
    }
    plugin.unload();
    carnit.unload();
    // Registered when libcarnit was loaded; a frame's constructor finds the same id.
    QVERIFY(QMetaType::type("CCanMessage") != QMetaType::UnknownType);
    const CCanMessage probe;
    QCOMPARE(CCanMessage::m_metaId, QMetaType::type("CCanMessage"));
    QVERIFY(QMetaType::type("IfcChannel") != QMetaType::UnknownType);
}

void TstInterfaceModule::defaultPluginFolder()
{
    // The tests run from <build>/bin; the product plug-ins live in <build>/Plugins/Interface.
    const QString expected =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Plugins/Interface"))
            .absolutePath();
    if (QFileInfo(expected).isDir())
        QCOMPARE(CInterfaceModule::defaultPluginPath(), QDir::cleanPath(expected));
    else
        QCOMPARE(CInterfaceModule::defaultPluginPath(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    // No test plug-in is ever put there.
    const int before = int(QDir(CInterfaceModule::defaultPluginPath())
                               .entryList({QStringLiteral("*.so")}, QDir::Files).size());
    QCOMPARE(m_module->loadAllPlugins(), before);
    QStringList names, files;
    m_module->enumIfcPlugins(CInterfaceModule::ListLoaded, names, files);
    QCOMPARE(names.size(), before);
}

QTEST_GUILESS_MAIN(TstInterfaceModule)
#include "tst_interfacemodule.moc"
