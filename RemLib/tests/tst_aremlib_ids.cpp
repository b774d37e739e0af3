// The library object's system-wide ids: allocation, adding and removing, the same device
// found on the other network, moves, new RemIds, relayed device signals and RemId conflicts.
#include "RemLibFixture.h"

#include "CCanLib.h"
#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "OcaLib/COcaRemote.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quorvel::RemLib;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CRemId;
using HavrelFixture::prop;

namespace {

const QString Virtual = QStringLiteral("IFC_Virtual");

// Module a carries CAN RemIds (0.01-7.63), module b network RemIds (0.01-99.63); their
// local ids start apart so that a mix-up shows.
struct Rig
{
    Rig()
        : a(new DeviceFake(QStringLiteral("FakeA"), 1))
        , b(new DeviceFake(QStringLiteral("FakeB"), 50, CRemId(0, 1), CRemId(99, 63)))
        , lib({ a, b })
    {
    }
    // Adds a device offline through the library at one module (any module when empty).
    DeviceUniqueId add(const CRemId &remId, const QString &module = QString(),
                       DeviceType type = DeviceType::Holma, DeviceUniqueId wanted = 0)
    {
        CDeviceInfo info(QStringLiteral("amp"), type);
        info.interfaceName = Virtual;
        DeviceUniqueId id = wanted;
        const int answer = lib.addDevice(remId, info, id, module);
        return answer == 0 ? id : 0;
    }
    DeviceFake *a;
    DeviceFake *b;
    TestRemLib lib;
};

// Takes overallRemIdConflicts as the application's device manager does: it owns the vector.
struct ConflictReceiver : QObject
{
    QList<QVector<quint32>> received;
    void take(QVector<quint32> *remIds)
    {
        received << *remIds;
        delete remIds;
    }
};

} // namespace

class TestARemLibIds : public QObject
{
    Q_OBJECT
private slots:
    void idsAreTheLowestFree();
    void presetIds();
    void addDeviceChoosesTheModule();
    void exhaustion();
    void removeDeviceForgetsTheRemId();
    void foundOnTheOtherNetworkKeepsItsId();
    void foundOnTheOtherNetworkWithConflicts_data();
    void foundOnTheOtherNetworkWithConflicts();
    void overallConflicts();
    void overallConflictsFollowTheLayers();
    void replaceRemId();
    void moveDeviceToRemoteModule();
    void relayedSignalsCarrySystemIds();
    void remIdRangeIsTheCommonRange();
};

void TestARemLibIds::idsAreTheLowestFree()
{
    Rig rig;
    QCOMPARE(rig.add(CRemId(1, 1)), DeviceUniqueId(1));
    QCOMPARE(rig.add(CRemId(1, 2)), DeviceUniqueId(2));
    QCOMPARE(rig.add(CRemId(1, 3)), DeviceUniqueId(3));
    QCOMPARE(rig.add(CRemId(1, 4)), DeviceUniqueId(4));
    QVERIFY(rig.lib.removeDevice(3));
    QCOMPARE(rig.add(CRemId(1, 5)), DeviceUniqueId(3));
    QCOMPARE(rig.lib.translateDeviceId(3), DeviceUniqueId(5));
    QCOMPARE(rig.lib.translateModuleDeviceId(5, rig.a), DeviceUniqueId(3));
    QCOMPARE(rig.lib.translateModuleDeviceId(5, rig.b), DeviceUniqueId(0));
    QVERIFY(rig.lib.containsDevice(CRemId(1, 5)));
    QVERIFY(!rig.lib.containsDevice(CRemId(1, 3)));
}

void TestARemLibIds::presetIds()
{
    Rig rig;
    QCOMPARE(rig.add(CRemId(1, 1), QString(), DeviceType::Holma, 7), DeviceUniqueId(7));
    // 7 is held: the lowest free id instead.
    QCOMPARE(rig.add(CRemId(1, 2), QString(), DeviceType::Holma, 7), DeviceUniqueId(1));
    // A RemId that the library holds answers 1 without asking any module.
    rig.a->calls.clear();
    DeviceUniqueId id = 0;
    QCOMPARE(rig.lib.addDevice(CRemId(1, 2), CDeviceInfo(), id), 1);
    QVERIFY(rig.a->calls.isEmpty() && rig.b->calls.isEmpty());
    // The preset is used once: a device that a module finds later gets the lowest free id.
    QCOMPARE(rig.b->found(CRemId(9, 9), DeviceType::Holma), quint16(50));
    QCOMPARE(rig.lib.translateModuleDeviceId(50, rig.b), DeviceUniqueId(2));
}

void TestARemLibIds::addDeviceChoosesTheModule()
{
    struct Preferring : TestRemLib
    {
        using TestRemLib::TestRemLib;
        QString preferredModuleType(const CDeviceGuid &guid) const override
        {
            return guid.value() == quint32(DeviceType::Kelo) ? QStringLiteral("FakeB") : QString();
        }
    };
    auto *a = new DeviceFake(QStringLiteral("FakeA"));
    auto *b = new DeviceFake(QStringLiteral("FakeB"), 50);
    Preferring lib({ a, b });
    CDeviceInfo info(QStringLiteral("amp"), DeviceType::Holma);
    struct Row
    {
        const char *what;
        QString moduleType;
        DeviceType type;
        int answerA;
        int expected;
        int asked; // 1 a only, 2 b only, 3 both
        DeviceFake *owner;
    };
    const QList<Row> rows {
        { "named module", "FakeB", DeviceType::Holma, 0, 0, 2, b },
        { "preferred module", "", DeviceType::Kelo, 0, 0, 2, b },
        { "first module", "", DeviceType::Holma, 0, 0, 1, a },
        { "RemId taken at a ends the search", "", DeviceType::Holma, 1, 1, 1, nullptr },
        { "refused at a, b takes it", "", DeviceType::Holma, 2, 0, 3, b },
        { "unknown module type searches", "Nothing", DeviceType::Holma, 3, 0, 3, b },
    };
    quint8 device = 1;
    for (const Row &row : rows) {
        a->calls.clear();
        b->calls.clear();
        a->answers.insert(QStringLiteral("addDevice"), row.answerA);
        info.deviceType = row.type;
        DeviceUniqueId id = 0;
        const CRemId remId(2, device++);
        QVERIFY2(lib.addDevice(remId, info, id, row.moduleType) == row.expected, row.what);
        QVERIFY2(a->calls.filter("addDevice").size() == ((row.asked & 1) ? 1 : 0), row.what);
        QVERIFY2(b->calls.filter("addDevice").size() == ((row.asked & 2) ? 1 : 0), row.what);
        if (row.owner != nullptr) {
            QVERIFY2(id != 0, row.what);
            QVERIFY2(lib.m_moduleDeviceManager->remoteModule(id) == row.owner, row.what);
        } else {
            QVERIFY2(id == 0, row.what);
        }
    }
}

void TestARemLibIds::exhaustion()
{
    Rig rig;
    auto &map = *rig.lib.m_moduleDeviceManager;
    for (quint32 id = 1; id <= 65534; ++id)
        map.insert(TestRemLib::CModuleDeviceKey(quint16(id), nullptr), quint16(id));
    QTest::ignoreMessage(QtCriticalMsg, "No more unique device ids available!");
    QCOMPARE(map.newUniqueId(0), quint16(0));
    QSignalSpy added(&rig.lib, &ARemoteModule::deviceAdded);
    QTest::ignoreMessage(QtCriticalMsg, "No more unique device ids available!");
    rig.b->found(CRemId(3, 3), DeviceType::Holma);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added[0][0].value<quint16>(), quint16(0));
}

void TestARemLibIds::removeDeviceForgetsTheRemId()
{
    Rig rig;
    QSignalSpy removed(&rig.lib, &ARemoteModule::deviceRemoved);
    const DeviceUniqueId id = rig.add(CRemId(1, 1));
    QVERIFY(!rig.lib.removeDevice(99));
    QVERIFY(rig.lib.removeDevice(id));
    QCOMPARE(rig.a->calls.filter("removeDevice"), QStringList { "removeDevice(1)" });
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][0].value<quint16>(), id);
    QVERIFY(rig.lib.deviceIdList().isEmpty());
    QCOMPARE(rig.add(CRemId(1, 1)), id);

    // A module that drops a device by itself: the RemId stays held in the library.
    rig.a->removeDevice(2);
    QCOMPARE(removed.size(), 2);
    QCOMPARE(rig.lib.deviceIdList(), QList<DeviceUniqueId> { id });
    DeviceUniqueId again = 0;
    QCOMPARE(rig.lib.addDevice(CRemId(1, 1), CDeviceInfo(), again), 1);
}

void TestARemLibIds::foundOnTheOtherNetworkKeepsItsId()
{
    Rig rig;
    const DeviceUniqueId id = rig.add(CRemId(1, 7), QStringLiteral("FakeA"));
    rig.a->hold(1, QStringLiteral("Gain"), 2, 1);
    rig.a->calls.clear();
    QSignalSpy added(&rig.lib, &ARemoteModule::deviceAdded);
    QSignalSpy removed(&rig.lib, &ARemoteModule::deviceRemoved);
    struct Changing
    {
        quint16 id;
        CDeviceInfo info;
        DeviceSource newSource;
    };
    QList<Changing> changing;
    connect(&rig.lib, &ARemoteModule::deviceSourceChanging,
            [&](quint16 id, CDeviceInfo info, DeviceSource source, bool &) {
                changing.append({ id, info, source });
            });
    QSignalSpy changed(&rig.lib, &ARemoteModule::deviceSourceChanged);
    QSignalSpy interface(&rig.lib, &ARemoteModule::deviceInterfaceChanged);
    QSignalSpy conflict(&rig.lib, &ARemoteModule::deviceConflict);

    const quint16 local = rig.b->found(CRemId(1, 7), DeviceType::Holma, DS_Scan, "eth0", 0);
    QCoreApplication::processEvents();
    QCOMPARE(rig.lib.translateDeviceId(id), DeviceUniqueId(local));
    QCOMPARE(rig.lib.m_moduleDeviceManager->remoteModule(id), static_cast<ARemoteModule *>(rig.b));
    QVERIFY(rig.a->devices.isEmpty());
    QCOMPARE(added.size(), 0);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(conflict.size(), 0);
    QCOMPARE(changing.size(), 1);
    QCOMPARE(changing[0].id, id);
    QCOMPARE(changing[0].info.source, DS_Offline);
    QCOMPARE(changing[0].newSource, DS_Scan);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][1].value<CDeviceInfo>().source, DS_Scan);
    QCOMPARE(changed[0][2].value<DeviceSource>(), DS_Offline);
    QCOMPARE(interface.size(), 1);
    QCOMPARE(interface[0][1].toString(), QStringLiteral("eth0"));

    // The references left a and were made again at b under its local id.
    const QString k1 = prop(1, 1, "Gain").key().toString();
    QCOMPARE(rig.a->calls.filter(QRegularExpression("^(monitor|setDevicePropertyPolling)")),
             QStringList({ "setDevicePropertyPolling(0," + k1 + ")",
                           "monitorDeviceProperty(false," + k1 + ")",
                           "monitorDeviceProperty(false," + k1 + ")" }));
    const auto &refs = rig.b->devices[local].refs;
    QCOMPARE(refs.value("Gain").second.monitorCount, quint16(2));
    QCOMPARE(refs.value("Gain").second.pollingCount, quint16(1));
    QCOMPARE(refs.value("Gain").first.deviceId(), local);
}

void TestARemLibIds::foundOnTheOtherNetworkWithConflicts_data()
{
    QTest::addColumn<int>("offlineType");
    QTest::addColumn<int>("foundSource");
    QTest::addColumn<int>("guidVersion");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("conflict"); // -1 none
    QTest::newRow("other type") << int(DeviceType::Kelo) << int(DS_Scan) << 0 << false
                                << int(DC_TypeConflict);
    QTest::newRow("other type, connected") << int(DeviceType::Kelo) << int(DS_Connected) << 0
                                           << false << int(DC_TypeConflict);
    QTest::newRow("same type, connected") << int(DeviceType::Holma) << int(DS_Connected) << 0
                                          << false << -1;
    QTest::newRow("other GUID version") << int(DeviceType::Holma) << int(DS_Scan) << 3 << true
                                        << int(DC_GuidVersionConflict);
}

void TestARemLibIds::foundOnTheOtherNetworkWithConflicts()
{
    QFETCH(int, offlineType);
    QFETCH(int, foundSource);
    QFETCH(int, guidVersion);
    QFETCH(bool, moves);
    QFETCH(int, conflict);
    Rig rig;
    const DeviceUniqueId id = rig.add(CRemId(1, 7), QStringLiteral("FakeA"), DeviceType(offlineType));
    QSignalSpy added(&rig.lib, &ARemoteModule::deviceAdded);
    QSignalSpy conflicts(&rig.lib, &ARemoteModule::deviceConflict);
    const quint16 local = rig.b->found(CRemId(1, 7), DeviceType::Holma, DeviceSource(foundSource),
                                       "eth0", quint8(guidVersion));
    QCOMPARE(added.size(), 0);
    QCOMPARE(conflicts.size(), conflict < 0 ? 0 : 1);
    if (conflict >= 0)
        QCOMPARE(conflicts[0][1].value<DeviceConflicts>(), DeviceConflicts(conflict));
    if (moves) {
        QCOMPARE(rig.lib.translateDeviceId(id), DeviceUniqueId(local));
        return;
    }
    // The new device leaves b once control is back in the event loop; a keeps its own.
    QVERIFY(rig.b->devices.contains(local));
    QSignalSpy removed(&rig.lib, &ARemoteModule::deviceRemoved);
    QCoreApplication::processEvents();
    QVERIFY(!rig.b->devices.contains(local));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][0].value<quint16>(), quint16(0));
    QCOMPARE(rig.lib.translateDeviceId(id), DeviceUniqueId(1));
    QVERIFY(rig.a->devices.contains(1));
}

void TestARemLibIds::overallConflicts()
{
    Rig rig;
    ConflictReceiver receiver;
    // Without a receiver nothing is made (a made vector would leak).
    rig.a->found(CRemId(2, 2), DeviceType::Holma);
    rig.a->found(CRemId(2, 2), DeviceType::Holma);
    QCOMPARE(rig.lib.checkForOverallRemIdConflicts(), 2);

    connect(&rig.lib, &ARemLib::overallRemIdConflicts, &receiver, &ConflictReceiver::take,
            Qt::QueuedConnection);
    QCOMPARE(rig.lib.checkForOverallRemIdConflicts(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(receiver.received, QList<QVector<quint32>> { { quint32(CRemId(2, 2).id()) << 16 | 2 } });

    // One in each module, found: one entry; reported as the second device arrives.
    Rig two;
    connect(&two.lib, &ARemLib::overallRemIdConflicts, &receiver, &ConflictReceiver::take,
            Qt::QueuedConnection);
    receiver.received.clear();
    two.a->found(CRemId(3, 3), DeviceType::Holma, DS_Connected);
    two.b->found(CRemId(3, 3), DeviceType::Holma, DS_Scan);
    QCoreApplication::processEvents(); // b drops its device again, after the report
    QCOMPARE(receiver.received, QList<QVector<quint32>> { { quint32(CRemId(3, 3).id()) << 16 | 2 } });

    // A timed-out device and an offline-only device do not count.
    Rig three;
    const quint16 first = three.a->found(CRemId(4, 4), DeviceType::Holma);
    three.a->found(CRemId(4, 4), DeviceType::Holma);
    three.a->devices[first].state = DST_Timeout;
    QList<QPair<quint16, int>> list;
    QCOMPARE(three.lib.detectOverallRemIdConflicts(list), 0);
    three.a->devices[first].state = {};
    three.a->devices[first].info.source = DS_Offline;
    QCOMPARE(three.lib.detectOverallRemIdConflicts(list), 0);
    QVERIFY(list.isEmpty());
    three.a->devices[first].info.source = DS_Connected;
    QCOMPARE(three.lib.detectOverallRemIdConflicts(list), 2);
    QCOMPARE(list, (QList<QPair<quint16, int>> { { CRemId(4, 4).id(), 2 } }));

    // With one module there is nothing to compare.
    auto *only = new DeviceFake(QStringLiteral("FakeA"));
    TestRemLib single({ only });
    only->found(CRemId(5, 5), DeviceType::Holma);
    only->found(CRemId(5, 5), DeviceType::Holma);
    list.clear();
    QCOMPARE(single.detectOverallRemIdConflicts(list), 0);
}

void TestARemLibIds::overallConflictsFollowTheLayers()
{
    using namespace quorvel::RemLib::CanLib::CanDevice;
    using namespace quorvel::RemLib::OcaLib;
    HavrelFixture::Driver fixture;
    QVERIFY(fixture.ok);
    auto *can = new CanLib::CCanRemote(fixture.driver.get(), HavrelFixture::emptyPluginFolder());
    auto *oca = new COcaRemote(fixture.driver.get());
    TestRemLib lib({ can, oca });
    QVERIFY(lib.remIdTallyComplete());
    ConflictReceiver receiver;
    connect(&lib, &ARemLib::overallRemIdConflicts, &receiver, &ConflictReceiver::take,
            Qt::QueuedConnection);
    CDeviceInfo info(QStringLiteral("amp"), DeviceType::Holma);
    info.source = DS_Offline;
    DeviceUniqueId onCan = 0, onOca = 0, second = 0;
    QCOMPARE(lib.addDevice(CRemId(1, 5), info, onCan, QStringLiteral("CCanRemote")), 0);
    QCOMPARE(lib.addDevice(CRemId(1, 6), info, onOca, QStringLiteral("COcaRemote")), 0);
    QCOMPARE(lib.addDevice(CRemId(1, 7), info, second, QStringLiteral("CCanRemote")), 0);
    const auto canList = [&](const std::function<void(CCanDeviceList &)> &change) {
        CanLib::CCanLib::CLocker lock(can->canLib());
        change(can->canLib()->deviceList());
    };
    COcaDeviceList &ocaList = COcaLib::instance()->deviceList();
    const DeviceUniqueId canLocal = lib.translateDeviceId(onCan), ocaLocal = lib.translateDeviceId(onOca),
                         secondLocal = lib.translateDeviceId(second);

    // What the check finds when it walks every device of both modules.
    const auto walked = [&](QList<QPair<quint16, int>> &list) {
        QHash<quint16, int> counts;
        QList<quint16> order;
        for (ARemoteModule *module : { static_cast<ARemoteModule *>(can), static_cast<ARemoteModule *>(oca) }) {
            for (const quint16 remId : module->ARemoteModule::foundRemIds()) {
                if (counts[remId]++ == 0)
                    order << remId;
            }
        }
        int sum = 0;
        for (const quint16 remId : qAsConst(order)) {
            if (counts[remId] >= 2) {
                list << qMakePair(remId, counts[remId]);
                sum += counts[remId];
            }
        }
        return sum;
    };
    const quint16 r15 = CRemId(1, 5).id();
    struct Step
    {
        const char *what;
        std::function<void()> change;
        int sum;
    };
    const Step steps[] = {
        { "CAN device scanned", [&] { canList([&](CCanDeviceList &l) { l.setSource(canLocal, SourceScanned); }); }, 0 },
        { "OCA device found", [&] { ocaList.setSource(ocaLocal, OcaDeviceSourceFound); }, 0 },
        { "OCA device under the CAN device's RemId",
          [&] { QVERIFY(ocaList.replaceRemId(ocaLocal, CRemId(1, 5))); }, 2 },
        { "a second CAN device there too, on another channel", [&] {
             canList([&](CCanDeviceList &l) {
                 l.setSource(secondLocal, SourceConnected);
                 QVERIFY(l.setAddress(secondLocal, CCanDeviceAddress(1, 5, 1).key()));
             });
         }, 3 },
        { "the first CAN device timed out", [&] { canList([&](CCanDeviceList &l) { l.setTimeout(canLocal, true); }); }, 2 },
        { "the second one removed", [&] { QVERIFY(can->removeDevice(secondLocal)); }, 0 },
        { "the first one back", [&] { canList([&](CCanDeviceList &l) { l.setTimeout(canLocal, false); }); }, 2 },
        { "OCA device offline", [&] { ocaList.setSource(ocaLocal, OcaDeviceSourceOffline); }, 0 },
        { "and connected", [&] { ocaList.setSource(ocaLocal, OcaDeviceSourceConnected); }, 2 },
    };
    for (const Step &step : steps) {
        step.change();
        QList<QPair<quint16, int>> list, expected;
        const int sum = lib.detectOverallRemIdConflicts(list);
        QVERIFY2(sum == walked(expected) && list == expected, step.what);
        QVERIFY2(sum == step.sum, step.what);
    }
    QVERIFY(lib.remIdTallyComplete());

    // The report carries the RemId and its count.
    QCOMPARE(lib.checkForOverallRemIdConflicts(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(receiver.received, QList<QVector<quint32>> { { quint32(r15) << 16 | 2 } });
}

void TestARemLibIds::replaceRemId()
{
    Rig rig;
    const DeviceUniqueId id = rig.add(CRemId(1, 1), QStringLiteral("FakeA"));
    rig.add(CRemId(1, 2), QStringLiteral("FakeA"));
    struct Row
    {
        const char *what;
        DeviceUniqueId device;
        CRemId remId;
        int expected;
    };
    const QList<Row> rows {
        { "unmapped", 99, CRemId(2, 2), 1 },
        { "broadcast", id, CRemId(0, 0), 3 },
        { "invalid", id, CRemId(255, 63), 3 },
        { "own RemId", id, CRemId(1, 1), 2 },
        { "held by another device", id, CRemId(1, 2), 2 },
    };
    for (const Row &row : rows)
        QVERIFY2(rig.lib.replaceRemId(row.device, row.remId) == row.expected, row.what);
    QVERIFY(rig.a->calls.filter("replaceRemId").isEmpty());

    // The module refuses: the library's RemIds stay.
    rig.a->answers.insert(QStringLiteral("replaceRemId"), 2);
    QCOMPARE(rig.lib.replaceRemId(id, CRemId(3, 3)), 2);
    QVERIFY(rig.lib.containsDevice(CRemId(1, 1)));
    QCOMPARE(rig.lib.m_deviceIdManager->m_remIdMap.value(CRemId(3, 3).id(), 0), 0u);
    rig.a->answers.remove(QStringLiteral("replaceRemId"));
    QCOMPARE(rig.lib.replaceRemId(id, CRemId(3, 3)), 0);
    QCOMPARE(rig.lib.m_deviceIdManager->m_remIdMap.value(CRemId(3, 3).id(), 0), quint32(id));
    QVERIFY(!rig.lib.m_deviceIdManager->m_remIdMap.contains(CRemId(1, 1).id()));

    // Subnet 20 is beyond a's network. When b refuses the device it stays at a, which
    // answers; otherwise it moves to b first.
    rig.b->answers.insert(QStringLiteral("addDevice"), 3);
    rig.a->answers.insert(QStringLiteral("replaceRemId"), 3);
    QCOMPARE(rig.lib.replaceRemId(id, CRemId(20, 5)), 3);
    QCOMPARE(rig.lib.m_moduleDeviceManager->remoteModule(id), static_cast<ARemoteModule *>(rig.a));
    QVERIFY(rig.lib.containsDevice(CRemId(3, 3)));
    rig.b->answers.remove(QStringLiteral("addDevice"));
    rig.a->answers.remove(QStringLiteral("replaceRemId"));
    QCOMPARE(rig.lib.replaceRemId(id, CRemId(20, 5)), 0);
    QCOMPARE(rig.lib.m_moduleDeviceManager->remoteModule(id), static_cast<ARemoteModule *>(rig.b));
    QCOMPARE(rig.b->calls.filter("replaceRemId"), QStringList { "replaceRemId(50,20.05)" });
    QCOMPARE(rig.b->devices[50].info.remId, CRemId(20, 5));
    QVERIFY(rig.lib.containsDevice(CRemId(20, 5)));
}

void TestARemLibIds::moveDeviceToRemoteModule()
{
    Rig rig;
    const DeviceUniqueId id = rig.add(CRemId(1, 1), QStringLiteral("FakeA"));
    rig.a->devices[1].info.interfaceName = QStringLiteral("can0");
    rig.a->devices[1].info.guidVersion = 4;
    rig.a->devices[1].speakers = { { 1, 11 }, { 2, 12 } };
    rig.a->hold(1, QStringLiteral("Gain"), 1, 2);
    QCOMPARE(rig.lib.moveDeviceToRemoteModule(id, rig.a), 3);
    QCOMPARE(rig.lib.moveDeviceToRemoteModule(99, rig.b), 1);
    QCOMPARE(rig.lib.moveDeviceToRemoteModule(id, nullptr), 1);

    // A refusing target: everything stays at the owner.
    rig.b->answers.insert(QStringLiteral("addDevice"), 3);
    rig.a->calls.clear();
    QCOMPARE(rig.lib.moveDeviceToRemoteModule(id, rig.b), 1);
    QCOMPARE(rig.lib.m_moduleDeviceManager->remoteModule(id), static_cast<ARemoteModule *>(rig.a));
    QCOMPARE(rig.a->devices[1].speakers.size(), 2);
    QCOMPARE(rig.a->devices[1].refs.value("Gain").second.pollingCount, quint16(2));
    QVERIFY(rig.a->calls.filter(QRegularExpression("^(removeDevice|monitor|setDeviceProp)")).isEmpty());

    rig.b->answers.remove(QStringLiteral("addDevice"));
    QSignalSpy added(&rig.lib, &ARemoteModule::deviceAdded);
    QSignalSpy removed(&rig.lib, &ARemoteModule::deviceRemoved);
    QSignalSpy interface(&rig.lib, &ARemoteModule::deviceInterfaceChanged);
    QCOMPARE(rig.lib.moveDeviceToRemoteModule(id, rig.b), 0);
    QCOMPARE(rig.lib.translateDeviceId(id), DeviceUniqueId(50));
    QVERIFY(rig.a->devices.isEmpty());
    const DeviceFake::Device &moved = rig.b->devices[50];
    QCOMPARE(moved.info.source, DS_Offline);
    QCOMPARE(moved.info.interfaceName, Virtual);
    QCOMPARE(moved.info.guidVersion, quint8(0));
    QCOMPARE(moved.speakers, (QList<QPair<int, SpeakerId>> { { 1, 11 }, { 2, 12 } }));
    QCOMPARE(moved.refs.value("Gain").second.monitorCount, quint16(1));
    QCOMPARE(moved.refs.value("Gain").second.pollingCount, quint16(2));
    QCOMPARE(added.size(), 0);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(interface.size(), 1);
    QCOMPARE(interface[0][1].toString(), Virtual);
}

void TestARemLibIds::relayedSignalsCarrySystemIds()
{
    Rig rig;
    rig.add(CRemId(1, 1), QStringLiteral("FakeA"));
    const DeviceUniqueId id = rig.add(CRemId(1, 2), QStringLiteral("FakeB")); // local 50
    QSignalSpy timeout(&rig.lib, &ARemoteModule::deviceTimeout);
    QSignalSpy property(&rig.lib, &ARemoteModule::devicePropertyChanged);
    QSignalSpy speaker(&rig.lib, &ARemoteModule::deviceSpeakerChanged);
    QSignalSpy preset(&rig.lib, &ARemoteModule::devicePresetIdRead);
    emit rig.b->deviceTimeout(50, true);
    emit rig.b->devicePropertyChanged(prop(50, 1, QStringLiteral("Gain")));
    emit rig.b->deviceSpeakerChanged(50, 2, 11, 10);
    emit rig.b->devicePresetIdRead(50, QStringLiteral("3"), true);
    // Ids that the sender does not hold are not relayed.
    emit rig.a->deviceTimeout(50, true);
    emit rig.b->devicePropertyChanged(prop(1, 1, QStringLiteral("Gain")));
    QCOMPARE(timeout.size(), 1);
    QCOMPARE(timeout[0][0].value<quint16>(), id);
    QCOMPARE(timeout[0][2].toInt(), -1);
    QCOMPARE(property.size(), 1);
    QCOMPARE(property[0][0].value<DeviceFake::CDeviceProperty>().deviceId(), id);
    QCOMPARE(speaker.size(), 1);
    QCOMPARE(speaker[0][0].value<quint16>(), id);
    QCOMPARE(speaker[0][2].value<quint16>(), quint16(11));
    QCOMPARE(preset.size(), 1);
    QCOMPARE(preset[0][0].value<quint16>(), id);
    QCOMPARE(preset[0][1].toString(), QStringLiteral("3"));

    // accept is the caller's own flag.
    connect(&rig.lib, &ARemoteModule::deviceSourceChanging,
            [](quint16, CDeviceInfo, DeviceSource, bool &accept) { accept = false; });
    bool accept = true;
    emit rig.b->deviceSourceChanging(50, CDeviceInfo(), DS_Scan, accept);
    QVERIFY(!accept);
}

void TestARemLibIds::remIdRangeIsTheCommonRange()
{
    Rig rig;
    CRemId lowest(0, 0);
    CRemId highest(99, 63);
    rig.lib.remIdRange(lowest, highest);
    QCOMPARE(lowest.toString(), QStringLiteral("0.01"));
    QCOMPARE(highest.toString(), QStringLiteral("7.63"));
    rig.a->found(CRemId(1, 1), DeviceType::Holma);
    rig.b->found(CRemId(1, 1), DeviceType::Holma);
    QCOMPARE(rig.lib.remIds(), QList<quint16> { CRemId(1, 1).id() });
}

QTEST_GUILESS_MAIN(TestARemLibIds)
#include "tst_aremlib_ids.moc"
