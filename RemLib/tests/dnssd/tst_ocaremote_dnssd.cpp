// The OCA module against simulated amplifiers announced through the private mDNS daemon of
// scripts/in-dnssd-ns.sh: found, connected and moved offline by a close (the close in detail
// is the amplifier suite's).
#include "OcaLib/COcaRemote.h"

#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {
constexpr int kWaitMs = 15000;

// oca-test-device with simulated amplifiers; stopped by closing its input (then killed by
// its pid when it does not end).
class Amplifiers
{
public:
    ~Amplifiers()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    // The amplifiers' ports once "ready" arrived; empty when they did not start in time.
    QList<quint16> start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(HAVREL_OCA_TEST_DEVICE),
                        QStringList { QStringLiteral("--amp") } + arguments
                            + QStringList { QStringLiteral("--db"),
                                            QStringLiteral(HAVREL_SHIPPING_DB) });
        QList<quint16> ports;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000 && m_process.state() != QProcess::NotRunning) {
            if (!m_process.canReadLine()) {
                m_process.waitForReadyRead(200);
                continue;
            }
            const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
            if (words.value(0) == "amp" && words.size() >= 4)
                ports << words.at(3).toUShort();
            if (words.value(0) == "ready")
                return ports;
        }
        return {};
    }

private:
    QProcess m_process;
};
} // namespace

class TestOcaRemoteDnssd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<RemoteDriver::CRemoteDriver> m_driver;
    std::unique_ptr<COcaRemote> m_remote;

private slots:
    void init()
    {
        if (qgetenv("TESK_DNSSD_NETNS") != "1")
            QSKIP("Needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
        QVERIFY(m_dir.isValid());
        const QString copy = m_dir.filePath(QStringLiteral("qvRemLib.db3"));
        QVERIFY(QFile::copy(QStringLiteral(HAVREL_SHIPPING_DB), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        m_driver = std::make_unique<RemoteDriver::CRemoteDriver>();
        QCOMPARE(m_driver->reOpenDatabase(copy), 0);
        m_driver->setDeviceAccessLevel(1);
        m_remote = std::make_unique<COcaRemote>(m_driver.get());
        QVERIFY(COcaLib::instance() != nullptr);
    }
    void cleanup()
    {
        QElapsedTimer timer;
        timer.start();
        m_remote.reset();
        qInfo("module destroyed in %lld ms", timer.elapsed());
        QVERIFY(COcaLib::instance() == nullptr);
        m_driver.reset();
    }

    // Two amplifiers found and connected; closing the interface leaves every device offline.
    void foundConnectedAndClosed()
    {
        Amplifiers amps;
        // A service is named by model and serial number, and the daemon may still hold the
        // records of an earlier run's amplifiers (another suite's or this one's, at other
        // ports) for a while: serial numbers and remote ids of this run's own keep them apart
        // (the module does not connect a second device under a remote id that an unreachable
        // service still announces).
        const qint64 pid = QCoreApplication::applicationPid();
        const QString serialBase = QString::number(4000000 + (pid % 100000) * 10);
        const auto subnet = quint8(1 + pid % 99); // remote id subnets go up to 99
        QCOMPARE(amps.start({ QStringLiteral("Pessa"), QStringLiteral("--remid"),
                              QStringLiteral("%1.01").arg(subnet), QStringLiteral("--count"),
                              QStringLiteral("2"), QStringLiteral("--serial-base"), serialBase,
                              QStringLiteral("--all-interfaces") })
                     .size(),
                 2);
        COcaRemote *m = m_remote.get();
        QList<quint16> connected;
        connect(m, &ARemoteModule::deviceSourceChanged, this,
                [&](quint16 id, CDeviceInfo info) {
                    if (info.source == DS_Connected)
                        connected << id;
                });
        CRemoteInterface ifc;
        ifc.name = QStringLiteral("OCA");
        m->addInterface(ifc);
        QString text;
        QCOMPARE(m->openInterface(QStringLiteral("OCA"), &text), 0);
        QElapsedTimer waited;
        waited.start();
        while (connected.size() < 2 && waited.elapsed() < kWaitMs)
            QTest::qWait(100);
        QCOMPARE(connected.size(), 2);
        QVERIFY(m->containsDevice(CRemId(subnet, 1)));
        QVERIFY(m->containsDevice(CRemId(subnet, 2)));
        for (quint16 id : qAsConst(connected)) {
            CDeviceInfo info;
            QVERIFY(m->deviceInfo(id, info));
            QCOMPARE(info.interfaceName, QStringLiteral("OCA"));
            QVERIFY(!info.address.isEmpty());
        }

        QVERIFY(m->closeInterface(QStringLiteral("OCA"), true));
        for (DeviceUniqueId id : m->deviceIdList()) {
            CDeviceInfo info;
            QVERIFY(m->deviceInfo(id, info));
            QCOMPARE(info.source, DS_Offline);
        }
    }
};

QTEST_GUILESS_MAIN(TestOcaRemoteDnssd)
#include "tst_ocaremote_dnssd.moc"
