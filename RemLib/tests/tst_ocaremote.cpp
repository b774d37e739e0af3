// The OCA module over the real OCA device layer without a DNS-SD daemon: devices added offline
// live on the virtual interface (handle 253); they have no OCP.1 connection, so the layer
// refuses their subscriptions and commands.
#include "ControlListCases.h"
#include "HavrelFixture.h"
#include "MessageCapture.h"
#include "SignalLines.h"

#include "OcaLib/COcaRemote.h"

#include "CObjectDef.h"
#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "CanLib/CCanRemote.h"
#include "dataTypes/CRemIdTally.h"

#include <QSignalSpy>
#include <QScopeGuard>
#include <QtTest>


#include <algorithm>
#include <functional>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using HavrelFixture::prop;

namespace {
constexpr quint32 kPessa = 0xA7000009;
const QString kSpeaker = QStringLiteral("Config_SpeakerId");
const QString kLevel = QStringLiteral("Config_PotiLevel");

// The OCA module with its driver.
struct OcaModule : HavrelFixture::Driver
{
    OcaModule()
    {
        if (ok)
            remote = std::make_unique<COcaRemote>(driver.get());
    }
    std::unique_ptr<COcaRemote> remote;
};

// Every signal of the module that a registry or value change can give, in arrival order.
struct SignalLog : SignalLines
{
    explicit SignalLog(COcaRemote *m)
    {
        recordLine(m, &ARemoteModule::deviceAdded, QStringLiteral("added"));
        recordLine(m, &ARemoteModule::deviceRemoved, QStringLiteral("removed"));
        recordLine(m, &ARemoteModule::releaseDeviceId, QStringLiteral("release"));
        recordLine(m, &ARemoteModule::deviceSpeakerChanging, QStringLiteral("changing"));
        recordLine(m, &ARemoteModule::deviceSpeakerChanged, QStringLiteral("changed"));
        recordLine(m, &ARemoteModule::devicePropertyChanged, QStringLiteral("property"));
    }
};
} // namespace

class TestOcaRemote : public QObject
{
    Q_OBJECT

    std::unique_ptr<OcaModule> m_fix;
    COcaRemote *m = nullptr;
    COcaDeviceList &devices() const { return COcaLib::instance()->deviceList(); }

    DeviceUniqueId add(const CRemId &remId, quint32 type = kPessa, DeviceSource source = DS_Offline)
    {
        CDeviceInfo info { QString(), quorvel::CoreLib::DeviceType(type) };
        info.source = source;
        DeviceUniqueId id = 0;
        return m->addDevice(remId, info, id) == 0 ? id : DeviceUniqueId(0);
    }
    COcaObjectNumber ono(DeviceUniqueId id, const QString &name, int channel, int record = 0)
    {
        CMonitorPropertyData data;
        data.setPropertyName(name);
        data.setChannelNumber(channel);
        data.setRecordNumber(record);
        COcaObjectNumber number;
        COcaLib::instance()->monitorData2Ono(data, id, number);
        return number;
    }
    // The interface "OCA-test" added to the module and found in the layer as listed.
    bool addTestInterface(CRemoteInterface &info, COcaInterface &listed)
    {
        info.name = QStringLiteral("OCA-test");
        listed.m_uniqueName = info.name;
        return m->addInterface(info) && COcaLib::instance()->interfaceList().interfaceInfo(listed);
    }
    // The layer resolves a property without its driver object number (box and object 0):
    // the proxies of such keys cannot be made.
    bool layerDropsObjectNumber(DeviceUniqueId id)
    {
        return ono(id, kLevel, 1).objectNumber() == 0;
    }
    // Monitor and polling counts of a property; (-1, -1) without an entry.
    QPair<int, int> counts(const CDeviceProperty &property)
    {
        CMonitorPropertyInfo info;
        if (!m->monitorDevicePropertyInfo(property, info))
            return { -1, -1 };
        return { info.monitorCount, info.pollingCount };
    }

private slots:
    void init()
    {
        m_fix = std::make_unique<OcaModule>();
        QVERIFY(m_fix->ok);
        m = m_fix->remote.get();
        QVERIFY(COcaLib::instance() != nullptr);
    }
    void cleanup()
    {
        m_fix.reset();
        QVERIFY(COcaLib::instance() == nullptr);
    }

    // --- module object ---

    void identityAndPolling()
    {
        HavrelFixture::Module can(false);
        QVERIFY(can.ok);
        QCOMPARE(m->companyCode(), can.remote->companyCode());
        QCOMPARE(m->moduleType(), QStringLiteral("COcaRemote"));
        const DeviceUniqueId id = add(CRemId(1, 1));
        QVERIFY(id != 0);
        m->startPolling();
        m->startPolling();
        QCOMPARE(m->startPolling(), 3);
        QCOMPARE(m->stopPolling(false), 2);
        QCOMPARE(m->stopPolling(true), 0);
        QCOMPARE(m->stopPolling(false), 0);
        QCOMPARE(m->pollingRefs(), 0);
    }

    void fixedAnswers()
    {
        using F = std::function<QVariant(COcaRemote *)>;
        const QString n = QStringLiteral("OCA");
        auto row = [this](const char *name, F f, QVariant v) {
            const QVariant answer = f(m);
            QVERIFY2(answer == v, name);
        };
        row("canDataRate", [](COcaRemote *r) { return QVariant(r->canDataRate()); }, 100);
        row("masterId", [](COcaRemote *r) { return QVariant(r->masterId()); }, 1);
        row("busload", [n](COcaRemote *r) { return QVariant(r->interfaceBusload(n)); }, -1);
        row("configDialog",
            [n](COcaRemote *r) { return QVariant(r->interfaceConfigDialog(n, nullptr, {})); }, 3);
        row("readOnly", [n](COcaRemote *r) { return QVariant(r->isInterfaceReadOnly(n)); }, false);
        row("resetInterface", [n](COcaRemote *r) { return QVariant(r->resetInterface(n)); }, true);
        row("pending", [](COcaRemote *r) { return QVariant(r->pendingDataPackages()); }, 0);
        row("pendingOf", [n](COcaRemote *r) { return QVariant(r->pendingDataPackages(n)); }, 0);
        row("scanInterval", [](COcaRemote *r) { return QVariant(r->deviceScanInterval()); }, 0);
        row("scanIntervalStreaming",
            [](COcaRemote *r) { return QVariant(r->deviceScanIntervalStreaming()); }, 0);
        row("autoScanning", [](COcaRemote *r) { return QVariant(r->isDeviceAutoScanning()); },
            true);
        row("autoScanningStreaming",
            [](COcaRemote *r) { return QVariant(r->isDeviceAutoScanningStreaming()); }, false);
        row("interfaceScanInterval",
            [](COcaRemote *r) { return QVariant(r->interfaceScanInterval()); }, 0);
        row("interfaceAutoScanning",
            [](COcaRemote *r) { return QVariant(r->isInterfaceAutoScanning()); }, true);
        row("addDedicated",
            [n](COcaRemote *r) { return QVariant(r->addDedicatedInterfaceAddressForScan(n, n)); },
            false);
        row("removeDedicated",
            [n](COcaRemote *r) {
                return QVariant(r->removeDedicatedInterfaceAddressForScan(n, n));
            },
            false);
        row("listDedicated",
            [n](COcaRemote *r) { return QVariant(r->listDedicatedInterfaceAddressForScan(n)); },
            QStringList());
        row("reboot", [](COcaRemote *r) { return QVariant(r->rebootDevice(1)); }, false);
        row("setters leave the answers",
            [](COcaRemote *r) {
                r->setCanDataRate(500);
                r->setMasterId(3);
                r->setDeviceAutoScanning(false);
                r->setDeviceAutoScanningStreaming(true);
                r->setDeviceScanInterval(9);
                r->setInterfaceAutoScanning(false);
                r->setInterfaceScanInterval(9);
                r->setInterfaceReadOnly(QStringLiteral("OCA"), true);
                r->scanForFirmwareUpdateBrokenDevices();
                return QVariant(QVariantList { r->canDataRate(), r->masterId(),
                                               r->isDeviceAutoScanning(),
                                               r->isDeviceAutoScanningStreaming(),
                                               r->deviceScanInterval(),
                                               r->isInterfaceAutoScanning(),
                                               r->interfaceScanInterval() });
            },
            QVariantList { 100, 1, true, false, 0, true, 0 });
    }

    void errorPassedOn()
    {
        QSignalSpy spy(m, &ARemoteModule::errorMessage);
        const QString text = QStringLiteral("Missing classId for Ono '0x1' of device 1.01 (a7000109)");
        emit COcaLib::instance()->errorMessage(
            COcaErrorData(text, QStringLiteral("OCA"), QStringLiteral("setPropertyValue"),
                          COcaErrorData::OcaError, QStringLiteral("help")));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
        const auto data = spy.at(0).at(0).value<CRemoteModuleErrorData>();
        QCOMPARE(int(data.errorCode()), 1);
        QCOMPARE(data.errorMessage(), text);
        QCOMPARE(data.method(), QStringLiteral("setPropertyValue"));
        QCOMPARE(data.module(), QStringLiteral("OCA"));
        QCOMPARE(data.helpIndex(), QStringLiteral("help"));
    }

    // An error of an open interface (its browse stopped) reaches the window as the module's.
    void interfaceErrorPassedOn()
    {
        QSignalSpy spy(m, &ARemoteModule::interfaceError);
        const QString text = QStringLiteral("Avahi (DNS-SD) service is not running.");
        emit COcaLib::instance()->interfaceError(QStringLiteral("OCA"), 4, text);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("OCA"));
        QCOMPARE(spy.at(0).at(1).toInt(), 4);
        QCOMPARE(spy.at(0).at(2).toString(), text);
    }

    // --- registry ---

    void registryTables()
    {
        MessageCapture messages;
        const DeviceUniqueId first = add(CRemId(1, 1));
        QVERIFY(first != 0);
        const auto snapshot = [this] {
            QStringList text;
            for (quint16 remId : m->remIds())
                text << CRemId(remId).toString();
            for (DeviceUniqueId id : m->deviceIdList())
                text << QString::number(id) + QLatin1Char('=') + CRemId(devices().address(id).remId()).toString();
            text.sort();
            return text;
        };
        const QStringList before = snapshot();
        CDeviceInfo info { QString(), quorvel::CoreLib::DeviceType(kPessa) };
        DeviceUniqueId id = 0;
        QCOMPARE(m->addDevice(CRemId(1, 1), info, id), 1);
        QVERIFY(messages.lines().contains(
            QStringLiteral("Trying to add an OcaDevice with an already used RemId!")));
        QCOMPARE(snapshot(), before);
        info.deviceType = quorvel::CoreLib::DeviceType(0);
        QCOMPARE(m->addDevice(CRemId(1, 2), info, id), 2);
        QCOMPARE(snapshot(), before);
        QVERIFY(!m->containsDevice(CRemId(1, 2)));

        const DeviceUniqueId second = add(CRemId(1, 2));
        QVERIFY(second != 0 && second != first);
        QCOMPARE(m->replaceRemId(second, CRemId(1, 1)), 2);
        QCOMPARE(m->replaceRemId(second, CRemId(1, 0)), 3);
        QCOMPARE(m->replaceRemId(0, CRemId(1, 5)), 1);
        QCOMPARE(m->replaceRemId(second, CRemId(1, 5)), 0);
        QVERIFY(m->containsDevice(CRemId(1, 5)));
        QVERIFY(!m->containsDevice(CRemId(1, 2)));
        QVERIFY(m->remIds().contains(CRemId(1, 5).id()));
        QVERIFY(!m->remIds().contains(CRemId(1, 2).id()));
        QCOMPARE(devices().address(second).remId(), CRemId(1, 5).id());

        // setRemId: 2, 4, 1, 0; only the device list changes.
        QCOMPARE(m->setRemId(0, CRemId(2, 1), false), 2);
        QCOMPARE(m->setRemId(second, CRemId(1, 1), false), 4);
        QCOMPARE(m->setRemId(second, CRemId(2, 0), false), 1);
        QCOMPARE(m->setRemId(second, CRemId(2, 1), true), 0);
        QCOMPARE(devices().address(second).remId(), CRemId(2, 1).id());
        QVERIFY(m->containsDevice(CRemId(1, 5)));
        QVERIFY(!m->containsDevice(CRemId(2, 1)));
        QVERIFY(m->remIds().contains(CRemId(1, 5).id()));
    }

    void replaceRefusedByTheList()
    {
        // The list holds 1.07 under another id than the module's map knows (setRemId moved it
        // there): the list refuses and nothing changes.
        const DeviceUniqueId a = add(CRemId(1, 1));
        const DeviceUniqueId b = add(CRemId(1, 2));
        QCOMPARE(m->setRemId(a, CRemId(1, 7), false), 0);
        const QList<quint16> remIds = m->remIds();
        QCOMPARE(m->replaceRemId(b, CRemId(1, 7)), 2);
        QCOMPARE(m->remIds(), remIds);
        QVERIFY(m->containsDevice(CRemId(1, 2)));
        QCOMPARE(devices().address(b).remId(), CRemId(1, 2).id());
    }

    void removeDevice()
    {
        SignalLog log(m);
        QVERIFY(!m->removeDevice(0));
        QVERIFY(!m->removeDevice(77));
        QVERIFY(log.lines.isEmpty());
        const DeviceUniqueId id = add(CRemId(3, 1));
        QCOMPARE(log.lines, QStringList({ "added" }));
        QVERIFY(m->removeDevice(id));
        QCOMPARE(log.lines, QStringList({ "added", "release", "removed" }));
        QVERIFY(!m->containsDevice(id));
        QVERIFY(!m->containsDevice(CRemId(3, 1)));
        QVERIFY(m->remIds().isEmpty());
        QCOMPARE(m->deviceCount(), 0);
    }

    void deviceInfoAndQueries()
    {
        const DeviceUniqueId id = add(CRemId(4, 9));
        CDeviceInfo info;
        QVERIFY(!m->deviceInfo(0, info));
        QVERIFY(m->deviceInfo(id, info));
        QCOMPARE(info.interfaceName, QStringLiteral("IFC_Virtual"));
        QCOMPARE(info.source, DS_Offline);
        QCOMPARE(info.remId, CRemId(4, 9));
        QCOMPARE(m->deviceInfoList().size(), 1);
        QCOMPARE(m->deviceList(), QList<CRemId>({ CRemId(4, 9) }));
        QCOMPARE(m->deviceIdList(), QList<DeviceUniqueId>({ id }));
        QCOMPARE(int(m->deviceState(0)), int(DST_Error));
        QCOMPARE(m->deviceCommunication(0), -1);
        QCOMPARE(m->setDeviceCommunication(0, 5), -1);
        const DeviceCommunication old = m->deviceCommunication(id);
        QCOMPARE(m->setDeviceCommunication(id, 7), old);
        QCOMPARE(m->deviceCommunication(id), 7);
        QCOMPARE(m->deviceChannelCount(0), -1);
        CRemId low, high;
        m->remIdRange(low, high);
        QCOMPARE(low.toString(), QStringLiteral("0.01"));
        QCOMPARE(high.toString(), QStringLiteral("99.63"));
    }

    void timeoutEdges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QVariantList>("timeouts");
        QTest::newRow("gains bit 0") << 0 << 1 << QVariantList { true };
        QTest::newRow("keeps bit 0, gains 2") << 1 << 3 << QVariantList {};
        QTest::newRow("loses bit 0") << 3 << 2 << QVariantList { false };
        QTest::newRow("other bits only") << 2 << 4 << QVariantList {};
    }
    void timeoutEdges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QVariantList, timeouts);
        const DeviceUniqueId id = add(CRemId(1, 1));
        QSignalSpy spy(m, &ARemoteModule::deviceTimeout);
        emit COcaLib::instance()->deviceStateChanged(id, OcaDeviceStates(QFlag(from)),
                                                      OcaDeviceStates(QFlag(to)));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), timeouts.size());
        for (int i = 0; i < spy.count(); ++i) {
            QCOMPARE(spy.at(i).at(1), timeouts.at(i));
            QCOMPARE(spy.at(i).at(2).toInt(), -1);
        }
    }

    // --- monitoring ---

    void monitorCounts()
    {
        const DeviceUniqueId id = add(CRemId(1, 1));
        if (layerDropsObjectNumber(id))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        const CDeviceProperty level = prop(id, 1, kLevel, 2);
        const CDevicePropertyKey key(id, 1, kLevel, 2);
        QVERIFY(!m->containsDeviceProperty(key));
        QVERIFY(!m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        QVERIFY(m->monitorDeviceProperty(true, level));
        QVERIFY(m->containsDeviceProperty(key));
        QVERIFY(m->monitorDeviceProperty(true, level));
        QCOMPARE(counts(level), qMakePair(2, 0));
        // The reference table, row by row: (mode, answer, monitor count, polling count).
        using P = ARemoteModule::PollingMode;
        const struct
        {
            P mode;
            bool answer;
            int polling;
        } rows[] = {
            { P::PM_Off, false, 0 }, // refused at 0
            { P::PM_Cyclic, true, 1 }, // 0 -> 1 subscribes
            { P::PM_Cyclic, true, 2 },
            { P::PM_Once, true, 2 }, // while cyclic: nothing
            { P::PM_Off, true, 1 },
            { P::PM_Off, true, 0 }, // 1 -> 0 unsubscribes
            { P::PM_Once, true, 1 }, // one-shot pending
        };
        for (const auto &row : rows) {
            QCOMPARE(m->setDevicePropertyPolling(row.mode, level), row.answer);
            QCOMPARE(counts(level), qMakePair(2, row.polling));
        }
        // The next value ends the one-shot; a second one changes nothing.
        CMonitorPropertyData data;
        data.setPropertyName(kLevel);
        data.setChannelNumber(1);
        data.setRecordNumber(2);
        QSignalSpy values(m, &ARemoteModule::devicePropertyChanged);
        for (int arrival = 1; arrival <= 2; ++arrival) {
            emit COcaLib::instance()->deviceValueChanged(id, data, ono(id, kLevel, 1, 2), -3.0);
            QTRY_COMPARE_WITH_TIMEOUT(values.count(), arrival, 2000);
            QCOMPARE(counts(level), qMakePair(2, 0));
        }
        // Releasing one of two monitors with a one-shot pending keeps the entry; the last
        // release removes it.
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Once, level));
        QVERIFY(m->monitorDeviceProperty(false, level));
        QCOMPARE(counts(level), qMakePair(1, 1));
        QVERIFY(m->monitorDeviceProperty(false, level));
        QCOMPARE(counts(level), qMakePair(-1, -1));
        QVERIFY(!m->containsDeviceProperty(key));
        // A cyclic poll keeps the entry after the last monitor went.
        QVERIFY(m->monitorDeviceProperty(true, level));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        QVERIFY(m->monitorDeviceProperty(false, level));
        QCOMPARE(counts(level), qMakePair(0, 1));

        // A property the layer cannot make a proxy for: the layer refuses the subscription and
        // the count change is undone.
        MessageCapture messages;
        const CDeviceProperty noClass = prop(id, 1, QStringLiteral("Config_NoClass"));
        QVERIFY(m->monitorDeviceProperty(true, noClass));
        QVERIFY(!m->containsDeviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_NoClass"))));
        QVERIFY(!m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, noClass));
        QVERIFY(!m->setDevicePropertyPolling(ARemoteModule::PM_Once, noClass));
        QCOMPARE(counts(noClass), qMakePair(1, 0));
        // Rejected records and names.
        CDeviceProperty partial;
        partial.setDeviceId(id);
        QVERIFY(!m->monitorDeviceProperty(true, partial));
        QVERIFY(!m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Nope"))));
        QVERIFY(!m->monitorDeviceProperty(true, prop(0, 1, kLevel)));
    }

    // A list over two devices, with a repeat, refused entries and a device coming back:
    // the answers and entries of one call each, and the property objects made.
    void monitorListAsOneByOne()
    {
        const DeviceUniqueId first = add(CRemId(1, 1));
        const DeviceUniqueId second = add(CRemId(1, 2));
        QVERIFY(first != 0 && second != 0);
        if (layerDropsObjectNumber(first))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        CDeviceProperty partial;
        partial.setDeviceId(first);
        const QList<CDeviceProperty> list {
            prop(first, 1, kLevel), prop(first, 1, kLevel), prop(first, 1, QStringLiteral("Nope")),
            prop(second, 2, kLevel), partial, prop(first, 2, kLevel),
        };
        QCOMPARE(m->monitorDeviceProperties(true, list),
                 (QVector<bool> { true, true, false, true, false, true }));
        const struct
        {
            DeviceUniqueId device;
            int channel;
            int monitors;
        } rows[] = { { first, 1, 2 }, { first, 2, 1 }, { second, 2, 1 }, { second, 1, -1 } };
        for (const auto &row : rows) {
            const CDevicePropertyKey key(row.device, row.channel, kLevel);
            QCOMPARE(counts(prop(row.device, row.channel, kLevel)).first, row.monitors);
            QCOMPARE(m->containsDeviceProperty(key), row.monitors > 0);
        }
        // The counts of the list read in one call: those of one property at a time.
        QVector<CMonitorPropertyInfo> infos;
        const QVector<bool> known = m->monitorDevicePropertiesInfo(list, infos);
        QCOMPARE(known.size(), list.size());
        QCOMPARE(infos.size(), list.size());
        for (int i = 0; i < list.size(); ++i) {
            const QPair<int, int> single = counts(list.at(i));
            QCOMPARE(known.at(i), single.first >= 0);
            QCOMPARE(known.at(i) ? qMakePair(int(infos.at(i).monitorCount), int(infos.at(i).pollingCount))
                                 : qMakePair(-1, -1),
                     single);
        }
        // The same list released: every entry and property object goes.
        QCOMPARE(m->monitorDeviceProperties(false, list),
                 (QVector<bool> { true, true, false, true, false, true }));
        for (const auto &row : rows) {
            QCOMPARE(counts(prop(row.device, row.channel, kLevel)).first, -1);
            QVERIFY(!m->containsDeviceProperty(CDevicePropertyKey(row.device, row.channel, kLevel)));
        }
        QVERIFY(m->monitorDeviceProperties(true, {}).isEmpty());
    }

    // A run handed on under the module's own id: the properties' own ids (the caller's) are
    // not read; without an id nothing is taken.
    void monitorRunUnderTheModulesId()
    {
        const DeviceUniqueId device = add(CRemId(1, 1));
        QVERIFY(device != 0);
        if (layerDropsObjectNumber(device))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        const DeviceUniqueId callers = DeviceUniqueId(device + 40);
        const QList<CDeviceProperty> run { prop(callers, 1, kLevel), prop(callers, 2, kLevel) };
        QCOMPARE(m->monitorDevicePropertiesOf(true, device, run), (QVector<bool> { true, true }));
        QCOMPARE(counts(prop(device, 1, kLevel)).first, 1);
        QCOMPARE(counts(prop(device, 2, kLevel)).first, 1);
        QVERIFY(!m->containsDeviceProperty(CDevicePropertyKey(callers, 1, kLevel)));
        QCOMPARE(run.first().deviceId(), callers);
        QCOMPARE(m->monitorDevicePropertiesOf(true, 0, run), (QVector<bool> { false, false }));
        QCOMPARE(m->monitorDevicePropertiesOf(false, device, run), (QVector<bool> { true, true }));
        QCOMPARE(counts(prop(device, 1, kLevel)).first, -1);
    }

    void pollListAsOneByOne()
    {
        // The same polling changes made one at a time on one device and as lists on another
        // of the same model: the same answers and counts after each list.
        const DeviceUniqueId single = add(CRemId(1, 1));
        const DeviceUniqueId listed = add(CRemId(1, 2));
        QVERIFY(single != 0 && listed != 0);
        if (layerDropsObjectNumber(single))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        for (const DeviceUniqueId id : { single, listed })
            for (const int channel : { 1, 2 })
                QVERIFY(m->monitorDeviceProperty(true, prop(id, channel, kLevel)));
        // A key twice, an unmonitored channel, an unknown name and an invalid key.
        const auto entries = [](DeviceUniqueId id) {
            return ARemoteModule::PropertyPollList {
                { CDevicePropertyKey(id, 1, kLevel), 1 }, { CDevicePropertyKey(id, 2, kLevel), 3 },
                { CDevicePropertyKey(id, 1, kLevel), 1 }, { CDevicePropertyKey(id, 3, kLevel), 1 },
                { CDevicePropertyKey(id, 1, QStringLiteral("Nope")), 1 }, { CDevicePropertyKey(), 1 },
            };
        };
        using P = ARemoteModule::PollingMode;
        for (const P mode : { P::PM_Cyclic, P::PM_Once, P::PM_Off, P::PM_Off, P::PM_Off, P::PM_Once, P::PM_Once }) {
            QVector<bool> one;
            for (const auto &entry : entries(single))
                one << m->setDevicePropertyPolling(mode, entry.first, entry.second);
            QCOMPARE(m->setDevicePropertiesPolling(mode, entries(listed)), one);
            for (const int channel : { 1, 2, 3 })
                QCOMPARE(counts(prop(listed, channel, kLevel)), counts(prop(single, channel, kLevel)));
        }
        QCOMPARE(counts(prop(listed, 1, kLevel)), qMakePair(1, 1));
        QVERIFY(m->setDevicePropertiesPolling(P::PM_Cyclic, {}).isEmpty());
    }

    void takeAsItsRepeatedListCalls()
    {
        // A take made on one device and, as the base module makes it (the list calls with each
        // entry repeated), on another of the same model: the same answers and counts after
        // each mode, and after both are given back by list calls.
        const DeviceUniqueId repeated = add(CRemId(1, 1));
        const DeviceUniqueId taken = add(CRemId(1, 2));
        QVERIFY(repeated != 0 && taken != 0);
        if (layerDropsObjectNumber(repeated))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        // Several references, one monitor alone, a poll of a property not monitored, an
        // unknown name and an entry of nothing.
        const auto takes = [](DeviceUniqueId id) {
            const auto entry = [id](int channel, const QString &name, int monitors, int polls) {
                ARemoteModule::CPropertyTake take;
                take.key = CDevicePropertyKey(id, channel, name);
                take.monitors = monitors;
                take.polls = polls;
                return take;
            };
            return ARemoteModule::PropertyTakeList { entry(1, kLevel, 3, 3), entry(2, kLevel, 1, 0),
                                                     entry(3, kLevel, 0, 2), entry(1, QStringLiteral("Nope"), 2, 1),
                                                     entry(4, kLevel, 0, 0) };
        };
        const auto same = [&] {
            for (const int channel : { 1, 2, 3, 4 })
                QCOMPARE(counts(prop(taken, channel, kLevel)), counts(prop(repeated, channel, kLevel)));
        };
        using P = ARemoteModule::PollingMode;
        for (const P mode : { P::PM_Cyclic, P::PM_Once }) {
            const QVector<bool> expected = m->ARemoteModule::takeDeviceProperties(mode, takes(repeated));
            QCOMPARE(expected, (QVector<bool> { true, true, false, false, false }));
            QCOMPARE(m->takeDeviceProperties(mode, takes(taken)), expected);
            same();
        }
        QCOMPARE(counts(prop(taken, 1, kLevel)), qMakePair(6, 3));
        QCOMPARE(m->takeDevicePropertiesOf(P::PM_Cyclic, taken, {}), QVector<bool>());
        // Taken in both modes: each monitor given back twice.
        for (const DeviceUniqueId id : { repeated, taken })
            HavrelFixture::releaseTakes(*m, id, takes(id), 2);
        same();
        QCOMPARE(counts(prop(taken, 1, kLevel)), qMakePair(-1, -1));
    }

    void entriesMoveWithTheDevice()
    {
        const DeviceUniqueId id = add(CRemId(1, 1));
        if (layerDropsObjectNumber(id))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        const CDeviceProperty level = prop(id, 2, kLevel, 1);
        QVERIFY(m->monitorDeviceProperty(true, level));
        QVERIFY(m->monitorDeviceProperty(true, level));
        QSignalSpy moved(m, &ARemoteModule::deviceInterfaceChanged);
        for (quint8 handle : { 3, 5 }) {
            devices().setDeviceAddress(id, COcaDeviceAddress(CRemId(1, 1), OcaIfcHandle(handle)));
            QTRY_COMPARE_WITH_TIMEOUT(moved.count(), handle == 3 ? 1 : 2, 2000);
            QCOMPARE(counts(level), qMakePair(2, 0));
        }
        ARemoteModule::PropertyInfoList list;
        QVERIFY(m->listMonitorDevicePropertyInfo(id, list));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).first.deviceChannel(), 2);
        QCOMPARE(list.at(0).first.record(), quint16(1));
        QCOMPARE(list.at(0).first.uniquePropertyName(), kLevel);
        QCOMPARE(list.at(0).second.monitorCount, quint16(2));
        QVERIFY(m->enumMonitorDevicePropertyInfo(list));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).first.uniquePropertyName(), kLevel);
        QCOMPARE(list.at(0).first.displayName(), QStringLiteral("Level"));
    }

    // A device removed while its monitors and a cyclic poll are still held: none of its entries
    // or proxies is left; another device's stay as they are.
    void removeDeviceDropsHeldMonitorsAndPolls()
    {
        const DeviceUniqueId id = add(CRemId(1, 1));
        const DeviceUniqueId other = add(CRemId(1, 2));
        if (layerDropsObjectNumber(id))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        const CDeviceProperty level = prop(id, 1, kLevel);
        const CDeviceProperty otherLevel = prop(other, 1, kLevel);
        for (const CDeviceProperty &p : { level, level, prop(id, 2, kLevel), otherLevel })
            QVERIFY(m->monitorDeviceProperty(true, p));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        QCOMPARE(counts(level), qMakePair(2, 1));
        QCOMPARE(m->pollReferenceCount(), 3);
        QVERIFY(m->removeDevice(id));
        QCOMPARE(m->pollReferenceCount(), 1);
        ARemoteModule::PropertyInfoList list;
        QVERIFY(m->enumMonitorDevicePropertyInfo(list));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).first.deviceId(), other);
        QCOMPARE(counts(otherLevel), qMakePair(1, 0));
        QVERIFY(m->containsDeviceProperty(CDevicePropertyKey(other, 1, kLevel)));
    }

    void removeThenReAddStartsFresh()
    {
        DeviceUniqueId id = add(CRemId(1, 1));
        if (layerDropsObjectNumber(id))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, kLevel)));
        QVERIFY(m->removeDevice(id));
        QCOMPARE(m->pollReferenceCount(), 0);
        ARemoteModule::PropertyInfoList list;
        QVERIFY(m->enumMonitorDevicePropertyInfo(list));
        QVERIFY(list.isEmpty());
        id = add(CRemId(1, 1));
        QCOMPARE(counts(prop(id, 1, kLevel)), qMakePair(-1, -1));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, kLevel)));
        QCOMPARE(counts(prop(id, 1, kLevel)), qMakePair(1, 0));
        QVERIFY(m->containsDeviceProperty(CDevicePropertyKey(id, 1, kLevel)));
    }

    void speakerValues_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("signalsSeen");
        QTest::newRow("same as stored") << 0 << QStringList { "property" };
        QTest::newRow("new speaker") << 2 << QStringList { "changing", "changed", "property" };
    }
    void speakerValues()
    {
        QFETCH(int, value);
        QFETCH(QStringList, signalsSeen);
        const DeviceUniqueId id = add(CRemId(1, 1));
        SignalLog log(m);
        CMonitorPropertyData data;
        data.setPropertyName(kSpeaker);
        data.setChannelNumber(1);
        emit COcaLib::instance()->deviceValueChanged(id, data, ono(id, kSpeaker, 1), value);
        QTRY_COMPARE_WITH_TIMEOUT(log.lines, signalsSeen, 2000);
    }

    // --- values ---

    void valueReads()
    {
        const DeviceUniqueId id = add(CRemId(1, 1));
        quint32 rx = 99;
        QVERIFY(!m->deviceProperty(CDevicePropertyKey(id, 1, kLevel), 0, &rx).isValid());
        QCOMPARE(rx, 99u);
        m->deviceProperty(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 0,
                          &rx);
        QCOMPARE(rx, 0u);
        QVERIFY(!m->setDeviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Nope")), 1));
        QVERIFY(!m->setDeviceProperty(CDevicePropertyKey(0, 1, kLevel), 1));

        QVariant min, max, step;
        QVERIFY(m->devicePropertyRange(prop(id, 1, kLevel), min, max, step));
        QCOMPARE(min.toDouble(), -100.0);
        QCOMPARE(max.toDouble(), 0.0);
        QCOMPARE(step.toDouble(), 0.5);
        QVERIFY(!m->devicePropertyRange(prop(id, 1, QStringLiteral("Nope")), min, max, step));
        int a = 0, number = 0;
        QString unit;
        QVERIFY(m->devicePropertyEx(id, kLevel, a, number, unit));
        QCOMPARE(a, 7);
        QCOMPARE(number, 601);
        QCOMPARE(unit, QStringLiteral("dB"));
        QVERIFY(!m->devicePropertyEx(0, kLevel, a, number, unit));
        QVERIFY(m->isDevicePropertySupported(id, 1, kLevel));
        QVERIFY(!m->isDevicePropertySupported(id, 1, QStringLiteral("Nope")));
        QVERIFY(m->isDevicePropertySupported(CDeviceGuid(0xA7000109), 1, kLevel));
        RemoteDriver::CObjectDef def;
        QVERIFY(m->iDeviceProperty(CRemId(1, 1), 1, kLevel, def));
        QVERIFY(!m->iDeviceProperty(CRemId(1, 2), 1, kLevel, def));
    }

    // --- commands ---

    void accessLevels_data() { ControlListCases::accessLevels_data(); }
    void accessLevels()
    {
        QFETCH(int, byte);
        QFETCH(int, level);
        m_fix->driver->m_accessLevel = quint8(byte);
        QCOMPARE(int(m->deviceAccessLevel()), level);
        QCOMPARE(int(m->setDeviceAccessLevel(quorvel::CoreLib::EAccessLevel::Standard)), level);
        QCOMPARE(m_fix->driver->m_accessLevel, quint8(1));
    }

    void commandRefusals()
    {
        MessageCapture messages;
        const DeviceUniqueId id = add(CRemId(1, 1));
        QVERIFY(!m->objectReset(id, ARemoteModule::ORT_BasicSettings, 0));
        QVERIFY(messages.lines().contains(
            QStringLiteral("COcaRemote::objectReset: Unknown or not supported resetType =1")));
        QVERIFY(!m->objectReset(id, ARemoteModule::ObjectResetType(12), 0));
        QVERIFY(!m->objectReset(0, ARemoteModule::ORT_UserSettings, 0));
        QVERIFY(!m->loadDevicePreset(id, QStringLiteral("x"), QStringLiteral("1")));
        QVERIFY(!m->saveDevicePreset(id, QStringLiteral("-1")));
        QVERIFY(!m->clearDevicePreset(id, QString()));
        QVERIFY(!m->deviceWink(0, true, 1));
        QVERIFY(!m->deviceWink(CRemId(9, 9), true, 1));
        QVERIFY(!m->deviceReset(0));
        QVERIFY(!m->setClock(0, QDateTime::currentDateTime()));

        SignalLog log(m);
        QCOMPARE(m->addSpeaker(id, 0, 2), 2);
        QCOMPARE(m->addSpeaker(id, 5, 2), 2);
        QCOMPARE(m->addSpeaker(0, 1, 2), 2);
        QVERIFY(log.lines.isEmpty());
    }

    void speakerSetups()
    {
        // Channel 1 two-way, channel 3 one-way, channel 4 a speaker the driver does not know.
        const DeviceUniqueId id = add(CRemId(1, 1));
        const QList<quint16> speakers { 50, 1, 1, 999 };
        for (int channel = 1; channel <= 4; ++channel)
            devices().setSpeaker(id, channel, speakers.at(channel - 1));
        QCOMPARE(m->speakerId(id, 4), quint16(999));
        QList<QPair<int, SpeakerId>> list { { 9, 9 } };
        QVERIFY(m->listCurrentDeviceSpeakerSetups(id, list));
        QCOMPARE(list, (QList<QPair<int, SpeakerId>> { { 9, 9 }, { 1, 50 }, { 3, 1 } }));
        QVERIFY(!m->listCurrentDeviceSpeakerSetups(0, list));
    }

    // --- interfaces ---

    void interfaceRecords()
    {
        QVERIFY(m->supportsInterfaceType(QStringLiteral("OCA")));
        QVERIFY(!m->supportsInterfaceType(QStringLiteral("oca")));
        QCOMPARE(m->interfaceInfo(QStringLiteral("unknown")), CRemoteInterface());
        CRemoteInterface info;
        info.name = QStringLiteral("OCA-test");
        info.description = QStringLiteral("d");
        info.firmwareVersion = QStringLiteral("v");
        info.portId = QStringLiteral("p");
        info.state = 1;
        QVERIFY(m->addInterface(info));
        const CRemoteInterface back = m->interfaceInfo(QStringLiteral("OCA-test"));
        QCOMPARE(back.busType, RIBT_OCA);
        QCOMPARE(back.type, QStringLiteral("OCA"));
        QVERIFY(back.scannable);
        QCOMPARE(back.description, info.description);
        QCOMPARE(back.firmwareVersion, info.firmwareVersion);
        QCOMPARE(back.portId, info.portId);
        QCOMPARE(back.state, 1);
        QVERIFY(m->containsInterface(QStringLiteral("OCA-test")));
        QCOMPARE(m->interfaceInfoList().size(), 1 + int(m->containsInterface(QStringLiteral("OCA"))));
        QVERIFY(!m->setInterfaceName(QStringLiteral("a"), QStringLiteral("a")));
        QVERIFY(!m->setInterfaceName(QString(), QStringLiteral("a")));
        QVERIFY(m->closeInterface(QString(), true));
    }

    // The conflict check's one-pass list of counted RemIds answers what deviceState and
    // deviceInfo say of each device: only found or connected ones that have not timed out. The
    // module's tally follows every change of source, time-out, RemId, address and membership.
    void foundRemIdsMatchEachDevicesAnswers()
    {
        using quorvel::CoreLib::Tools::CRemIdTally;
        const QList<DeviceUniqueId> ids { add(CRemId(1, 1)), add(CRemId(1, 2)), add(CRemId(1, 3)),
                                          add(CRemId(2, 4)) };
        // Set after the devices are listed: they move in.
        CRemIdTally tally;
        const auto detach = qScopeGuard([this] { m->setRemIdTally(nullptr); });
        QVERIFY(m->setRemIdTally(&tally));
        QCOMPARE(m->remIdTally(), &tally);
        const OcaDeviceSource off = OcaDeviceSourceOffline, found = OcaDeviceSourceFound,
                              on = OcaDeviceSourceConnected;
        struct Row
        {
            OcaDeviceSource source[4];
            bool timeout[4];
            QList<quint16> counted;
        };
        const Row rows[] = {
            { { off, off, off, off }, {}, {} },
            { { found, on, off, found }, {}, { CRemId(1, 1).id(), CRemId(1, 2).id(), CRemId(2, 4).id() } },
            { { found, on, on, OcaDeviceSourceNone }, { true, false, true, false }, { CRemId(1, 2).id() } },
        };
        for (const Row &row : rows) {
            for (int i = 0; i < ids.size(); ++i) {
                devices().setSource(ids[i], row.source[i]);
                devices().setTimeoutByHandle(ids[i], row.timeout[i]);
            }
            QCOMPARE(HavrelFixture::foundRemIdsDifference(tally, *m, row.counted), QString());
        }

        // From 1.02 alone counted, as the layer changes its devices.
        const quint16 r11 = CRemId(1, 1).id(), r33 = CRemId(3, 3).id(), r44 = CRemId(4, 4).id();
        const auto moveTo = [this](DeviceUniqueId id, const CRemId &remId) {
            devices().setDeviceAddress(id, COcaDeviceAddress(remId.id(), devices().address(id).ifcHandle()));
        };
        DeviceUniqueId scanned = 0;
        const QList<HavrelFixture::TallyStep> steps {
            { "back from a time-out", [&] { devices().setTimeoutByHandle(ids[0], false); },
              { r11, CRemId(1, 2).id() } },
            { "a new RemId", [&] { QVERIFY(devices().replaceRemId(ids[1], CRemId(3, 3))); }, { r11, r33 } },
            { "an address under a RemId in use", [&] { moveTo(ids[0], CRemId(3, 3)); }, { r33, r33 } },
            { "removed", [&] { QVERIFY(m->removeDevice(ids[1])); }, { r33 } },
            { "added as found", [&] { QVERIFY((scanned = add(CRemId(4, 4), kPessa, DS_Scan)) != 0); },
              { r33, r44 } },
            { "offline", [&] { devices().setSource(scanned, OcaDeviceSourceOffline); }, { r33 } },
            { "timed out", [&] { devices().setTimeoutByHandle(ids[0], true); }, {} },
            { "back, at an address of its own", [&] {
                 devices().setTimeoutByHandle(ids[0], false);
                 moveTo(ids[0], CRemId(1, 1));
             }, { r11 } },
        };
        QCOMPARE(HavrelFixture::runTallySteps(tally, *m, steps), QString());

        // Taken out, the devices count nowhere.
        QVERIFY(m->setRemIdTally(nullptr));
        QVERIFY(m->remIdTally() == nullptr);
        QVERIFY(tally.counts().isEmpty());
    }

    // Two devices as if connected on the interface's handle and one offline: the connected
    // ones are asked and moved offline, a vetoed one keeps its source; all end on 253. In
    // steps of one device, each step moves one and the interface closes with the step that
    // finds none left.
    void closeMovesDevicesOffline_data()
    {
        QTest::addColumn<bool>("veto");
        QTest::addColumn<bool>("stepped");
        QTest::newRow("accepted") << false << false;
        QTest::newRow("vetoed") << true << false;
        QTest::newRow("accepted, in steps") << false << true;
        QTest::newRow("vetoed, in steps") << true << true;
    }
    void closeMovesDevicesOffline()
    {
        QFETCH(bool, veto);
        QFETCH(bool, stepped);
        CRemoteInterface info;
        COcaInterface listed;
        QVERIFY(addTestInterface(info, listed));
        const OcaIfcHandle handle = listed.m_handle;
        QVERIFY(handle >= IFC_First && handle <= IFC_Last);
        const DeviceUniqueId a = add(CRemId(1, 1)), b = add(CRemId(1, 2)), c = add(CRemId(1, 3));
        for (DeviceUniqueId id : { a, b }) {
            devices().setDeviceAddress(id, COcaDeviceAddress(devices().address(id).remId(), handle));
            devices().setSource(id, OcaDeviceSourceConnected);
        }
        QList<quint16> asked, changed;
        connect(m, &ARemoteModule::deviceSourceChanging, this,
                [&](quint16 id, CDeviceInfo, DeviceSource newSource, bool &accept) {
                    QCOMPARE(newSource, DS_Offline);
                    asked << id;
                    if (veto && id == a)
                        accept = false;
                });
        connect(m, &ARemoteModule::deviceSourceChanged, this,
                [&](quint16 id, CDeviceInfo info, DeviceSource oldSource) {
                    QCOMPARE(oldSource, DS_Connected);
                    QCOMPARE(info.source, DS_Offline);
                    changed << id;
                });
        if (stepped) {
            int steps = 0;
            int answer = 0;
            while ((answer = m->closeInterfaceStep(info.name, true, 1)) == 1) {
                ++steps;
                QCOMPARE(changed.size(), steps);
                QVERIFY(steps <= 3);
            }
            QCOMPARE(answer, 0);
            QCOMPARE(steps, veto ? 1 : 2);
            // A vetoed device is asked again by each later step.
            std::sort(asked.begin(), asked.end());
            asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
        } else {
            QVERIFY(m->closeInterface(info.name, true));
        }
        std::sort(asked.begin(), asked.end());
        std::sort(changed.begin(), changed.end());
        QCOMPARE(asked, QList<quint16>({ a, b }));
        QCOMPARE(changed, veto ? QList<quint16>({ b }) : QList<quint16>({ a, b }));
        for (DeviceUniqueId id : { a, b, c })
            QCOMPARE(devices().address(id).ifcHandle(), IFC_Virtual);
        QCOMPARE(devices().source(a), veto ? OcaDeviceSourceConnected : OcaDeviceSourceOffline);
        QCOMPARE(devices().source(c), OcaDeviceSourceOffline);
        CDeviceInfo read;
        QVERIFY(m->deviceInfo(b, read));
        QCOMPARE(read.interfaceName, QStringLiteral("IFC_Virtual"));
    }

    // A device moved offline takes its poll references to its new address; those of a device
    // already there stay as they are.
    void pollReferencesFollowTheDevice()
    {
        CRemoteInterface info;
        COcaInterface listed;
        QVERIFY(addTestInterface(info, listed));
        const DeviceUniqueId a = add(CRemId(1, 1)), c = add(CRemId(1, 3));
        if (layerDropsObjectNumber(a))
            QSKIP("The layer's monitorData2Ono leaves the driver object number out");
        devices().setDeviceAddress(a, COcaDeviceAddress(devices().address(a).remId(), listed.m_handle));
        devices().setSource(a, OcaDeviceSourceConnected);
        const CDeviceProperty onA = prop(a, 1, kLevel, 2), alsoOnA = prop(a, 2, kLevel, 2), onC = prop(c, 1, kLevel, 2);
        for (const CDeviceProperty &property : { onA, onA, alsoOnA, onC })
            QVERIFY(m->monitorDeviceProperty(true, property));
        QCOMPARE(m->pollReferenceCount(), 3);
        QVERIFY(m->closeInterface(info.name, true));
        QCOMPARE(devices().address(a).ifcHandle(), IFC_Virtual);
        QCOMPARE(counts(onA), qMakePair(2, 0));
        QCOMPARE(counts(alsoOnA), qMakePair(1, 0));
        QCOMPARE(counts(onC), qMakePair(1, 0));
        QCOMPARE(m->pollReferenceCount(), 3);
    }

    void openWithoutDaemon()
    {
        QVERIFY(m->addInterface([] {
            CRemoteInterface info;
            info.name = QStringLiteral("OCA");
            return info;
        }()));
        QString text;
        const int result = m->openInterface(QStringLiteral("OCA"), &text);
        if (result == 0) {
            m->closeInterface(QStringLiteral("OCA"), true);
            QSKIP("A DNS-SD daemon answers in this namespace");
        }
        QCOMPARE(result, 4);
        QVERIFY(!text.isEmpty());
        QCOMPARE(m->openInterface(QStringLiteral("nope"), &text), 4);
    }

    // Destroying the module closes every interface first: its devices go offline on 253
    // while the layer still exists; then the layer is gone.
    void destructionClosesFirst()
    {
        CRemoteInterface info;
        COcaInterface listed;
        QVERIFY(addTestInterface(info, listed));
        const DeviceUniqueId id = add(CRemId(1, 1));
        devices().setDeviceAddress(id, COcaDeviceAddress(CRemId(1, 1), listed.m_handle));
        devices().setSource(id, OcaDeviceSourceConnected);
        QList<int> seen;
        connect(m, &ARemoteModule::deviceSourceChanged, this, [&](quint16, CDeviceInfo info) {
            seen << (COcaLib::instance() != nullptr ? int(info.source) : -1);
        });
        m_fix->remote.reset();
        QCOMPARE(seen, QList<int>({ int(DS_Offline) }));
        QVERIFY(COcaLib::instance() == nullptr);
        m_fix->remote = std::make_unique<COcaRemote>(m_fix->driver.get());
        m = m_fix->remote.get();
    }

    // --- firmware update ---

    // Closing an interface while an update object exists reports the end once, every device
    // failed, and lets the object go at once.
    void closeEndsUpdate()
    {
        add(CRemId(1, 1));
        QSignalSpy finished(m, &COcaRemote::firmwareUpdateFinished);
        m->firmwareUpdateStart({ CRemId(1, 1), CRemId(8, 8) }, QStringLiteral("/nonexistent"));
        QVERIFY(m->isFirmwareUpdating());
        QVERIFY(m->closeInterface(QString(), true));
        QVERIFY(!m->isFirmwareUpdating());
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QVERIFY(finished.at(0).at(0).value<QList<CRemId>>().isEmpty());
        QCOMPARE(finished.at(0).at(1).value<QList<CRemId>>(), QList<CRemId>({ CRemId(1, 1) }));
    }

    void firmwareWithoutDevices()
    {
        QSignalSpy finished(m, &COcaRemote::firmwareUpdateFinished);
        m->firmwareUpdateAbort();
        m->firmwareUpdateTerminate(true);
        QVERIFY(!m->isFirmwareUpdating());
        add(CRemId(1, 1));
        // Unknown RemIds are left out: an empty device list, which the update refuses.
        QVERIFY(!m->firmwareUpdateStart({ CRemId(7, 7) }, QStringLiteral("/nonexistent")));
        QVERIFY(m->isFirmwareUpdating());
        MessageCapture messages;
        QVERIFY(!m->firmwareUpdateStart({ CRemId(1, 1) }, QStringLiteral("/nonexistent")));
        m->firmwareUpdateTerminate(false);
        QVERIFY(!m->isFirmwareUpdating());
        m->firmwareUpdateTerminate(false);
        QVERIFY(!m->isFirmwareUpdating());
    }

    // --- control lists (the table both modules share) ---

    void controlLists() { ControlListCases::checkLists(m, m_fix->driver.get()); }
    void filter2Matrix_data() { ControlListCases::filter2Matrix_data(); }
    void filter2Matrix() { ControlListCases::filter2Matrix(m); }
};

QTEST_GUILESS_MAIN(TestOcaRemote)
#include "tst_ocaremote.moc"
