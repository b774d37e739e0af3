// The OCA module with two simulated amplifiers on loopback, found through the layer's
// scripted browser and connected: closing the interface, values, polling and writes seen at
// the amplifier, and commands.
#include "OcaLib/COcaRemote.h"

#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "ScriptedServiceBrowser.h"
#include "SimProcess.h"
#include "dataTypes/CException.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {
constexpr quint32 kTovan = 0xA7000307;
const QString kLevel = QStringLiteral("Config_PotiLevel");
const QString kSpeaker = QStringLiteral("Config_SpeakerId");

CDeviceProperty prop(quint16 device, int channel, const QString &name, quint16 record = 0)
{
    CDeviceProperty p;
    p.setKey(CDevicePropertyKey(device, channel, name, record));
    return p;
}
} // namespace

class TestOcaRemoteAmps : public QObject
{
    Q_OBJECT

    std::unique_ptr<RemoteDriver::CRemoteDriver> m_driver;
    std::unique_ptr<SimProcess> m_amps;
    ScriptedBrowserFactory m_factory;
    std::unique_ptr<COcaRemote> m_remote;
    COcaRemote *m = nullptr;
    // Module ids of amplifiers 1 and 2 (remote ids 1.01 and 1.02).
    DeviceUniqueId m_first = 0, m_second = 0;

    // The amplifier's value of a property as its "get" line ends.
    QString ampValue(int amp, const QString &name, int channel, int record = 0)
    {
        const QString line =
            m_amps
                ->command(
                    QStringLiteral("get %1 %2 %3 %4").arg(amp).arg(name).arg(channel).arg(record))
                .value(0);
        return line.section(QLatin1Char(' '), -1);
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(SimProcess::ocaDevice()))
            QSKIP("oca-test-device is not built");
        QStandardPaths::setTestModeEnabled(true);
        try {
            m_driver = std::make_unique<RemoteDriver::CRemoteDriver>();
        } catch (quorvel::CoreLib::CException *error) {
            delete error;
            QFAIL("shipping driver database did not open");
        }
        m_driver->setDeviceAccessLevel(1);
    }
    void init()
    {
        m_amps = std::make_unique<SimProcess>(
            SimProcess::ocaDevice(),
            SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("1.01"), 2));
        const QVector<quint16> ports = m_amps->startPorts();
        QCOMPARE(ports.size(), 2);
        ScriptedServiceBrowser::clear();
        COcaLib::testHooks() = COcaLib::TestHooks();
        COcaLib::testHooks().ocp1Factory = &m_factory;
        m_remote = std::make_unique<COcaRemote>(m_driver.get());
        m = m_remote.get();
        QList<quint16> connected;
        connect(m, &ARemoteModule::deviceSourceChanged, this,
                [&](quint16 id, CDeviceInfo info) {
                    if (info.source == DS_Connected)
                        connected << id;
                });
        CRemoteInterface ifc;
        ifc.name = QStringLiteral("OCA");
        QVERIFY(m->addInterface(ifc));
        QString text;
        QCOMPARE(m->openInterface(QStringLiteral("OCA"), &text), 0);
        for (int n = 0; n < 2; ++n) {
            QVERIFY(ScriptedServiceBrowser::current()->report(
                makerService("Tovan", kTovan, "1." + std::to_string(n + 1),
                             std::to_string(1000001 + n), ports[n])));
        }
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 15000);
        disconnect(m, &ARemoteModule::deviceSourceChanged, this, nullptr);
        m_first = m->deviceIdList().value(0);
        for (DeviceUniqueId id : m->deviceIdList()) {
            CDeviceInfo info;
            m->deviceInfo(id, info);
            (info.remId == CRemId(1, 1) ? m_first : m_second) = id;
        }
        QVERIFY(m_first != 0 && m_second != 0);
    }
    void cleanup()
    {
        // The stack stops before the amplifiers go.
        m_remote.reset();
        QVERIFY(COcaLib::instance() == nullptr);
        COcaLib::testHooks() = COcaLib::TestHooks();
        m_amps.reset();
    }
    void cleanupTestCase() { m_driver.reset(); }

    // Two connected amplifiers and an offline device: the close asks and moves the two, 3 -> 1;
    // all three end on handle 253; the amplifiers' sessions are closed.
    void closeMovesConnectedOffline()
    {
        CDeviceInfo offline { QString(), quorvel::CoreLib::DeviceType::Tovan };
        offline.source = DS_Offline;
        DeviceUniqueId offlineId = 0;
        QCOMPARE(m->addDevice(CRemId(5, 1), offline, offlineId), 0);
        QList<quint16> asked;
        QList<QPair<quint16, int>> changed;
        connect(m, &ARemoteModule::deviceSourceChanging, this,
                [&](quint16 id, CDeviceInfo, DeviceSource newSource) {
                    QCOMPARE(newSource, DS_Offline);
                    asked << id;
                });
        connect(m, &ARemoteModule::deviceSourceChanged, this,
                [&](quint16 id, CDeviceInfo info, DeviceSource oldSource) {
                    changed << qMakePair(id, int(oldSource) * 10 + int(info.source));
                });
        QVERIFY(m->closeInterface(QStringLiteral("OCA"), true));
        std::sort(asked.begin(), asked.end());
        std::sort(changed.begin(), changed.end());
        QList<quint16> both { m_first, m_second };
        std::sort(both.begin(), both.end());
        QCOMPARE(asked, both);
        QCOMPARE(changed, (QList<QPair<quint16, int>> { { both[0], 31 }, { both[1], 31 } }));
        for (DeviceUniqueId id : { m_first, m_second, offlineId }) {
            CDeviceInfo info;
            QVERIFY(m->deviceInfo(id, info));
            QCOMPARE(info.interfaceName, QStringLiteral("IFC_Virtual"));
            QCOMPARE(info.source, DS_Offline);
        }
    }

    // Opening an open interface answers 0; closing all ("") closes it whatever its count;
    // an unknown name does not close.
    void reopenAndCloseAll()
    {
        QString text;
        QCOMPARE(m->openInterface(QStringLiteral("OCA"), &text), 0);
        QCOMPARE(m->interfaceOpenCount(QStringLiteral("OCA")), 2);
        QCOMPARE(m->interfaceCountOpen(), 1);
        QVERIFY(!m->closeInterface(QStringLiteral("nope"), true));
        QVERIFY(m->isInterfaceOpen(QStringLiteral("OCA")));
        QVERIFY(m->closeInterface(QString(), true));
        QVERIFY(!m->isInterfaceOpen(QStringLiteral("OCA")));
        QCOMPARE(m->interfaceCountOpen(), 0);
    }

    // A monitored, polled level: a change at the amplifier arrives; a write through the module
    // shows at the amplifier; a one-shot poll ends with the next value.
    void valuesAndPolling()
    {
        const CDeviceProperty level = prop(m_first, 1, kLevel);
        const CDevicePropertyKey key(m_first, 1, kLevel, 0);
        QVERIFY(m->monitorDeviceProperty(true, level));
        QVERIFY(m->containsDeviceProperty(key));
        QSignalSpy values(m, &ARemoteModule::devicePropertyChanged);
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        // The subscription is made asynchronously: change the value until a change arrives.
        double arrived = 0;
        QElapsedTimer waited;
        waited.start();
        for (int i = 0; arrived == 0 && waited.elapsed() < 8000; ++i) {
            QVERIFY(m_amps->commandOk(
                QStringLiteral("set 1 Config_PotiLevel 1 0 %1").arg(-20 - i % 2)));
            QTest::qWait(300);
            for (const QList<QVariant> &args : qAsConst(values)) {
                const auto p = args.at(0).value<CDeviceProperty>();
                if (p.uniquePropertyName() == kLevel && p.value().toDouble() <= -20.0)
                    arrived = p.value().toDouble();
            }
        }
        QVERIFY(arrived != 0);
        quint32 rx = 0;
        QCOMPARE(m->deviceProperty(key, 1, &rx).toDouble(), arrived);
        QVERIFY(rx > 0);

        QVERIFY(m->setDeviceProperty(key, -12.0));
        QTRY_COMPARE_WITH_TIMEOUT(ampValue(1, kLevel, 1), QStringLiteral("-12"), 5000);
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Off, level));

        // One-shot: subscribed until the next value arrives.
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Once, level));
        CMonitorPropertyInfo info;
        QVERIFY(m->monitorDevicePropertyInfo(level, info));
        QCOMPARE(info.pollingCount, quint16(1));
        waited.restart();
        for (int i = 0; waited.elapsed() < 8000; ++i) {
            if (!m->monitorDevicePropertyInfo(level, info) || info.pollingCount == 0)
                break;
            m_amps->commandOk(QStringLiteral("set 1 Config_PotiLevel 1 0 %1").arg(-30 - i % 2));
            QTest::qWait(300);
        }
        QVERIFY(m->monitorDevicePropertyInfo(level, info));
        QCOMPARE(info.pollingCount, quint16(0));
    }

    // A device property (channel 0) is read with speaker 1 whatever the argument says.
    void deviceWideRead()
    {
        const QString name = QStringLiteral("Settings_InputOverrideMode");
        const CDevicePropertyKey key(m_first, 0, name, 0);
        QVERIFY(m->monitorDeviceProperty(true, prop(m_first, 0, name)));
        QVERIFY(m_amps->commandOk(QStringLiteral("set 1 %1 0 0 1").arg(name)));
        QVERIFY(m->forceDevicePropertyChanged(prop(m_first, 0, name)));
        quint32 rx = 0;
        QTRY_VERIFY_WITH_TIMEOUT((m->deviceProperty(key, 0, &rx), rx > 0), 5000);
        for (SpeakerId speaker : { 0, 1, 7, 999 }) {
            rx = 0;
            QCOMPARE(m->deviceProperty(key, speaker, &rx).toInt(), 1);
            QVERIFY(rx > 0);
        }
    }

    // Two amplifiers at one remote id (127.0.0.1 and 127.0.0.2): the conflict names a device
    // the module knows.
    void addressConflict()
    {
        SimProcess twin(
            SimProcess::ocaDevice(),
            SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("1.01")));
        const QVector<quint16> ports = twin.startPorts();
        QCOMPARE(ports.size(), 1);
        QSignalSpy conflicts(m, &ARemoteModule::deviceAddressConflict);
        QVERIFY(ScriptedServiceBrowser::current()->report(
            makerService("Tovan", kTovan, "1.1", "1000009", ports[0], "127.0.0.2")));
        QTRY_VERIFY_WITH_TIMEOUT(!conflicts.isEmpty(), 10000);
        QCOMPARE(conflicts.last().at(0).toInt(), 2);
        QList<QPair<quint16, int>> list;
        QCOMPARE(m->addressConflictedDevices(list), 2);
        QCOMPARE(list.size(), 1);
        QVERIFY(m->containsDevice(list.at(0).first));
        QCOMPARE(list.at(0).first, m_first);
        QCOMPARE(list.at(0).second, 2);
        // The stack stops before the twin goes.
        m_remote.reset();
    }

    // A new speaker id: changing before the write reaches the amplifier, changed after; the
    // same value again is sent without speaker signals.
    void speakerWrites()
    {
        const CDevicePropertyKey key(m_first, 1, kSpeaker, 0);
        QVERIFY(m->monitorDeviceProperty(true, prop(m_first, 1, kSpeaker)));
        QVERIFY(m->forceDevicePropertyChanged(prop(m_first, 1, kSpeaker)));
        quint32 rx = 0;
        QTRY_VERIFY_WITH_TIMEOUT((m->deviceProperty(key, 1, &rx), rx > 0), 5000);
        const int current = m->deviceProperty(key, 1, nullptr).toInt();
        const int next = current == 2 ? 3 : 2;
        QStringList seen;
        connect(m, &ARemoteModule::deviceSpeakerChanging, this,
                [&](quint16, int, quint16 newId, quint16 oldId) {
                    seen << QStringLiteral("changing %1 %2 at amp %3")
                                .arg(newId).arg(oldId).arg(ampValue(1, kSpeaker, 1));
                });
        connect(m, &ARemoteModule::deviceSpeakerChanged, this,
                [&](quint16, int, quint16 newId, quint16 oldId) {
                    seen << QStringLiteral("changed %1 %2").arg(newId).arg(oldId);
                });
        QVERIFY(m->setDeviceProperty(key, next));
        QCOMPARE(seen, QStringList({ QStringLiteral("changing %1 %2 at amp %2").arg(next).arg(current),
                                     QStringLiteral("changed %1 %2").arg(next).arg(current) }));
        QTRY_COMPARE_WITH_TIMEOUT(ampValue(1, kSpeaker, 1), QString::number(next), 5000);
        seen.clear();
        QVERIFY(m->forceDevicePropertyChanged(prop(m_first, 1, kSpeaker)));
        QTRY_COMPARE_WITH_TIMEOUT(m->deviceProperty(key, 1, nullptr).toInt(), next, 5000);
        seen.clear();
        QVERIFY(m->setDeviceProperty(key, next));
        QCOMPARE(seen, QStringList());
    }

    // Commands reach the connected amplifiers and answer true.
    void commands()
    {
        QVERIFY(m->deviceWink(m_first, true, 2));
        QVERIFY(m->deviceWink(CRemId(1, 2), false, 0));
        // Presets answer what the device list answers for the same numbers.
        COcaDeviceList &list = COcaLib::instance()->deviceList();
        const auto locked = [](auto call) {
            COcaLibLock lock;
            return call();
        };
        QCOMPARE(m->saveDevicePreset(m_first, QStringLiteral("3")),
                 locked([&] { return list.presetSave(m_first, 3); }));
        QCOMPARE(m->loadDevicePreset(m_first, QStringLiteral("3"), QStringLiteral("x")),
                 locked([&] { return list.presetLoad(m_first, 3); }));
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(m->setClock(m_second, now),
                 locked([&] { return list.setDateTime(m_second, now); }));
        QCOMPARE(m->setDeviceAccessLevel(quorvel::CoreLib::EAccessLevel::Standard),
                 quorvel::CoreLib::EAccessLevel::Standard);
        QCOMPARE(m->deviceChannelCount(m_first), 4);
        QCOMPARE(m->deviceGUID(m_first).value(), kTovan);
    }

    // --- firmware update ---

    // An update of both amplifiers (an unknown RemId left out): its end is reported once;
    // the update object stays until it is terminated; a second start is refused meanwhile.
    void firmwareUpdate_data()
    {
        QTest::addColumn<bool>("closeMidway");
        QTest::newRow("to the end") << false;
        QTest::newRow("interface closed midway") << true;
    }
    void firmwareUpdate()
    {
        QFETCH(bool, closeMidway);
        QTemporaryDir dir;
        QFile pack(dir.filePath(QStringLiteral("u.pack")));
        QVERIFY(pack.open(QIODevice::WriteOnly));
        pack.write("UPDATEPACK FILE=\"fw.bin\"\n");
        pack.close();
        QFile image(dir.filePath(QStringLiteral("fw.bin")));
        QVERIFY(image.open(QIODevice::WriteOnly));
        QByteArray bytes(6076 * 40 + 17, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 6076);
        image.write(bytes);
        image.close();

        QSignalSpy finished(m, &COcaRemote::firmwareUpdateFinished);
        QSignalSpy progress(m, &COcaRemote::firmwareUpdateStepProgress);
        QVERIFY(m->firmwareUpdateStart({ CRemId(1, 1), CRemId(9, 9), CRemId(1, 2) },
                                       pack.fileName()));
        QVERIFY(m->isFirmwareUpdating());
        QVERIFY(!m->firmwareUpdateStart({ CRemId(1, 1) }, pack.fileName()));
        if (closeMidway) {
            QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() || !finished.isEmpty(), 10000);
            const bool endedBefore = !finished.isEmpty();
            QVERIFY(m->closeInterface(QStringLiteral("OCA"), true));
            QVERIFY(!m->isFirmwareUpdating());
            QCOMPARE(finished.count(), 1);
            if (!endedBefore) {
                QVERIFY(finished.at(0).at(0).value<QList<CRemId>>().isEmpty());
                QCOMPARE(finished.at(0).at(1).value<QList<CRemId>>(),
                         QList<CRemId>({ CRemId(1, 1), CRemId(1, 2) }));
            }
            // The amplifiers still answer; nothing more arrives and nothing is touched.
            QTest::qWait(1000);
            QCOMPARE(finished.count(), 1);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QList<CRemId> all = finished.at(0).at(0).value<QList<CRemId>>()
            + finished.at(0).at(1).value<QList<CRemId>>();
        std::sort(all.begin(), all.end());
        QCOMPARE(all, QList<CRemId>({ CRemId(1, 1), CRemId(1, 2) }));
        QVERIFY(m->isFirmwareUpdating());
        m->firmwareUpdateTerminate(true);
        QVERIFY(!m->isFirmwareUpdating());
        m->firmwareUpdateTerminate(true);
        QVERIFY(!m->isFirmwareUpdating());
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestOcaRemoteAmps)
#include "tst_ocaremote_amps.moc"
