// The USB box plug-in as the interface module loads it from the build's plug-in folder:
// identity, no dedicated addresses, synchronous scans with and without boxes.
#include "CCanInterface.h"
#include "CCanInterfacePlugin.h"
#include "CInterfaceModule.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPluginLoader>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::Carnit;

namespace {

const QString kPluginFile = QStringLiteral(NESKO_PLUGIN_DIR "/libneskolink.so");

} // namespace

class TestNeskoPlugin : public QObject
{
    Q_OBJECT
public slots:
    void onScan(int pluginId, QList<quorvel::Carnit::CCanInterface *> list)
    {
        m_reports.append({pluginId, list});
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/class/tty"));
        QDir(m_dir.path()).mkpath(QStringLiteral("dev"));
    }

    void identity()
    {
        QLibrary library(kPluginFile);
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        auto ident =
            reinterpret_cast<CanInterfaceLibIdentFunc>(library.resolve("canInterfaceLibIdent"));
        QVERIFY(ident);
        QCOMPARE(QByteArray(ident()), QByteArray("Quorvel CAN Interface Library for Nesko"));
        m_module.addSearchPath(QStringLiteral(NESKO_PLUGIN_DIR));
        QStringList names;
        QStringList files;
        QCOMPARE(m_module.enumIfcPlugins(CInterfaceModule::ListAll, names, files), 0);
        QVERIFY(names.contains(QStringLiteral("InterfaceNeskoPlugin")));
        QCOMPARE(m_module.loadPlugin(QStringLiteral("InterfaceNeskoPlugin"),
                                     CInterfaceModule::SelectByPluginName),
                 0);
        QVERIFY(m_module.supportsInterfaceType(QStringLiteral("Nesko")));
        m_loader.setFileName(kPluginFile);
        QCOMPARE(m_loader.metaData().value("IID").toString(),
                 QStringLiteral("com.quorvel.CanInterfaces.CInterfaceNeskoPlugin"));
        m_plugin = qobject_cast<CCanInterfacePlugin *>(m_loader.instance());
        QVERIFY2(m_plugin, qPrintable(m_loader.errorString()));
        QCOMPARE(m_plugin->pluginName(), QStringLiteral("InterfaceNeskoPlugin"));
        QCOMPARE(m_plugin->pluginId(), 2);
        QCOMPARE(m_plugin->interfaceType(), QStringLiteral("Nesko"));
        std::unique_ptr<CCanInterface> ifc(m_plugin->createInterface());
        QCOMPARE(ifc->type(), QStringLiteral("Nesko"));
        QCOMPARE(ifc->errorCodeToString(103), QStringLiteral("Open for the COM Port failed."));
        QVERIFY(connect(m_loader.instance(),
                        SIGNAL(interfaceScanFinished(int, QList<quorvel::Carnit::CCanInterface *>)),
                        this, SLOT(onScan(int, QList<quorvel::Carnit::CCanInterface *>))));
        QVERIFY(QMetaObject::invokeMethod(m_loader.instance(), "setDetectionRoots",
                                          Q_ARG(QString, m_dir.filePath(QStringLiteral("sys"))),
                                          Q_ARG(QString, m_dir.filePath(QStringLiteral("dev")))));
    }

    void noDedicatedAddresses()
    {
        QVERIFY(m_plugin);
        QVERIFY(!m_plugin->addDedicatedAddressForScan(QStringLiteral("192.0.2.7")));
        QVERIFY(!m_plugin->removeDedicatedAddressForScan(QStringLiteral("192.0.2.7")));
        QVERIFY(m_plugin->listDedicatedAddressForScan().isEmpty());
    }

    void scanWithoutBox()
    {
        QVERIFY(m_plugin);
        m_reports.clear();
        QCOMPARE(m_plugin->scanInterfaces(), 0);
        QCOMPARE(m_reports.size(), 1); // before the call returned
        QCOMPARE(m_reports.at(0).pluginId, 2);
        QVERIFY(m_reports.at(0).list.isEmpty());
    }

    void scanWithBoxes()
    {
        QVERIFY(m_plugin);
        const QString sys = m_dir.filePath(QStringLiteral("sys"));
        for (const QString &tty : {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}) {
            const QString usb = sys + QStringLiteral("/devices/usb1/1-") + tty.right(1);
            QDir().mkpath(usb + QStringLiteral("/if/") + tty);
            writeFile(usb + QStringLiteral("/idVendor"), "0403");
            writeFile(usb + QStringLiteral("/idProduct"), "fd62");
            QDir().mkpath(sys + QStringLiteral("/class/tty/") + tty);
            QFile::link(usb + QStringLiteral("/if/") + tty,
                        sys + QStringLiteral("/class/tty/") + tty + QStringLiteral("/device"));
            writeFile(m_dir.filePath(QStringLiteral("dev/")) + tty, "");
        }
        m_reports.clear();
        QCOMPARE(m_plugin->scanInterfaces(), 0);
        QCOMPARE(m_plugin->scanInterfaces(), 0);
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(m_reports.at(0).list.size(), 2);
        QCOMPARE(m_reports.at(1).list.size(), 2);
        QVERIFY(m_reports.at(0).list.at(0) != m_reports.at(1).list.at(0));
        QStringList names;
        for (CCanInterface *ifc : m_reports.at(0).list) {
            const CCommonInfo info = ifc->commonInfo();
            QCOMPARE(info.pluginName(), QStringLiteral("InterfaceNeskoPlugin"));
            QCOMPARE(info.type(), QStringLiteral("Nesko"));
            QCOMPARE(info.description(), QStringLiteral("Nesko USB Interface"));
            QCOMPARE(int(info.connectionState()), 1);
            QVERIFY(info.isScanable());
            QVERIFY(info.interfaceId().isEmpty());
            QVERIFY(info.firmwareVersion().isEmpty());
            QVERIFY(info.port().startsWith(QStringLiteral("COM=")));
            names << info.uniqueName();
        }
        QCOMPARE(names, (QStringList{"Nesko-ttyUSB0", "Nesko-ttyUSB1"}));
        m_reports.clear(); // the module owns the reported objects
    }

private:
    static void writeFile(const QString &path, const char *text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    struct Report
    {
        int pluginId;
        QList<CCanInterface *> list;
    };
    QTemporaryDir m_dir;
    CInterfaceModule m_module;
    QPluginLoader m_loader;
    CCanInterfacePlugin *m_plugin = nullptr;
    QList<Report> m_reports;
};

QTEST_GUILESS_MAIN(TestNeskoPlugin)
#include "tst_neskoplugin.moc"
