// The CAN module over the real CAN device layer with an empty plug-in folder: devices added
// offline live on channel 253.
#include "ControlListCases.h"
#include "HavrelFixture.h"
#include "MessageCapture.h"

#include "CCanLib.h"
#include "CObjectDef.h"
#include "Object/CObject.h"
#include "CanStream/CCanStreamIdent.h"
#include "Speaker/CSpeaker.h"
#include "dataTypes/CRemIdTally.h"
#include "driverCache/CDriverCache.h"

#include <algorithm>

#include <QScopeGuard>
#include <QtTest>

#include <functional>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::CanLib;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using Object::CObjectAddress;

namespace {
constexpr quint32 kHolma = 0xA7000004;
constexpr quint32 kNoDriverModel = 0xA7000033;

using HavrelFixture::prop;

} // namespace

class TestCanRemote : public QObject
{
    Q_OBJECT

    std::unique_ptr<HavrelFixture::Module> m_fix;
    CCanRemote *m = nullptr;
    CCanLib *lib() const { return m->canLib(); }

    DeviceUniqueId add(const CRemId &remId, quint32 type = kHolma)
    {
        CDeviceInfo info { QString(), quorvel::CoreLib::DeviceType(type) };
        info.source = DS_Offline;
        DeviceUniqueId id = 0;
        return m->addDevice(remId, info, id) == 0 ? id : DeviceUniqueId(0);
    }
    CObjectAddress key(DeviceUniqueId id, const QString &name, int channel, int record = 0)
    {
        CObjectAddress address;
        m->iIsObjectFunction(id, name, address, 1, channel, record);
        return address;
    }
    Object::CObject *object(quint64 key) const { return lib()->objectList().at(key); }
    // The property's monitor and poll counts (-1 when unknown) and its object's polling mode
    // (-1 without polling).
    QVector<int> monitorState(DeviceUniqueId id, int channel, const QString &name)
    {
        CMonitorPropertyInfo info;
        const bool known = m->monitorDevicePropertyInfo(prop(id, channel, name), info);
        const Object::CObject *o = object(key(id, name, channel).m_key);
        return QVector<int> { known ? int(info.monitorCount) : -1, known ? int(info.pollingCount) : -1,
                              o && o->m_polling ? int(o->m_polling->m_mode) : -1 };
    }

private slots:
    void init()
    {
        m_fix = std::make_unique<HavrelFixture::Module>(false);
        QVERIFY(m_fix->ok);
        m = m_fix->remote.get();
    }
    void cleanup()
    {
        m_fix.reset();
    }

    // --- module object ---

    void pollingReferences()
    {
        QCOMPARE(m->startPolling(), 1);
        QVERIFY(lib()->isPollingEnabled());
        QCOMPARE(m->startPolling(), 2);
        QCOMPARE(m->stopPolling(false), 1);
        QVERIFY(lib()->isPollingEnabled());
        QCOMPARE(m->startPolling(), 2);
        QCOMPARE(m->stopPolling(true), 0);
        QVERIFY(!lib()->isPollingEnabled());
        QCOMPARE(m->stopPolling(false), 0);
        QCOMPARE(m->stopPolling(true), 0);
        QCOMPARE(m->pollingRefs(), 0);
        QVERIFY(!m->isPollOptimized());
        m->setPollOptimized(true);
        QVERIFY(!m->isPollOptimized());
    }

    void layerErrorsAndScanEvents()
    {
        QSignalSpy errors(m, &ARemoteModule::errorMessage);
        emit lib()->errorMessage(CCanErrorData(QStringLiteral("bus off"), QStringLiteral("CCanLib"),
                                               QStringLiteral("open"), CCanErrorData::ErrorCode(1),
                                               QStringLiteral("H12")));
        QCOMPARE(errors.size(), 1);
        const auto e = errors.at(0).at(0).value<CRemoteModuleErrorData>();
        QCOMPARE(e.errorCode(), 1);
        QCOMPARE(e.errorMessage(), QStringLiteral("bus off"));
        QCOMPARE(e.method(), QStringLiteral("open"));
        QCOMPARE(e.module(), QStringLiteral("CCanLib"));
        QCOMPARE(e.helpIndex(), QStringLiteral("H12"));

        QSignalSpy scans(m, &ARemoteModule::scanningDevices);
        QSignalSpy streams(m, &ARemoteModule::scanningDevicesStreaming);
        emit lib()->deviceScanStarted(1);
        emit lib()->deviceScanFinished(2);
        emit lib()->deviceScanFinished(3);
        QCOMPARE(scans.size(), 1);
        QCOMPARE(scans.at(0).at(0).toBool(), false);
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams.at(0).at(0).toBool(), true);
    }

    // Interface events reach the module's signals with names and records.
    void interfaceEvents()
    {
        using namespace quorvel::Carnit;
        QSignalSpy opened(m, &ARemoteModule::interfaceOpened);
        QSignalSpy errors(m, &ARemoteModule::interfaceError);
        emit lib()->interfaceOpened(IfcChannelVirtual, 2);
        emit lib()->interfaceError(IfcChannelNone, 5, QStringLiteral("gone"));
        QCOMPARE(opened.at(0), QVariantList({ QStringLiteral("IFC_Virtual"), 2u }));
        QCOMPARE(errors.at(0), QVariantList({ QString(), 5, QStringLiteral("gone") }));

        QSignalSpy lost(m, &ARemoteModule::interfaceLost);
        CCommonInfo info;
        info.setUniqueName(QStringLiteral("box"));
        info.setPort(QStringLiteral("IP=10.0.0.9:50001:TCP"));
        info.setScanable(true);
        emit lib()->interfaceLost(info);
        const auto record = lost.at(0).at(0).value<CRemoteInterface>();
        QCOMPARE(record.busType, RIBT_CAN);
        QCOMPARE(record.name, QStringLiteral("box"));
        QCOMPARE(record.portId, QStringLiteral("IP=10.0.0.9:50001:TCP"));
        QVERIFY(record.scannable);

        QSignalSpy scans(m, &ARemoteModule::scanningInterfaces);
        emit lib()->scanningInterfaces(ScanState(0), QList<CCanInterface *>());
        emit lib()->scanningInterfaces(ScanFinished, QList<CCanInterface *>());
        emit lib()->scanningInterfaces(ScanState(7), QList<CCanInterface *>());
        QCOMPARE(scans.size(), 3);
        QCOMPARE(scans.at(0).at(0).toBool(), false);
        QCOMPARE(scans.at(1).at(0).toBool(), true);
        QCOMPARE(scans.at(2).at(0).toBool(), false);
    }

    void frameLogging()
    {
        QSignalSpy sent(m, &CCanRemote::canMessageSent);
        quorvel::Carnit::CCanTxMessage frame;
        emit lib()->canMessageSent(frame, quorvel::Carnit::IfcChannel(1));
        QCOMPARE(sent.size(), 0);
        m->enableCanMessageLogging(true);
        QVERIFY(m->canMessageLoggingEnabled());
        emit lib()->canMessageSent(frame, quorvel::Carnit::IfcChannel(1));
        QCOMPARE(sent.size(), 1);
        m->enableCanMessageLogging(false);
        emit lib()->canMessageSent(frame, quorvel::Carnit::IfcChannel(1));
        QCOMPARE(sent.size(), 1);
    }

    // Under ASan a record left behind by the destructor is a leak.
    void pollRecordsGoWithTheModule()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))));
        QCOMPARE(m->pollReferenceCount(), 1);
        m_fix->remote.reset();
    }

    // --- lock discipline ---

    void lockDepthIsZeroAfterEveryOperation()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const DeviceUniqueId other = add(CRemId(2, 8));
        QVERIFY(id && other);
        MessageCapture messages;
        const QList<QPair<const char *, std::function<void()>>> rows {
            { "addDevice taken", [&] { DeviceUniqueId i; m->addDevice(CRemId(2, 7), CDeviceInfo(QString(), quorvel::CoreLib::DeviceType::Holma), i); } },
            { "addDevice no CanId", [&] { DeviceUniqueId i; m->addDevice(CRemId(9, 1), CDeviceInfo(QString(), quorvel::CoreLib::DeviceType::Holma), i); } },
            { "addDevice type 0", [&] { DeviceUniqueId i; m->addDevice(CRemId(3, 1), CDeviceInfo(QString(), quorvel::CoreLib::DeviceType(0)), i); } },
            { "setRemId 0", [&] { QCOMPARE(m->setRemId(id, CRemId(2, 9), false), 0); } },
            { "setRemId 1", [&] { QCOMPARE(m->setRemId(999, CRemId(2, 10), false), 1); } },
            { "setDeviceAddress 1", [&] { QCOMPARE(m->setDeviceAddress(id, CanDevice::CCanDeviceAddress(), false), 1); } },
            { "setDeviceAddress 2", [&] { QCOMPARE(m->setDeviceAddress(999, CanDevice::CCanDeviceAddress(1, 1, 253), false), 2); } },
            { "setDeviceAddress 4", [&] { QCOMPARE(m->setDeviceAddress(id, CanDevice::CCanDeviceAddress(1, 0, 253), false), 4); } },
            { "replaceRemId 1", [&] { QCOMPARE(m->replaceRemId(999, CRemId(4, 4)), 1); } },
            { "replaceRemId 2", [&] { QCOMPARE(m->replaceRemId(id, CRemId(2, 8)), 2); } },
            { "replaceRemId 3", [&] { QCOMPARE(m->replaceRemId(id, CRemId(9, 4)), 3); } },
            { "replaceRemId 0", [&] { QCOMPARE(m->replaceRemId(id, CRemId(2, 11)), 0); } },
            { "deviceInfo", [&] { CDeviceInfo i; m->deviceInfo(id, i); } },
            { "deviceInfoList", [&] { m->deviceInfoList(); } },
            { "deviceList", [&] { m->deviceList(); } },
            { "deviceChannelCount", [&] { m->deviceChannelCount(id); } },
            { "deviceProperty", [&] { m->deviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_Mute")), 1, nullptr); } },
            { "setDeviceProperty", [&] { m->setDeviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_Mute")), 1); } },
            { "setDeviceProperty unknown", [&] { m->setDeviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Nope")), 1); } },
            { "containsDeviceProperty", [&] { m->containsDeviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_Mute"))); } },
            { "monitor", [&] { m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))); } },
            { "monitor unknown", [&] { m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Nope"))); } },
            { "polling", [&] { m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, prop(id, 1, QStringLiteral("Config_Mute"))); } },
            { "polling list", [&] { m->setDevicePropertiesPolling(ARemoteModule::PM_Cyclic, { { CDevicePropertyKey(id, 1, QStringLiteral("Config_Mute")), 1 }, { CDevicePropertyKey(id, 1, QStringLiteral("Nope")), 1 } }); } },
            { "enumMonitor", [&] { ARemoteModule::PropertyInfoList l; m->enumMonitorDevicePropertyInfo(l); } },
            { "addSpeaker", [&] { m->addSpeaker(id, 1, 8); } },
            { "addSpeaker taken", [&] { m->addSpeaker(id, 1, 8); } },
            { "speakerId", [&] { m->speakerId(id, 1); } },
            { "objectReset", [&] { m->objectReset(id, ARemoteModule::ORT_Channel, 1); } },
            { "presets", [&] { m->clearDevicePreset(id, QStringLiteral("3")); m->saveDevicePreset(id, QStringLiteral("13")); } },
            { "setMasterId", [&] { m->setMasterId(2); m->masterId(); } },
            { "setCanDataRate", [&] { m->setCanDataRate(50); } },
            { "interfaceInfoList", [&] { m->interfaceInfoList(); } },
            { "closeInterface unknown", [&] { m->closeInterface(QStringLiteral("none"), false); } },
            { "setInterfaceName unknown", [&] { m->setInterfaceName(QStringLiteral("a"), QStringLiteral("b")); } },
            { "listPropertiesForControls", [&] { QStringList l; m->listPropertiesForControls(quorvel::Gui::RCT_Meter, l, kHolma, 1, 1); } },
            { "removeDevice", [&] { QVERIFY(m->removeDevice(other)); } },
        };
        for (const auto &row : rows) {
            row.second();
            QVERIFY2(m_fix->callerLockDepth() == 0, row.first);
        }
    }

    // --- devices ---

    void addDeviceRefusals()
    {
        MessageCapture messages;
        DeviceUniqueId id = 0;
        QCOMPARE(m->addDevice(CRemId(9, 1), CDeviceInfo(QString(), quorvel::CoreLib::DeviceType::Holma), id), 2);
        QCOMPARE(messages.takeLast(), QStringLiteral(
            "Trying to add a CanDevice that has no valid CanId (RemId is not a CanId)!"));
        QVERIFY(add(CRemId(2, 7)) != 0);
        QCOMPARE(m->addDevice(CRemId(2, 7), CDeviceInfo(QString(), quorvel::CoreLib::DeviceType::Holma), id), 1);
        QCOMPARE(messages.takeLast(),
                 QStringLiteral("Trying to add a CanDevice with an already used RemId!"));
        QCOMPARE(m->addDevice(CRemId(3, 3), CDeviceInfo(QString(), quorvel::CoreLib::DeviceType(0)), id), 2);
        QCOMPARE(m->deviceCount(), 1);
    }

    void addDeviceOffline()
    {
        QStringList order;
        CDeviceInfo added;
        connect(m, &ARemoteModule::deviceAdded, this, [&](quint16, const CDeviceInfo &info) {
            order << QStringLiteral("deviceAdded");
            added = info;
        });
        const DeviceUniqueId id = add(CRemId(2, 7));
        order << QStringLiteral("returned");
        QVERIFY(id != 0);
        QCOMPARE(order.first(), QStringLiteral("deviceAdded"));
        QCOMPARE(added.source, DS_Offline);
        QCOMPARE(quint32(added.deviceType), kHolma);
        QCOMPARE(m->remIds(), QList<quint16>({ CRemId(2, 7).id() }));
        QVERIFY(m->containsDevice(CRemId(2, 7)));
        CDeviceInfo info;
        QVERIFY(m->deviceInfo(id, info));
        QCOMPARE(info.interfaceName, QStringLiteral("IFC_Virtual"));
        QCOMPARE(info.remId, CRemId(2, 7));
        QCOMPARE(info.address, QStringLiteral("2.07"));
        QCOMPARE(info.source, DS_Offline);
        QCOMPARE(m->deviceAddress(id).ifcChannel(), quint8(253));
        QCOMPARE(m->deviceChannelCount(add(CRemId(2, 9), kNoDriverModel)), 0);
    }

    // The conflict check's one-pass list of counted RemIds answers what deviceState and
    // deviceInfo say of each device: only found or connected ones that have not timed out. The
    // module's tally follows every change of source, time-out, RemId, address and membership.
    void foundRemIdsMatchEachDevicesAnswers()
    {
        using namespace CanDevice;
        using quorvel::CoreLib::Tools::CRemIdTally;
        const QList<DeviceUniqueId> ids { add(CRemId(1, 1)), add(CRemId(1, 2)), add(CRemId(1, 3)),
                                          add(CRemId(2, 4)) };
        // Set after the devices are listed: they move in.
        CRemIdTally tally;
        const auto detach = qScopeGuard([this] { m->setRemIdTally(nullptr); });
        QVERIFY(m->setRemIdTally(&tally));
        QCOMPARE(m->remIdTally(), &tally);
        struct Row
        {
            CanDeviceSource source[4];
            bool timeout[4];
            QList<quint16> counted;
        };
        const Row rows[] = {
            { { SourceKnown, SourceKnown, SourceKnown, SourceKnown }, {}, {} },
            { { SourceScanned, SourceConnected, SourceKnown, SourceScanned }, {},
              { CRemId(1, 1).id(), CRemId(1, 2).id(), CRemId(2, 4).id() } },
            { { SourceScanned, SourceConnected, SourceConnected, CanDeviceSource(0) }, { true, false, true, false },
              { CRemId(1, 2).id() } },
        };
        for (const Row &row : rows) {
            {
                CCanLib::CLocker lock(lib());
                for (int i = 0; i < ids.size(); ++i) {
                    lib()->deviceList().setSource(ids[i], row.source[i]);
                    lib()->deviceList().setTimeout(ids[i], row.timeout[i]);
                }
            }
            QCOMPARE(HavrelFixture::foundRemIdsDifference(tally, *m, row.counted), QString());
        }

        // From 1.02 alone counted, as the layer changes its devices.
        const quint16 r11 = CRemId(1, 1).id(), r33 = CRemId(3, 3).id(), r44 = CRemId(4, 4).id();
        const auto layer = [this](const std::function<void(CCanDeviceList &)> &change) {
            CCanLib::CLocker lock(lib());
            change(lib()->deviceList());
        };
        DeviceUniqueId scanned = 0;
        const QList<HavrelFixture::TallyStep> steps {
            { "back from a time-out", [&] { layer([&](CCanDeviceList &l) { l.setTimeout(ids[0], false); }); },
              { r11, CRemId(1, 2).id() } },
            { "a new RemId", [&] { QCOMPARE(m->replaceRemId(ids[1], CRemId(3, 3)), 0); }, { r11, r33 } },
            { "the RemId in use, on another channel", [&] {
                 layer([&](CCanDeviceList &l) { QVERIFY(l.setAddress(ids[0], CCanDeviceAddress(3, 3, 1).key())); });
             }, { r33, r33 } },
            { "removed", [&] { QVERIFY(m->removeDevice(ids[1])); }, { r33 } },
            { "added as scanned", [&] {
                 CDeviceInfo info { QString(), quorvel::CoreLib::DeviceType(kHolma) };
                 info.source = DS_Scan;
                 QCOMPARE(m->addDevice(CRemId(4, 4), info, scanned), 0);
             }, { r33, r44 } },
            { "known only", [&] { layer([&](CCanDeviceList &l) { l.setSource(scanned, SourceKnown); }); }, { r33 } },
            { "timed out", [&] { layer([&](CCanDeviceList &l) { l.setTimeout(ids[0], true); }); }, {} },
            { "scanned again", [&] { layer([&](CCanDeviceList &l) { l.setSource(scanned, SourceScanned); }); },
              { r44 } },
        };
        QCOMPARE(HavrelFixture::runTallySteps(tally, *m, steps), QString());

        // Taken out, the devices count nowhere; back in, they count again until the list is
        // cleared.
        QVERIFY(m->setRemIdTally(nullptr));
        QVERIFY(m->remIdTally() == nullptr);
        QVERIFY(tally.counts().isEmpty());
        QVERIFY(m->setRemIdTally(&tally));
        QCOMPARE(tally.counts(), (QHash<quint16, int> { { r44, 1 } }));
        layer([](CCanDeviceList &l) { l.clear(); });
        QVERIFY(tally.counts().isEmpty());
    }

    // Devices the layer finds by their stream ident: a loader 'B' marks a failed update.
    void streamIdentDevices()
    {
        using CanStream::CCanStreamIdent;
        const DeviceUniqueId holma = add(CRemId(2, 7));
        QSignalSpy added(m, &ARemoteModule::deviceAdded);
        DeviceUniqueId plain = 0;
        DeviceUniqueId broken = 0;
        {
            CCanLib::CLocker lock(lib());
            QCOMPARE(lib()->deviceList().add(CanDevice::CCanDeviceAddress(1, 4, 1),
                                             CCanStreamIdent(CCanStreamIdent::LoaderNone, 0, 3),
                                             plain, CanDevice::SourceScanned),
                     0);
            QCOMPARE(lib()->deviceList().add(CanDevice::CCanDeviceAddress(1, 5, 1),
                                             CCanStreamIdent(CCanStreamIdent::LoaderB, 0, 2),
                                             broken, CanDevice::SourceScanned),
                     0);
        }
        QCOMPARE(added.size(), 2);
        const auto brokenInfo = added.at(1).at(1).value<CDeviceInfo>();
        QVERIFY(brokenInfo.brokenFirmwareUpdate);
        QCOMPARE(quint32(brokenInfo.deviceType), 0xA7000005u);
        QCOMPARE(brokenInfo.source, DS_Scan);
        CDeviceInfo info;
        QVERIFY(m->deviceInfo(broken, info));
        QVERIFY(info.brokenFirmwareUpdate);

        QHash<quint16, CDeviceInfo> byRemId;
        for (const CDeviceInfo &entry : m->deviceInfoList())
            byRemId.insert(entry.remId.id(), entry);
        QCOMPARE(byRemId.size(), 3);
        QCOMPARE(quint32(byRemId.value(CRemId(2, 7).id()).deviceType), 0xA7000004u);
        QCOMPARE(quint32(byRemId.value(CRemId(1, 4).id()).deviceType), 0xA7000000u);
        QVERIFY(!byRemId.value(CRemId(1, 4).id()).brokenFirmwareUpdate);
        QVERIFY(byRemId.value(CRemId(1, 5).id()).brokenFirmwareUpdate);
        QCOMPARE(m->deviceChannelCount(plain), 0);
        QVERIFY(m->deviceGUID(holma).value() == 0xA7000004u);
    }

    void stateChanges()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QSignalSpy conflicts(m, &ARemoteModule::deviceConflict);
        QSignalSpy timeouts(m, &ARemoteModule::deviceTimeout);
        emit lib()->deviceStateChanged(id, 0, 4);
        emit lib()->deviceStateChanged(id, 4, 0);
        emit lib()->deviceStateChanged(id, 0, 1);
        emit lib()->deviceStateChanged(id, 1, 0);
        QCOMPARE(conflicts.size(), 2);
        QCOMPARE(conflicts.at(0).at(0).value<CRemId>(), CRemId(2, 7));
        QCOMPARE(conflicts.at(0).at(1).value<DeviceConflicts>(), DeviceConflicts(DC_TypeConflict));
        QCOMPARE(conflicts.at(1).at(1).value<DeviceConflicts>(), DeviceConflicts());
        QCOMPARE(timeouts.size(), 2);
        QCOMPARE(timeouts.at(0), QVariantList({ id, true, -1 }));
        QCOMPARE(timeouts.at(1), QVariantList({ id, false, -1 }));
    }

    void replaceRemIdOntoTakenAddress()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        add(CRemId(2, 8));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))));
        QCOMPARE(m->replaceRemId(id, CRemId(2, 8)), 2);
        QCOMPARE(m->deviceAddress(id).canAddress(), CRemId(2, 7).id());
        QVERIFY(m->remIds().contains(CRemId(2, 7).id()));
        QCOMPARE(m->deviceAddress(CRemId(2, 7)).canAddress(), CRemId(2, 7).id());
    }

    // Monitoring follows the device to its new RemId; releases find their entries.
    void replaceRemIdKeepsMonitors()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const CDeviceProperty mute = prop(id, 1, QStringLiteral("Config_Mute"));
        QVERIFY(m->monitorDeviceProperty(true, mute));
        QCOMPARE(m->replaceRemId(id, CRemId(3, 5)), 0);
        QVERIFY(m->containsDevice(CRemId(3, 5)));
        QVERIFY(!m->containsDevice(CRemId(2, 7)));
        CMonitorPropertyInfo info;
        QVERIFY(m->monitorDevicePropertyInfo(mute, info));
        QCOMPARE(info.monitorCount, quint16(1));
        QVERIFY(object(key(id, QStringLiteral("Config_Mute"), 1)));
        QVERIFY(m->monitorDeviceProperty(false, mute));
        QCOMPARE(m->pollReferenceCount(), 0);
        QVERIFY(!object(key(id, QStringLiteral("Config_Mute"), 1)));
    }

    void removeDeviceDropsMonitors()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const DeviceUniqueId other = add(CRemId(3, 7));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))));
        QVERIFY(m->monitorDeviceProperty(true, prop(other, 1, QStringLiteral("Config_Mute"))));
        QSignalSpy removed(m, &ARemoteModule::deviceRemoved);
        QVERIFY(m->removeDevice(id));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(m->pollReferenceCount(), 1);
        QVERIFY(!m->remIds().contains(CRemId(2, 7).id()));
        QVERIFY(!m->removeDevice(id));
    }

    // A device removed with its monitors and a cyclic poll still held leaves none of its
    // objects to a poll turn; another device's stay as they are.
    void removeDeviceDropsItsObjects()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const DeviceUniqueId other = add(CRemId(3, 7));
        const CDeviceProperty mute = prop(id, 1, QStringLiteral("Config_Mute"));
        const CDeviceProperty mute2 = prop(id, 2, QStringLiteral("Config_Mute"));
        const CDeviceProperty otherMute = prop(other, 1, QStringLiteral("Config_Mute"));
        const quint64 muteKey = key(id, QStringLiteral("Config_Mute"), 1).m_key;
        const quint64 mute2Key = key(id, QStringLiteral("Config_Mute"), 2).m_key;
        const quint64 otherKey = key(other, QStringLiteral("Config_Mute"), 1).m_key;
        const int activations = lib()->objectList().activationCount();
        for (const CDeviceProperty &p : { mute, mute, mute2, otherMute })
            QVERIFY(m->monitorDeviceProperty(true, p));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, mute));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, otherMute));
        QVERIFY(object(muteKey) && object(mute2Key) && object(otherKey));
        const int objects = lib()->objectList().count();

        QVERIFY(m->removeDevice(id));
        QVERIFY(!object(muteKey));
        QVERIFY(!object(mute2Key));
        QCOMPARE(lib()->objectList().count(), objects - 2);
        QVERIFY(lib()->objectList().deviceObjects(quint32(muteKey >> 32)) == nullptr);
        // Only the other device's poll is still active.
        QCOMPARE(lib()->objectList().activationCount(), activations + 1);
        QVERIFY(object(otherKey) && object(otherKey)->m_polling);
        QCOMPARE(int(object(otherKey)->m_polling->m_mode), int(Object::CObject::PollCyclic));
        QCOMPARE(m->pollReferenceCount(), 1);
    }

    // --- values ---

    void objectLookup()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const DeviceUniqueId bare = add(CRemId(2, 9), kNoDriverModel);
        const QString level = QStringLiteral("Config_PotiLevel");
        CObjectAddress address;
        QCOMPARE(m->iIsObjectFunction(id, level, address, 1, 3, 5), 0);
        QCOMPARE(address.objectNumber(), quint16(601 | (3 << 13)));
        QCOMPARE(address.record(), quint16(5));
        QCOMPARE(address.deviceKey(), m->deviceAddress(id).key());
        QCOMPARE(m->iIsObjectFunction(0, level, address, 1, 1, 0), -2);
        QCOMPARE(m->iIsObjectFunction(id, level, address, 1, 5, 0), -3);
        QCOMPARE(m->iIsObjectFunction(id, level, address, 1, 1, 6), -4);
        QCOMPARE(m->iIsObjectFunction(id, QStringLiteral("Nope"), address, 1, 1, 0), 1);
        CObjectAddress untouched;
        QCOMPARE(m->iIsObjectFunction(bare, level, untouched, 1, 1, 0), 1);
        QCOMPARE(untouched.m_key, quint64(0));
        QVERIFY(!m->containsDeviceProperty(CDevicePropertyKey(bare, 1, level)));

        // A device without driver GUID: the monitor request is refused with its message.
        QSignalSpy errors(m, &ARemoteModule::errorMessage);
        QVERIFY(!m->monitorDeviceProperty(true, prop(bare, 1, level)));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(m->pollReferenceCount(), 0);
    }

    void readingValues()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const QString level = QStringLiteral("Config_PotiLevel");
        const CDevicePropertyKey valueKey(id, 2, level, 0);
        QVERIFY(!m->containsDeviceProperty(valueKey));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 2, level)));
        QVERIFY(m->containsDeviceProperty(valueKey));
        Object::CObject *obj = object(key(id, level, 2));
        QVERIFY(obj);
        obj->m_value = -12;
        obj->m_rxCount = 3;
        QVERIFY(m->addSpeaker(id, 2, 9) == 0);
        quint32 rx = 77;
        QVERIFY(m->deviceProperty(valueKey, 0, &rx).isNull());
        QCOMPARE(rx, 77u);
        QCOMPARE(m->deviceProperty(valueKey, 9, &rx), QVariant(-12));
        QCOMPARE(rx, 3u);

        QVariant min, max, step;
        QVERIFY(m->devicePropertyRange(prop(id, 2, level), min, max, step));
        QCOMPARE(min.toDouble(), -100.0);
        QCOMPARE(max.toDouble(), 0.0);
        int flags = 0, number = 0;
        QString unit;
        QVERIFY(m->devicePropertyEx(id, level, flags, number, unit));
        QCOMPARE(number, 601);
        QVERIFY(!m->devicePropertyEx(0, level, flags, number, unit));
    }

    void writingValues()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QVERIFY(m->setDeviceProperty(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 3));
        QVERIFY(!m->setDeviceProperty(CDevicePropertyKey(id, 0, QStringLiteral("Nope")), 3));
        QVERIFY(!m->setDeviceProperty(CDevicePropertyKey(), 3));
    }

    void writingSpeakerId()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const QString name = QStringLiteral("Config_SpeakerId");
        QCOMPARE(m->addSpeaker(id, 2, 9), 0);
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 2, name)));
        Object::CObject *obj = object(key(id, name, 2));
        QVERIFY(obj);
        obj->m_value = 9;
        obj->m_rxCount = 1;
        QStringList log;
        connect(m, &ARemoteModule::deviceSpeakerChanging, this,
                [&](quint16, int channel, quint16 now, quint16 old) {
                    log << QStringLiteral("changing %1 %2 %3 frame %4")
                               .arg(channel).arg(now).arg(old).arg(obj->m_pendingTx.size());
                });
        connect(m, &ARemoteModule::deviceSpeakerChanged, this,
                [&](quint16, int channel, quint16 now, quint16 old) {
                    log << QStringLiteral("changed %1 %2 %3 frame %4")
                               .arg(channel).arg(now).arg(old).arg(obj->m_pendingTx.size());
                });
        QVERIFY(m->setDeviceProperty(CDevicePropertyKey(id, 2, name), 17));
        QCOMPARE(log, QStringList({ QStringLiteral("changing 2 17 9 frame 0"),
                                    QStringLiteral("changed 2 17 9 frame 1") }));
        QCOMPARE(m->speakerId(id, 2), SpeakerId(17));
        obj->m_pendingTx.clear();
        QVERIFY(m->setDeviceProperty(CDevicePropertyKey(id, 2, name), 17));
        QCOMPARE(log.size(), 2);
        QCOMPARE(obj->m_pendingTx.size(), 1);
    }

    // An offline write lands on the object of the definition the channel's speaker selects
    // (speaker 1 while the channel's is unknown, the written one for a speaker id) and keeps the
    // frames the layer builds for that object itself.
    void writesAtTheSpeakersDefinition()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QCOMPARE(m->addSpeaker(id, 3, 9), 0);
        const CDeviceGuid guid = lib()->deviceList().driverGuid(id);
        const QString level = QStringLiteral("Config_PotiLevel");
        struct Case
        {
            int channel;
            QString name;
            quint16 record;
            QVariant value;
            SpeakerId speaker;
        };
        const QVector<Case> cases = {
            { 0, QStringLiteral("Settings_OutputMode"), 0, 3, 1 },
            { 2, level, 5, -12, 1 },
            { 3, level, 0, -20, 9 },
            { 2, QStringLiteral("Config_SpeakerId"), 0, 17, 17 },
        };
        for (const Case &c : cases) {
            const QByteArray tag = QStringLiteral("%1 ch %2").arg(c.name).arg(c.channel).toUtf8();
            QVERIFY2(m->monitorDeviceProperty(true, prop(id, c.channel, c.name, c.record)), tag);
            QVERIFY2(m->setDeviceProperty(CDevicePropertyKey(id, c.channel, c.name, c.record),
                                          c.value),
                     tag);
            CObjectAddress address;
            QCOMPARE(m->iIsObjectFunction(id, c.name, address, c.speaker, c.channel, c.record), 0);
            Object::CObject *obj = object(address.m_key);
            QVERIFY2(obj, tag);
            QCOMPARE(obj->m_value, c.value);
            const QVector<quorvel::Carnit::CCanTxMessage> written = obj->m_pendingTx;
            QVERIFY2(!written.isEmpty(), tag);
            obj->m_pendingTx.clear();
            QCOMPARE(lib()->objectSetValue(address, guid, c.value, quorvel::Carnit::MsgReplace), 0);
            QCOMPARE(obj->m_pendingTx.size(), written.size());
            for (int i = 0; i < written.size(); ++i) {
                QVERIFY2(obj->m_pendingTx.at(i) == written.at(i), tag);
                QCOMPARE(obj->m_pendingTx.at(i).messageKey, written.at(i).messageKey);
            }
        }
        QCOMPARE(m->speakerId(id, 2), SpeakerId(17));
        QVERIFY(!m->setDeviceProperty(CDevicePropertyKey(id, 2, QStringLiteral("Nope")), 1));
    }

    void receivedSpeakerIdCreatesEntry()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const QString name = QStringLiteral("Config_SpeakerId");
        const CDeviceProperty outputMode = prop(id, 0, QStringLiteral("Settings_OutputMode"));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 3, name)));
        const quint64 speakerKey = key(id, name, 3);
        object(speakerKey)->m_value = 2;
        QSignalSpy changing(m, &ARemoteModule::deviceSpeakerChanging);
        QSignalSpy changed(m, &ARemoteModule::deviceSpeakerChanged);
        QSignalSpy values(m, &ARemoteModule::devicePropertyChanged);
        emit lib()->receivedNewValue(speakerKey);
        QCOMPARE(changing.size(), 1);
        QCOMPARE(changing.at(0), QVariantList({ id, 3, 2, 0 }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m->speakerId(id, 3), SpeakerId(2));
        CMonitorPropertyInfo info;
        QVERIFY(m->monitorDevicePropertyInfo(outputMode, info));
        QCOMPARE(info.monitorCount, quint16(1));
        const Object::CObject *mode = object(key(id, QStringLiteral("Settings_OutputMode"), 0));
        QVERIFY(mode && mode->m_polling);
        QCOMPARE(mode->m_polling->m_mode, Object::CObject::PollOnce);
        QCOMPARE(values.size(), 1);
        const auto reported = values.at(0).at(0).value<CDeviceProperty>();
        QCOMPARE(reported.uniquePropertyName(), name);
        QCOMPARE(reported.value(), QVariant(2));
        QCOMPARE(quint32(reported.flags()), 0x10000u);

        // The same id again: no speaker signals, no second output-mode monitor.
        emit lib()->receivedNewValue(speakerKey);
        QCOMPARE(changing.size(), 1);
        QVERIFY(m->monitorDevicePropertyInfo(outputMode, info));
        QCOMPARE(info.monitorCount, quint16(1));
        QCOMPARE(values.size(), 2);
    }

    void forcedReport()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const CDeviceProperty mute = prop(id, 1, QStringLiteral("Config_Mute"));
        QVERIFY(m->monitorDeviceProperty(true, mute));
        CDeviceProperty noRecord = mute;
        noRecord.setValidMembers(noRecord.validMembers() & ~RemoteDriver::ValidMembers(RemoteDriver::ValidRecord));
        QVERIFY(!m->forceDevicePropertyChanged(noRecord));
        QVERIFY(m->forceDevicePropertyChanged(mute));
        QVERIFY(object(key(id, QStringLiteral("Config_Mute"), 1))->m_forceReport);
    }

    // --- monitoring ---

    void monitorReferences()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const CDeviceProperty mute = prop(id, 1, QStringLiteral("Config_Mute"));
        const quint64 k = key(id, QStringLiteral("Config_Mute"), 1);
        const auto counts = [&] {
            CMonitorPropertyInfo info;
            return m->monitorDevicePropertyInfo(mute, info)
                ? QPair<int, int>(info.monitorCount, info.pollingCount)
                : QPair<int, int>(-1, -1);
        };
        const auto polled = [&] {
            const Object::CObject *o = object(k);
            return o && o->m_polling ? int(o->m_polling->m_mode) : -1;
        };
        QVERIFY(!m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, mute));
        QVERIFY(m->monitorDeviceProperty(true, mute));
        QVERIFY(m->monitorDeviceProperty(true, mute));
        QCOMPARE(counts(), qMakePair(2, 0));
        QVERIFY(!m->setDevicePropertyPolling(ARemoteModule::PM_Off, mute));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, mute));
        QCOMPARE(polled(), int(Object::CObject::PollCyclic));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, mute));
        QCOMPARE(counts(), qMakePair(2, 2));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Once, mute));
        QCOMPARE(polled(), int(Object::CObject::PollCyclic));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Off, mute));
        QCOMPARE(polled(), int(Object::CObject::PollCyclic));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Off, mute));
        QVERIFY(polled() != int(Object::CObject::PollCyclic));
        QCOMPARE(counts(), qMakePair(2, 0));
        QVERIFY(m->monitorDeviceProperty(false, mute));
        QCOMPARE(counts(), qMakePair(1, 0));
        QVERIFY(object(k));
        QVERIFY(m->monitorDeviceProperty(false, mute));
        QCOMPARE(counts(), qMakePair(-1, -1));
        QVERIFY(!object(k));
        QCOMPARE(m->pollReferenceCount(), 0);
        QVERIFY(m->monitorDeviceProperty(false, mute));
    }

    void pollListAsOneByOne()
    {
        // The same polling changes made one at a time on one device and as lists on another:
        // the same answers, counts and object polling after each list.
        const DeviceUniqueId single = add(CRemId(2, 7));
        const DeviceUniqueId listed = add(CRemId(2, 8));
        QVERIFY(single != 0 && listed != 0);
        const QString name = QStringLiteral("Config_Mute");
        for (const DeviceUniqueId id : { single, listed })
            for (const int channel : { 1, 2 })
                QVERIFY(m->monitorDeviceProperty(true, prop(id, channel, name)));
        const auto state = [&](DeviceUniqueId id, int channel) { return monitorState(id, channel, name); };
        // A key twice, an unmonitored channel, an unknown name and an invalid key.
        const auto entries = [&](DeviceUniqueId id) {
            return ARemoteModule::PropertyPollList {
                { CDevicePropertyKey(id, 1, name), 1 }, { CDevicePropertyKey(id, 2, name), 1 },
                { CDevicePropertyKey(id, 1, name), 1 }, { CDevicePropertyKey(id, 3, name), 1 },
                { CDevicePropertyKey(id, 1, QStringLiteral("Nope")), 1 }, { CDevicePropertyKey(), 1 },
            };
        };
        using P = ARemoteModule::PollingMode;
        for (const P mode : { P::PM_Cyclic, P::PM_Once, P::PM_Off, P::PM_Off, P::PM_Off, P::PM_Once }) {
            QVector<bool> one;
            for (const auto &entry : entries(single))
                one << m->setDevicePropertyPolling(mode, entry.first, entry.second);
            QCOMPARE(m->setDevicePropertiesPolling(mode, entries(listed)), one);
            for (const int channel : { 1, 2, 3 })
                QCOMPARE(state(listed, channel), state(single, channel));
            QCOMPARE(m_fix->callerLockDepth(), 0);
        }
        QVERIFY(m->setDevicePropertiesPolling(P::PM_Cyclic, {}).isEmpty());
    }

    void takeAsItsRepeatedListCalls()
    {
        // A take made on one device and, as the base module makes it (the list calls with each
        // entry repeated), on another: the same answers, counts and object polling after each
        // mode, and after both are given back by list calls.
        const DeviceUniqueId repeated = add(CRemId(2, 7));
        const DeviceUniqueId taken = add(CRemId(2, 8));
        QVERIFY(repeated != 0 && taken != 0);
        const QString name = QStringLiteral("Config_Mute");
        // Several references, one monitor alone, a poll of a property not monitored, a poll with
        // another speaker, an unknown name and an entry of nothing.
        const auto takes = [&](DeviceUniqueId id) {
            const auto entry = [id](int channel, const QString &property, int monitors, int polls, SpeakerId speaker) {
                ARemoteModule::CPropertyTake take;
                take.key = CDevicePropertyKey(id, channel, property);
                take.monitors = monitors;
                take.polls = polls;
                take.speaker = speaker;
                return take;
            };
            return ARemoteModule::PropertyTakeList { entry(1, name, 3, 3, 1), entry(2, name, 1, 0, 1),
                                                     entry(3, name, 0, 2, 1), entry(4, name, 2, 1, 2),
                                                     entry(1, QStringLiteral("Nope"), 2, 1, 1),
                                                     entry(2, QStringLiteral("Nope"), 0, 0, 1) };
        };
        const auto state = [&](DeviceUniqueId id, int channel) { return monitorState(id, channel, name); };
        const auto same = [&] {
            for (const int channel : { 1, 2, 3, 4 })
                QCOMPARE(state(taken, channel), state(repeated, channel));
            QCOMPARE(m_fix->callerLockDepth(), 0);
        };
        using P = ARemoteModule::PollingMode;
        for (const P mode : { P::PM_Cyclic, P::PM_Once }) {
            QSignalSpy errors(m, &ARemoteModule::errorMessage);
            const QVector<bool> expected = m->ARemoteModule::takeDeviceProperties(mode, takes(repeated));
            QCOMPARE(expected, (QVector<bool> { true, true, false, true, false, false }));
            const int reported = errors.count();
            QCOMPARE(m->takeDeviceProperties(mode, takes(taken)), expected);
            QCOMPARE(errors.count(), 2 * reported);
            same();
        }
        QCOMPARE(state(taken, 1).mid(0, 2), (QVector<int> { 6, 3 }));
        // Taken in both modes: each monitor given back twice.
        for (const DeviceUniqueId id : { repeated, taken })
            HavrelFixture::releaseTakes(*m, id, takes(id), 2);
        same();
        QCOMPARE(state(taken, 1).mid(0, 2), (QVector<int> { -1, -1 }));
    }

    void monitorListAsOneByOne_data()
    {
        QTest::addColumn<bool>("underModuleId");
        QTest::newRow("own ids") << false;
        QTest::newRow("under the module's id") << true;
    }
    void monitorListAsOneByOne()
    {
        // The same monitors, counts and polls made one at a time on one device and as lists on
        // another (there with the caller's ids in the list and the module's id beside it): the
        // same answers, counts, objects and unknown-property reports.
        QFETCH(bool, underModuleId);
        const DeviceUniqueId single = add(CRemId(2, 7));
        const DeviceUniqueId listed = add(CRemId(2, 8));
        QVERIFY(single != 0 && listed != 0);
        const DeviceUniqueId carried = underModuleId ? DeviceUniqueId(999) : listed;
        const QString mute = QStringLiteral("Config_Mute");
        // A property twice, another channel, an unknown name and a channel out of range.
        const auto properties = [&](DeviceUniqueId id) {
            return QList<CDeviceProperty> { prop(id, 1, mute), prop(id, 2, mute), prop(id, 1, mute),
                                            prop(id, 1, QStringLiteral("Nope")), prop(id, 9, mute) };
        };
        const auto polls = [&](DeviceUniqueId id) {
            ARemoteModule::PropertyPollList list;
            for (const CDeviceProperty &p : properties(id))
                list << qMakePair(p.key(), SpeakerId(1));
            return list;
        };
        const auto state = [&](DeviceUniqueId id, int channel) {
            CMonitorPropertyInfo info;
            const bool known = m->monitorDevicePropertyInfo(prop(id, channel, mute), info);
            const Object::CObject *o = object(key(id, mute, channel).m_key);
            return QVector<int> { known ? int(info.monitorCount) : -1, known ? int(info.pollingCount) : -1,
                                  o ? 1 : 0, o && o->m_polling ? int(o->m_polling->m_mode) : -1 };
        };
        const auto sameState = [&] {
            for (const int channel : { 1, 2 })
                QCOMPARE(state(listed, channel), state(single, channel));
        };
        const auto errorTexts = [&](QSignalSpy &spy) {
            QStringList texts;
            for (const QList<QVariant> &args : spy)
                texts << args.at(0).value<CRemoteModuleErrorData>().errorMessage();
            return texts;
        };
        QSignalSpy errors(m, &ARemoteModule::errorMessage);
        const auto monitor = [&](bool on) {
            QVector<bool> one;
            for (const CDeviceProperty &p : properties(single))
                one << m->monitorDeviceProperty(on, p);
            const QStringList singleErrors = errorTexts(errors);
            errors.clear();
            QCOMPARE(underModuleId ? m->monitorDevicePropertiesOf(on, listed, properties(carried))
                                   : m->monitorDeviceProperties(on, properties(carried)),
                     one);
            QStringList listedErrors = errorTexts(errors);
            listedErrors.replaceInStrings(QStringLiteral("2.08"), QStringLiteral("2.07"));
            QCOMPARE(listedErrors, singleErrors);
            QCOMPARE(listedErrors.size(), 2);
            errors.clear();
        };
        monitor(true);
        sameState();
        QCOMPARE(state(listed, 1).mid(0, 3), (QVector<int> { 2, 0, 1 }));

        QVector<bool> oneKnown;
        QVector<CMonitorPropertyInfo> oneInfos;
        for (const CDeviceProperty &p : properties(single)) {
            CMonitorPropertyInfo info;
            oneKnown << m->monitorDevicePropertyInfo(p, info);
            oneInfos << info;
        }
        QVector<CMonitorPropertyInfo> infos;
        QCOMPARE(underModuleId ? m->monitorDevicePropertiesInfoOf(listed, properties(carried), infos)
                               : m->monitorDevicePropertiesInfo(properties(carried), infos),
                 oneKnown);
        QCOMPARE(infos.size(), oneInfos.size());
        for (int i = 0; i < infos.size(); ++i) {
            QCOMPARE(infos.at(i).monitorCount, oneInfos.at(i).monitorCount);
            QCOMPARE(infos.at(i).pollingCount, oneInfos.at(i).pollingCount);
        }

        using P = ARemoteModule::PollingMode;
        for (const P mode : { P::PM_Cyclic, P::PM_Once, P::PM_Off, P::PM_Off, P::PM_Off }) {
            QVector<bool> one;
            for (const auto &entry : polls(single))
                one << m->setDevicePropertyPolling(mode, entry.first, entry.second);
            QCOMPARE(underModuleId ? m->setDevicePropertiesPollingOf(mode, listed, polls(carried))
                                   : m->setDevicePropertiesPolling(mode, polls(carried)),
                     one);
            sameState();
        }
        monitor(false);
        sameState();
        monitor(false);
        sameState();
        QCOMPARE(state(listed, 1), (QVector<int> { -1, -1, 0, -1 }));
        QCOMPARE(m->pollReferenceCount(), 0);
        QCOMPARE(m_fix->callerLockDepth(), 0);
        if (underModuleId) {
            QCOMPARE(m->monitorDevicePropertiesOf(true, 0, properties(listed)), QVector<bool>(5, false));
            QCOMPARE(m->pollReferenceCount(), 0);
        }
    }

    void monitorUnknownProperty()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QSignalSpy errors(m, &ARemoteModule::errorMessage);
        QVERIFY(!m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Nope"))));
        QCOMPARE(errors.size(), 1);
        const auto e = errors.at(0).at(0).value<CRemoteModuleErrorData>();
        QCOMPARE(e.errorCode(), 1);
        QCOMPARE(e.method(), QStringLiteral("monitorDevicePropertyHelper"));
        QCOMPARE(e.module(), QStringLiteral("CCanRemote"));
        QCOMPARE(e.errorMessage(), QStringLiteral("Unknown property Nope of device 2.07"));
        QVERIFY(e.helpIndex().isEmpty());
    }

    void monitorListings()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 2, QStringLiteral("Config_PotiLevel"), 4)));
        ARemoteModule::PropertyInfoList list;
        QVERIFY(!m->listMonitorDevicePropertyInfo(0, list));
        QVERIFY(list.isEmpty());
        QVERIFY(m->listMonitorDevicePropertyInfo(id, list));
        QCOMPARE(list.size(), 2);
        ARemoteModule::PropertyInfoList all;
        QVERIFY(m->enumMonitorDevicePropertyInfo(all));
        QStringList names;
        for (const auto &entry : qAsConst(all))
            names << QStringLiteral("%1/%2/%3").arg(entry.first.uniquePropertyName())
                         .arg(entry.first.deviceChannel()).arg(entry.first.record());
        names.sort();
        QCOMPARE(names, QStringList({ QStringLiteral("Config_Mute/1/0"),
                                      QStringLiteral("Config_PotiLevel/2/4") }));
    }

    void monitorsSurviveFoundDevice()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        const CDeviceProperty mute = prop(id, 1, QStringLiteral("Config_Mute"));
        QVERIFY(m->monitorDeviceProperty(true, mute));
        // The layer finds the device on channel 1.
        const quint32 found = CanDevice::CCanDeviceAddress(2, 7, 1).key();
        bool accept = true;
        emit lib()->deviceList().deviceSourceChanging(id, found, CanDevice::SourceKnown,
                                                      CanDevice::SourceScanned, accept);
        QVERIFY(accept);
        {
            CCanLib::CLocker lock(lib());
            QVERIFY(lib()->deviceList().setAddress(id, found));
            lib()->objectList().replaceDeviceAddress(m->deviceAddress(CRemId(2, 7)).withIfcChannel(253), found);
        }
        CMonitorPropertyInfo info;
        QVERIFY(m->monitorDevicePropertyInfo(mute, info));
        QCOMPARE(info.monitorCount, quint16(1));
    }

    void vetoedSourceChange()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))));
        connect(m, &ARemoteModule::deviceSourceChanging, this,
                [](quint16, const CDeviceInfo &, DeviceSource, bool &accept) { accept = false; });
        bool accept = true;
        emit lib()->deviceList().deviceSourceChanging(id, CanDevice::CCanDeviceAddress(2, 7, 1).key(),
                                                      CanDevice::SourceKnown,
                                                      CanDevice::SourceScanned, accept);
        QVERIFY(!accept);
        CDeviceInfo info;
        QVERIFY(m->deviceInfo(id, info));
        QCOMPARE(info.interfaceName, QStringLiteral("IFC_Virtual"));
        CMonitorPropertyInfo counts;
        QVERIFY(m->monitorDevicePropertyInfo(prop(id, 1, QStringLiteral("Config_Mute")), counts));
    }

    void invalidPollModeIsFatal()
    {
        if (qEnvironmentVariableIsSet("HAVREL_FATAL_CHILD")) {
            const DeviceUniqueId id = add(CRemId(2, 7));
            const CDeviceProperty mute = prop(id, 1, QStringLiteral("Config_Mute"));
            m->monitorDeviceProperty(true, mute);
            m->setDevicePropertyPolling(ARemoteModule::PollingMode(7), mute);
            return;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HAVREL_FATAL_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    { QStringLiteral("invalidPollModeIsFatal") });
        QVERIFY(child.waitForFinished(60000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        QVERIFY(child.readAll().contains("Invalid pollMode 7"));
    }

    // --- commands ---

    void presets()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        MessageCapture messages;
        QVERIFY(!m->saveDevicePreset(id, QStringLiteral("13")));
        QCOMPARE(messages.takeLast(), QStringLiteral("invalid presetId!"));
        QVERIFY(!m->loadDevicePreset(id, QStringLiteral("3"), QStringLiteral("12")));
        QCOMPARE(messages.takeLast(), QStringLiteral("invalid backupPresetId!"));
        QVERIFY(!m->loadDevicePreset(0, QStringLiteral("3"), QString()));
        QCOMPARE(messages.takeLast(), QStringLiteral("invalid device handle!"));
        QVERIFY(!m->clearDevicePreset(id, QStringLiteral("x")));
        QCOMPARE(messages.takeLast(), QStringLiteral("invalid presetId!"));
        QVERIFY(messages.lines().isEmpty());
        // Accepted ids reach the device list (which sends nothing to an offline device).
        m->clearDevicePreset(id, QStringLiteral("13"));
        m->loadDevicePreset(id, QStringLiteral("3"), QString());
        m->loadDevicePreset(id, QStringLiteral("3"), QStringLiteral("14"));
        QVERIFY(messages.lines().isEmpty());
    }

    void accessLevels_data() { ControlListCases::accessLevels_data(); }
    void accessLevels()
    {
        QFETCH(int, byte);
        QFETCH(int, level);
        m_fix->driver->m_accessLevel = quint8(byte);
        QCOMPARE(int(m->deviceAccessLevel()), level);
    }

    void setAccessLevelAnswersPrevious()
    {
        m_fix->driver->setDeviceAccessLevel(1);
        QCOMPARE(m->setDeviceAccessLevel(EAccessLevel::Service), EAccessLevel::Standard);
        QCOMPARE(m->deviceAccessLevel(), EAccessLevel::Service);
        QCOMPARE(m->setDeviceAccessLevel(EAccessLevel::Service), EAccessLevel::Service);
    }

    void objectResetTypes()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        MessageCapture messages;
        QVERIFY(!m->objectReset(id, ARemoteModule::ObjectResetType(12), 1));
        QCOMPARE(messages.takeLast(), QStringLiteral("CCanRemote::objectReset: Unknown resetType =12"));
        QVERIFY(!m->objectReset(0, ARemoteModule::ORT_Channel, 1));
    }

    // ORT_Channel on a Holma restores channel 1's speaker, 8 when none was known.
    void holmaChannelResetRestoresSpeaker()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_SpeakerId"))));
        Object::CObject *obj = object(key(id, QStringLiteral("Config_SpeakerId"), 1));
        QVERIFY(obj);
        m->objectReset(id, ARemoteModule::ORT_Channel, 1);
        QCOMPARE(obj->m_setValue, QVariant(8));

        obj->m_value = 2;
        obj->m_rxCount = 1;
        obj->m_setValue = QVariant();
        m->objectReset(id, ARemoteModule::ORT_Channel, 1);
        QCOMPARE(obj->m_setValue, QVariant(2));
    }

    void speakers()
    {
        const DeviceUniqueId id = add(CRemId(2, 7));
        MessageCapture messages;
        QSignalSpy changed(m, &ARemoteModule::deviceSpeakerChanged);
        QCOMPARE(m->addSpeaker(id, 1, 8), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m->addSpeaker(id, 1, 9), 1);
        QCOMPARE(changed.size(), 1);
        QVERIFY(messages.lines().isEmpty());
        QCOMPARE(m->addSpeaker(id, 8, 9), 2);
        QCOMPARE(messages.takeLast(),
                 QStringLiteral("Trying to add a speaker to a undefined device channel!"));
        QCOMPARE(m->speakerId(id, 8), SpeakerId(0));
        QCOMPARE(m->speakerId(id, 1), SpeakerId(8));
        QList<QPair<int, SpeakerId>> setups;
        QVERIFY(m->listCurrentDeviceSpeakerSetups(id, setups));
        QCOMPARE(setups, (QList<QPair<int, SpeakerId>>({ { 1, 8 } })));
        QVERIFY(m->isSpeakerSupportedByDevice(id, 9));
        QVERIFY(!m->isSpeakerSupportedByDevice(id, 12));
    }

    // --- interfaces and settings without plug-ins ---

    void busSettings()
    {
        MessageCapture messages;
        QCOMPARE(m->masterId(), 1);
        m->setMasterId(2);
        QCOMPARE(m->masterId(), 2);
        m->setMasterId(5);
        QCOMPARE(messages.takeLast(), QStringLiteral("Unknown CAN masterid in CCanRemote::setMasterId 5"));
        QCOMPARE(m->masterId(), 1);
        // A master id the layer's setter refuses, written past it.
        const_cast<quorvel::Carnit::CCanInterfaceParams &>(lib()->interfaceParams()).masterId =
            quorvel::Carnit::CanMasterId(4);
        QCOMPARE(m->masterId(), 1);
        QCOMPARE(messages.takeLast(), QStringLiteral("Unknown CAN masterid in CCanInterfaceParams 4"));

        QCOMPARE(m->canDataRate(), 100);
        const QList<QPair<int, quorvel::Carnit::CCanInterfaceParams>> rates {
            { 100, {} }, { 50, {} }, { 15, {} } };
        for (const auto &row : rates) {
            m->setCanDataRate(row.first);
            quorvel::Carnit::CCanInterfaceParams expected = lib()->interfaceParams();
            expected.setMaxTxInterfaces(row.first == 100 ? 1 : row.first == 50 ? 2 : 3);
            QVERIFY(expected.set(lib()->interfaceParams()));
            QCOMPARE(m->canDataRate(), row.first);
        }

        m->setInterfaceScanInterval(7);
        QCOMPARE(lib()->interfaceList().scanInterval(), 7000u);
        lib()->interfaceList().setScanInterval(7500);
        QCOMPARE(m->interfaceScanInterval(), 7);
        m->setDeviceScanInterval(4);
        QCOMPARE(m->deviceScanInterval(), 4);
        m->setDeviceAutoScanningStreaming(true);
        QVERIFY(m->isDeviceAutoScanningStreaming());
        QVERIFY(!m->isDeviceAutoScanning());
    }

    void interfaceNames()
    {
        QVERIFY(!m->setInterfaceName(QStringLiteral("A"), QStringLiteral("A")));
        QVERIFY(!m->setInterfaceName(QString(), QStringLiteral("B")));
        QVERIFY(!m->setInterfaceName(QStringLiteral("A"), QString()));
        QVERIFY(!m->setInterfaceName(QStringLiteral("A"), QStringLiteral("B")));
        QCOMPARE(m->interfaceBusload(QStringLiteral("A")), -1);
        QCOMPARE(m->pendingDataPackages(QStringLiteral("A")), 0);
        QCOMPARE(m->interfaceInfo(QStringLiteral("A")).busType, RIBT_CAN);
        QVERIFY(!m->addInterface(CRemoteInterface()));
    }

    // --- control lists (the table both modules share) ---

    void controlLists() { ControlListCases::checkLists(m, m_fix->driver.get()); }
    void filter2Matrix_data() { ControlListCases::filter2Matrix_data(); }
    void filter2Matrix() { ControlListCases::filter2Matrix(m); }
};

QTEST_GUILESS_MAIN(TestCanRemote)
#include "tst_canremote.moc"
