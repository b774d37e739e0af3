// The device list without a driver database (every device an unknown model; the models are
// judged by the reported GUIDs), its conflict registry and the present list.

#include "CDeviceRemIdConflicts.h"
#include "CDevicesPresentList.h"
#include "COcaDeviceList.h"
#include "COcaDeviceProperty.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {
COcaDeviceIdent identOf(quint32 guid, CRemId remId, const QString &ip,
                        const QString &serial = QStringLiteral("1"))
{
    COcaDeviceIdent ident;
    ident.m_guid = guid;
    ident.m_remId = remId;
    ident.m_ipAddress = ip;
    ident.m_port = 50000;
    ident.m_serialNumber = serial;
    return ident;
}
COcaDeviceAddress addressOf(CRemId remId, OcaIfcHandle handle = IFC_First)
{
    return COcaDeviceAddress(remId, handle);
}

// Records the list's signals as texts, in order, and hands out ids.
struct Recorder
{
    explicit Recorder(COcaDeviceList &list)
    {
        QObject::connect(&list, &COcaDeviceList::requestNewDeviceId, [this](DeviceUniqueId &id) {
            id = nextId;
        });
        QObject::connect(&list, &COcaDeviceList::deviceAdded,
                         [this](DeviceUniqueId id) { log << QStringLiteral("added %1").arg(id); });
        QObject::connect(&list, &COcaDeviceList::deviceAddressConflict,
                         [this](DeviceUniqueId id, int count) {
                             log << QStringLiteral("addressConflict %1 %2").arg(id).arg(count);
                         });
        QObject::connect(&list, &COcaDeviceList::deviceTypeConflict,
                         [this](DeviceUniqueId id, uint guid) {
                             log << QStringLiteral("typeConflict %1 %2").arg(id).arg(guid, 0, 16);
                         });
        QObject::connect(&list, &COcaDeviceList::deviceVersionConflict,
                         [this](DeviceUniqueId id, uint guid) {
                             log << QStringLiteral("versionConflict %1 %2").arg(id).arg(guid, 0, 16);
                         });
        QObject::connect(&list, &COcaDeviceList::deviceConflictClear,
                         [this](DeviceUniqueId id, uint guid) {
                             log << QStringLiteral("conflictClear %1 %2").arg(id).arg(guid, 0, 16);
                         });
        QObject::connect(&list, qOverload<DeviceUniqueId>(&COcaDeviceList::requestDeviceConnect),
                         [this](DeviceUniqueId id) { log << QStringLiteral("connect %1").arg(id); });
        QObject::connect(&list, qOverload<QString>(&COcaDeviceList::requestDeviceConnect),
                         [this](const QString &ip) { log << QStringLiteral("connect %1").arg(ip); });
        QObject::connect(&list, &COcaDeviceList::deviceSourceChanging,
                         [this](DeviceUniqueId id, uint, OcaDeviceSource from, OcaDeviceSource to,
                                bool &accept) {
                             accept = !veto;
                             log << QStringLiteral("sourceChanging %1 %2 %3").arg(id).arg(from).arg(to);
                         });
        QObject::connect(&list, &COcaDeviceList::deviceSourceChanged,
                         [this](DeviceUniqueId id, OcaDeviceSource from, OcaDeviceSource to) {
                             log << QStringLiteral("sourceChanged %1 %2 %3").arg(id).arg(from).arg(to);
                         });
        QObject::connect(&list, &COcaDeviceList::interfaceChanged,
                         [this](DeviceUniqueId id, OcaIfcHandle handle) {
                             log << QStringLiteral("interfaceChanged %1 %2").arg(id).arg(handle);
                         });
    }
    DeviceUniqueId nextId = 1;
    bool veto = false;
    QStringList log;
};

const CRemId RemA(1, 5);
const CRemId RemB(1, 6);
} // namespace

class TestOcaDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void addNewDevice();
    void addLiveAddressAndRefresh();
    void addTimedOutRefind();
    void addKnownRemIdOfAnotherModel();
    void unknownIds();
    void replaceRemIdAndInterfaces();
    void dispatchCoalesces();
    void dispatchTableAgainstModel();
    void conflictCountsAndSwap();
    void presentList();
};

void TestOcaDeviceList::addNewDevice()
{
    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;

    rec.nextId = 0; // refused
    QCOMPARE(list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id,
                      OcaDeviceSourceFound),
             2);
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.contains(addressOf(RemA)));

    rec.nextId = 4;
    QCOMPARE(list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id,
                      OcaDeviceSourceFound),
             0);
    QCOMPARE(id, DeviceUniqueId(4));
    QCOMPARE(rec.log, QStringList({ "added 4", "sourceChanging 4 0 2", "sourceChanged 4 0 2" }));
    QVERIFY(list.contains(4));
    QVERIFY(list.contains(addressOf(RemA)));
    QCOMPARE(list.source(4), OcaDeviceSourceFound);
    QCOMPARE(list.guid(4).value(), 0xA7000009u);
    QCOMPARE(list.getNewDeviceId(), DeviceUniqueId(1));

    // A vetoed source leaves the new device with source 0.
    rec.log.clear();
    rec.veto = true;
    rec.nextId = 5;
    id = 0;
    QCOMPARE(list.add(addressOf(RemB), identOf(0xA7000009, RemB, "10.0.0.2"), id,
                      OcaDeviceSourceFound),
             0);
    QCOMPARE(rec.log, QStringList({ "added 5", "sourceChanging 5 0 2" }));
    QCOMPARE(list.source(5), OcaDeviceSourceNone);

    QSignalSpy removing(&list, &COcaDeviceList::deviceRemoving);
    QSignalSpy removed(&list, &COcaDeviceList::deviceRemoved);
    QVERIFY(list.remove(5));
    QVERIFY(!list.remove(5));
    QCOMPARE(removing.size(), 1);
    QCOMPARE(removed.size(), 1);
    QVERIFY(!list.contains(addressOf(RemB)));
    QCOMPARE(list.count(), 1);
}

void TestOcaDeviceList::addLiveAddressAndRefresh()
{
    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;
    QCOMPARE(list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id,
                      OcaDeviceSourceFound),
             0);
    rec.log.clear();

    // The same device again (IP address, GUID, serial number): refreshed, nothing else.
    COcaDeviceIdent again = identOf(0xA7000009, RemA, "10.0.0.1");
    again.m_port = 50001;
    DeviceUniqueId untouched = 77;
    QCOMPARE(list.add(addressOf(RemA), again, untouched, OcaDeviceSourceFound), 0);
    QCOMPARE(rec.log, QStringList());
    QCOMPARE(list.addressConflictCount(0), 0);
    const COcaDeviceIdent *stored = nullptr;
    QVERIFY(list.ident(1, stored));
    QCOMPARE(stored->m_port, quint16(50001));

    // Another device on the live address: a conflict device.
    QCOMPARE(list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.9", "2"), untouched,
                      OcaDeviceSourceFound),
             1);
    QCOMPARE(untouched, DeviceUniqueId(77));
    QCOMPARE(rec.log, QStringList({ "connect 10.0.0.9", "addressConflict 1 2" }));
    QVERIFY(list.addressConflict(1));
    QVERIFY(list.conflicts().findOnIpAddress("10.0.0.9") != nullptr);
    QCOMPARE(list.count(), 1);
}

void TestOcaDeviceList::addTimedOutRefind()
{
    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;
    list.add(addressOf(RemA), identOf(0xA7000309, RemA, "10.0.0.1"), id, OcaDeviceSourceFound);
    list.setTimeoutByHandle(1, true);
    QCOMPARE(list.state(1), OcaDeviceStates(OcaDeviceTimedOut));
    rec.log.clear();
    id = 0;
    QCOMPARE(list.add(addressOf(RemA), identOf(0xA7000409, RemA, "10.0.0.3"), id,
                      OcaDeviceSourceFound),
             0);
    QCOMPARE(id, DeviceUniqueId(1));
    QCOMPARE(rec.log, QStringList({ "versionConflict 1 a7000409", "connect 1",
                                    "conflictClear 1 a7000409" }));
    QCOMPARE(list.state(1), OcaDeviceStates());
    QCOMPARE(list.guid(1).value(), 0xA7000409u);
    const COcaDeviceIdent *stored = nullptr;
    QVERIFY(list.ident(1, stored));
    QCOMPARE(stored->m_ipAddress, QStringLiteral("10.0.0.3"));
}

void TestOcaDeviceList::addKnownRemIdOfAnotherModel()
{
    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;
    list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id, OcaDeviceSourceFound);
    rec.log.clear();
    id = 0;
    // Same remote id on another interface, another model.
    QCOMPARE(list.add(addressOf(RemA, OcaIfcHandle(2)), identOf(0xA700000B, RemA, "10.0.0.2"), id,
                      OcaDeviceSourceFound),
             2);
    QCOMPARE(id, DeviceUniqueId(1));
    QCOMPARE(rec.log, QStringList({ "connect 10.0.0.2", "typeConflict 1 a700000b" }));
    QCOMPARE(list.addressConflictCount(1), 2);

    // Same remote id, same model, from an offline entry: the source change is asked for.
    COcaDeviceList second(nullptr, nullptr);
    Recorder rec2(second);
    second.add(addressOf(RemB), identOf(0xA7000009, RemB, "10.0.0.5"), id, OcaDeviceSourceOffline);
    rec2.log.clear();
    QCOMPARE(second.add(addressOf(RemB, OcaIfcHandle(3)), identOf(0xA7000009, RemB, "10.0.0.6"),
                        id, OcaDeviceSourceFound),
             0);
    QCOMPARE(rec2.log, QStringList({ "sourceChanging 1 1 2", "sourceChanged 1 1 2",
                                     "interfaceChanged 1 1", "connect 1",
                                     "conflictClear 1 a7000009" }));
    QCOMPARE(second.address(1).ifcHandle(), OcaIfcHandle(3));
}

void TestOcaDeviceList::unknownIds()
{
    COcaDeviceList list(nullptr, nullptr);
    QCOMPARE(list.state(9), OcaDeviceStates(8));
    QCOMPARE(list.deviceCommunication(9), -1);
    QCOMPARE(list.source(9), OcaDeviceSourceNone);
    QCOMPARE(list.address(9).addressKey(), 0u);
    QCOMPARE(list.deviceId(0), DeviceUniqueId(0));
    QVERIFY(!list.setPropertyValue(9, 1, 1));
    QVERIFY(!list.propertyValue(9, 1).isValid());
    QVERIFY(!list.reset(9));
    QVERIFY(!list.wink(DeviceUniqueId(9), OcaWinkMode1, 1));
    QVERIFY(!list.disconnectFromDevice(9));
    QVERIFY(list.allObjects(0).isEmpty());
    QCOMPARE(list.addressConflictCount(9), 0);

    Recorder rec(list);
    DeviceUniqueId id = 0;
    list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id, OcaDeviceSourceFound);
    QCOMPARE(list.deviceCommunication(1), 2);
    QVERIFY(!list.wink(RemA, OcaWinkMode1, 1)); // no session
    QVERIFY(list.wink(DeviceUniqueId(1), OcaWinkMode1, 1));
    QVERIFY(!list.disconnectFromDevice(1));
    // Lost for another IP address: nothing; for its own: timed out.
    list.onDeviceLost(identOf(0xA7000009, RemA, "10.0.0.7"), addressOf(RemA).addressKey());
    QCOMPARE(list.state(1), OcaDeviceStates());
    list.onDeviceLost(identOf(0xA7000009, RemB, "10.0.0.1"), addressOf(RemB).addressKey());
    list.onDeviceLost(identOf(0xA7000009, RemA, "10.0.0.1"), addressOf(RemA).addressKey());
    QCOMPARE(list.state(1), OcaDeviceStates(OcaDeviceTimedOut));
}

void TestOcaDeviceList::replaceRemIdAndInterfaces()
{
    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;
    list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id, OcaDeviceSourceFound);
    rec.nextId = 2;
    list.add(addressOf(RemB), identOf(0xA7000009, RemB, "10.0.0.2"), id, OcaDeviceSourceFound);

    QVERIFY(!list.replaceRemId(1, CRemId(100, 1)));
    QVERIFY(!list.replaceRemId(1, CRemId(2, 0)));
    QVERIFY(!list.replaceRemId(1, RemB)); // taken by device 2
    QVERIFY(!list.replaceRemId(9, CRemId(2, 3)));
    QVERIFY(list.replaceRemId(1, RemA));
    QVERIFY(list.replaceRemId(1, CRemId(2, 3)));
    QCOMPARE(list.address(1), addressOf(CRemId(2, 3)));
    QVERIFY(list.contains(addressOf(CRemId(2, 3))));
    QVERIFY(!list.contains(addressOf(RemA)));
    QVERIFY(list.replaceRemId(2, RemA)); // the old id is free again

    rec.log.clear();
    list.setInterfaceHandle(IFC_First, OcaIfcHandle(3));
    rec.log.sort();
    QCOMPARE(rec.log, QStringList({ "interfaceChanged 1 1", "interfaceChanged 2 1" }));
    QCOMPARE(list.address(1).ifcHandle(), OcaIfcHandle(3));
    QVERIFY(list.contains(addressOf(RemA, OcaIfcHandle(3))));
    rec.log.clear();
    list.setDeviceAddress(1, list.address(1));
    QCOMPARE(rec.log, QStringList());
}

// The pending keys of a burst (tens of thousands, coming and going in any mix of origins, the
// table growing and its runs of probed places closing up as keys go) against a plain model of
// the same rules: every pop gives what the model gives, and the sizes agree throughout.
void TestOcaDeviceList::dispatchTableAgainstModel()
{
    using Table = COcaDeviceList::CDispatchTable;
    Table table;
    std::map<quint64, Table::Origin> pending;
    std::deque<quint64> order[2];
    const auto modelPush = [&](quint64 key, Table::Origin origin) {
        const auto found = pending.find(key);
        if (found != pending.end()) {
            if (found->second == origin || origin == Table::Notification) {
                return;
            }
            found->second = Table::Answer;
        } else {
            pending.emplace(key, origin);
        }
        order[origin].push_back(key);
    };
    const auto modelPop = [&](Table::Origin origin) -> quint64 {
        while (!order[origin].empty()) {
            const quint64 key = order[origin].front();
            order[origin].pop_front();
            const auto found = pending.find(key);
            if (found != pending.end() && found->second == origin) {
                pending.erase(found);
                return key;
            }
        }
        return 0;
    };
    const auto pendingOf = [&](Table::Origin origin) {
        return int(std::count_if(pending.begin(), pending.end(),
                                 [origin](const auto &entry) { return entry.second == origin; }));
    };
    QRandomGenerator random(20261230);
    for (int step = 0; step < 200000; ++step) {
        // Pushes win at first (the table grows to thousands), pops later (it drains).
        const bool push = int(random.bounded(100)) < (step < 100000 ? 70 : 35);
        const auto origin = random.bounded(2) == 0 ? Table::Notification : Table::Answer;
        if (push) {
            const quint64 key = COcaDeviceList::CDeviceObjectKey(
                                    quint16(1 + random.bounded(500)), 10000 + random.bounded(60))
                                    .key();
            table.push(key, origin);
            modelPush(key, origin);
        } else {
            QCOMPARE(table.pop(origin), modelPop(origin));
        }
        if (step % 997 == 0) {
            QCOMPARE(table.size(), int(pending.size()));
            QCOMPARE(table.size(Table::Answer), pendingOf(Table::Answer));
            QCOMPARE(table.size(Table::Notification), pendingOf(Table::Notification));
        }
    }
    for (const auto origin : { Table::Answer, Table::Notification }) {
        for (quint64 key = modelPop(origin); key != 0; key = modelPop(origin)) {
            QCOMPARE(table.pop(origin), key);
        }
        QCOMPARE(table.pop(origin), quint64(0));
    }
    QCOMPARE(table.size(), 0);
    // Key 0 is never pending.
    table.push(0, Table::Answer);
    QCOMPARE(table.size(), 0);
}

void TestOcaDeviceList::dispatchCoalesces()
{
    COcaDeviceList::CDeviceObjectKey key(3, 0x10000105);
    QCOMPARE(key.key(), (quint64(0x10000105) << 32) | (quint64(3) << 16));
    QCOMPARE(key.deviceId(), DeviceUniqueId(3));
    QCOMPARE(key.ono(), 0x10000105u);

    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;
    list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id, OcaDeviceSourceFound);
    // An agent object needs no driver database.
    list.addProperty(1, 10001);
    AOcaDevice *device = list.device(1);
    QVERIFY(device->containsProperty(10001));
    QSignalSpy values(&list, &COcaDeviceList::deviceValueChanged);
    const auto run = [&list] { QMetaObject::invokeMethod(&list, "onDispatchRx"); };
    // Notifications reach the list on the OCA thread.
    const auto notify = [&list](DeviceUniqueId id, QList<uint> onos) {
        std::unique_ptr<QThread> thread(QThread::create([&] {
            for (uint ono : onos) {
                list.onDeviceValueChanged(id, ono, QVariant());
            }
        }));
        thread->start();
        thread->wait();
    };
    const auto onosOf = [&values](int from) {
        QList<uint> onos;
        for (int i = from; i < values.size(); ++i) {
            onos << values.at(i).at(1).toUInt();
        }
        return onos;
    };

    // Two changes before a run: one emission with the latest value.
    device->property(10001)->setValue(1);
    emit device->deviceValueChanged(1, 10001, 1);
    device->property(10001)->setValue(2);
    emit device->deviceValueChanged(1, 10001, 2);
    run();
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.at(0).at(2).value<QVariant>(), QVariant(2));
    run();
    QCOMPARE(values.size(), 1);

    // Notifications: two per run, in arrival order; a key of a device that is gone is dropped.
    notify(1, { 1, 2, 3, 4, 5 });
    notify(9, { 6 });
    run();
    QCOMPARE(values.size(), 3);
    run();
    QCOMPARE(values.size(), 5);
    run();
    QCOMPARE(values.size(), 6);
    QCOMPARE(onosOf(1), (QList<uint> { 1, 2, 3, 4, 5 }));
    run();
    QCOMPARE(values.size(), 6);

    // Changes on the list's own thread are completions: all of them in the next run, ahead of
    // the notifications; one taking over a pending notification is emitted once.
    notify(1, { 11, 12, 13 });
    for (uint ono : { 12u, 14u, 15u, 16u }) {
        list.onDeviceValueChanged(1, ono, QVariant());
    }
    notify(1, { 14 });
    run();
    QCOMPARE(onosOf(6), (QList<uint> { 12, 14, 15, 16, 11, 13 }));
    run();
    QCOMPARE(values.size(), 12);
}

void TestOcaDeviceList::conflictCountsAndSwap()
{
    COcaDeviceList list(nullptr, nullptr);
    Recorder rec(list);
    DeviceUniqueId id = 0;
    list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.1"), id, OcaDeviceSourceFound);
    rec.nextId = 2;
    list.add(addressOf(RemB), identOf(0xA7000009, RemB, "10.0.0.2"), id, OcaDeviceSourceFound);
    QCOMPARE(list.addressConflictCount(1), 0);
    QVERIFY(!list.addressConflict(1));

    // Remote id A: two conflict devices (same model, then another); B: one.
    list.add(addressOf(RemA), identOf(0xA7000009, RemA, "10.0.0.11", "11"), id,
             OcaDeviceSourceFound);
    list.add(addressOf(RemA), identOf(0xA700000B, RemA, "10.0.0.12", "12"), id,
             OcaDeviceSourceFound);
    list.add(addressOf(RemB), identOf(0xA7000009, RemB, "10.0.0.21", "21"), id,
             OcaDeviceSourceFound);
    QCOMPARE(list.addressConflictCount(1), 3);
    QCOMPARE(list.addressConflictCount(2), 2);
    QCOMPARE(list.addressConflictCount(0), 5);
    QList<QPair<unsigned short, int>> pairs;
    QCOMPARE(list.addressConflictedDevices(pairs), 5);
    std::sort(pairs.begin(), pairs.end());
    // Each pair names the listed device of that remote id.
    QCOMPARE(pairs, (QList<QPair<unsigned short, int>>({ { 1, 3 }, { 2, 2 } })));

    // The listed device of A is lost: the first conflict device (same model) takes its place.
    rec.log.clear();
    list.onDeviceLost(identOf(0xA7000009, RemA, "10.0.0.1"), addressOf(RemA).addressKey());
    QCOMPARE(rec.log, QStringList({ "connect 1" }));
    QCOMPARE(list.addressConflictCount(1), 2);
    QCOMPARE(list.guid(1).value(), 0xA7000009u);
    const COcaDeviceIdent *stored = nullptr;
    QVERIFY(list.ident(1, stored));
    QCOMPARE(stored->m_ipAddress, QStringLiteral("10.0.0.11"));
    // Lost again: now the other model comes in.
    rec.log.clear();
    list.onDeviceLost(identOf(0xA7000009, RemA, "10.0.0.11"), addressOf(RemA).addressKey());
    QCOMPARE(rec.log, QStringList({ "typeConflict 1 a700000b", "connect 1" }));
    QCOMPARE(list.addressConflictCount(1), 0);
    QCOMPARE(list.guid(1).value(), 0xA700000Bu);

    // A lost conflict device is dropped; the remote id goes with the last one.
    list.onDeviceLost(identOf(0xA7000009, RemB, "10.0.0.21"), addressOf(RemB).addressKey());
    QCOMPARE(list.addressConflictCount(2), 0);
    QCOMPARE(list.addressConflictCount(0), 0);
    QVERIFY(list.conflicts().first() == nullptr);

    // Clearing deletes every conflict device.
    list.add(addressOf(RemB), identOf(0xA7000009, RemB, "10.0.0.22", "22"), id,
             OcaDeviceSourceFound);
    QCOMPARE(list.addressConflictCount(0), 2);
    list.clearConflicts();
    QCOMPARE(list.addressConflictCount(0), 0);
}

void TestOcaDeviceList::presentList()
{
    CDevicesPresentList present;
    COcaDeviceIdent ident = identOf(0xA7000009, RemA, "10.0.0.1");
    ident.m_interfaceIndex = 4;
    present.addDevice(ident, addressOf(RemA));
    const COcaDeviceIdent *stored = present.ident(addressOf(RemA));
    QVERIFY(stored != nullptr);
    present.addDevice(identOf(0xA7000109, RemA, "10.0.0.9"), addressOf(RemA));
    QCOMPARE(present.ident(addressOf(RemA)), stored); // overwritten in place
    QCOMPARE(stored->m_ipAddress, QStringLiteral("10.0.0.9"));
    QCOMPARE(stored->m_guid, 0xA7000109u);
    present.removeDevice(addressOf(RemB));
    QCOMPARE(present.count(), 1);
    present.addDevice(identOf(0xA7000009, RemB, "10.0.0.2"), addressOf(RemB));

    QSet<unsigned int> keys;
    for (auto it = present.constBeginKey(); it != present.constEndKey(); ++it) {
        keys.insert(it.addressKey());
    }
    QCOMPARE(keys, QSet<unsigned int>({ addressOf(RemA).addressKey(), addressOf(RemB).addressKey() }));
    auto last = present.endKey();
    --last;
    auto second = present.beginKey();
    ++second;
    QVERIFY(last == second);
    auto next = present.erase(present.beginKey());
    QVERIFY(next == present.beginKey());
    QCOMPARE(present.count(), 1);
    present.clear();
    QCOMPARE(present.count(), 0);

    // A second device under the same IP address replaces (and deletes) the first.
    CDeviceRemIdConflicts registry;
    const COcaDeviceIdent same = identOf(0xA7000009, RemA, "10.0.0.5");
    AOcaDevice *older = AOcaDevice::createObject(addressOf(RemA), same, nullptr, nullptr);
    AOcaDevice *newer = AOcaDevice::createObject(addressOf(RemA), same, nullptr, nullptr);
    QVERIFY(registry.insert(older));
    QVERIFY(registry.insert(older)); // already there: nothing changes
    QCOMPARE(registry.addressConflictCount(RemA.id()), 2);
    QVERIFY(registry.insert(newer));
    QCOMPARE(registry.findOnIpAddress("10.0.0.5"), newer);
    QCOMPARE(registry.first(RemA.id()), newer);
    QCOMPARE(registry.addressConflictCount(RemA.id()), 2);
    QVERIFY(!registry.insert(nullptr));
    QVERIFY(!registry.remove(nullptr));
    QCOMPARE(registry.addressConflictCount(), 2); // the registry deletes what it holds
}

QTEST_MAIN(TestOcaDeviceList)
#include "tst_ocadevicelist.moc"
