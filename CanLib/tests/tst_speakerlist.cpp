// The loudspeaker table: filing, listing, removing and re-keying.
#include "Speaker/CSpeakerList.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::Speaker;
using quorvel::RemLib::RemoteDriver::DeviceChannel;

namespace {
const quint32 devA = CanDevice::CCanDeviceAddress(2, 7, 1).key();
const quint32 devB = CanDevice::CCanDeviceAddress(2, 8, 1).key();

CSpeaker speaker(quint32 device, int channel, quint16 id, const QString &name = QString())
{
    return CSpeaker(CSpeakerAddress(device, DeviceChannel(channel)), id, name);
}
} // namespace

class TestSpeakerList : public QObject
{
    Q_OBJECT
private slots:
    void keyLayout();
    void appendDuplicate();
    void removeAndList();
    void rigRemovedDeviceByDevice();
    void replaceDeviceAddress();
    void replaceInterfaceAddress();
    void rekeyOntoTakenKeyKeepsBoth();
    void destructionAnnouncesEveryEntry();
};

void TestSpeakerList::keyLayout()
{
    const CSpeakerAddress address(devA, DeviceChannel(3));
    QCOMPARE(address.key(), (quint64(3) << 32) | devA);
    QCOMPARE(address.deviceKey(), devA);
    QCOMPARE(int(address.channel()), 3);
}

void TestSpeakerList::appendDuplicate()
{
    CSpeakerList list;
    QSignalSpy added(&list, &CSpeakerList::added);
    QCOMPARE(list.append(speaker(devA, 1, 10, "first")), 0);
    QCOMPARE(added.count(), 1);
    QCOMPARE(list.append(speaker(devA, 1, 20, "second")), 1);
    QCOMPARE(added.count(), 1);
    const CSpeaker *entry = list.at(CSpeakerAddress(devA, DeviceChannel(1)));
    QVERIFY(entry);
    QCOMPARE(entry->m_speakerId, quint16(10));
    QCOMPARE(entry->m_name, QStringLiteral("first"));
}

void TestSpeakerList::removeAndList()
{
    CSpeakerList list;
    QSignalSpy removing(&list, &CSpeakerList::removing);
    QVERIFY(list.removeDevice(CanDevice::CCanDeviceAddress(devB)));
    QCOMPARE(removing.count(), 0);

    QList<QPair<int, unsigned short>> setups { { 9, 9 } };
    QVERIFY(!list.listDeviceSpeakerSetups(devA, setups));
    QCOMPARE(setups.size(), 1);

    list.append(speaker(devA, 1, 11));
    list.append(speaker(devA, 2, 12));
    list.append(speaker(devB, 1, 21));
    QVERIFY(list.listDeviceSpeakerSetups(devA, setups));
    QCOMPARE(setups, (QList<QPair<int, unsigned short>> { { 9, 9 }, { 2, 12 }, { 1, 11 } }));

    // removing comes while the entry is still found, removed after it left.
    const quint64 key = CSpeakerAddress(devA, DeviceChannel(1));
    bool foundWhileRemoving = false;
    bool foundWhenRemoved = true;
    // The flags end before the list, whose destructor still signals: the watch ends here.
    const QMetaObject::Connection whileRemoving = connect(&list, &CSpeakerList::removing, this,
            [&](qulonglong k) { foundWhileRemoving = list.at(k) != nullptr; });
    const QMetaObject::Connection whenRemoved = connect(&list, &CSpeakerList::removed, this,
            [&](qulonglong k) { foundWhenRemoved = list.at(k) != nullptr; });
    QVERIFY(list.remove(key));
    disconnect(whileRemoving);
    disconnect(whenRemoved);
    QVERIFY(foundWhileRemoving);
    QVERIFY(!foundWhenRemoved);
    QVERIFY(!list.remove(key));
    setups.clear();
    QVERIFY(list.listDeviceSpeakerSetups(devA, setups));
    QCOMPARE(setups, (QList<QPair<int, unsigned short>> { { 2, 12 } }));
    QVERIFY(list.removeDevice(CanDevice::CCanDeviceAddress(devA)));
    QCOMPARE(list.count(), 1);
}

// A closing rig's devices removed one after another, in another order than they came: each
// goes newest entry first, each of its removing notices seeing the device's entries not yet
// gone, and every other device keeps its entries in their order.
void TestSpeakerList::rigRemovedDeviceByDevice()
{
    CSpeakerList list;
    QList<quint32> devices;
    for (int id = 1; id <= 40; ++id)
        devices << CanDevice::CCanDeviceAddress(2, quint8(id), 1).key();
    for (const quint32 device : qAsConst(devices)) {
        for (int channel = 1; channel <= 3; ++channel)
            list.append(speaker(device, channel, quint16(channel * 10)));
    }
    const QList<QPair<int, unsigned short>> all { { 3, 30 }, { 2, 20 }, { 1, 10 } };
    QStringList heard;
    connect(&list, &CSpeakerList::removing, this, [&](qulonglong key) {
        const CSpeakerAddress address(key);
        QList<QPair<int, unsigned short>> setups;
        list.listDeviceSpeakerSetups(address.deviceKey(), setups);
        heard << QStringLiteral("%1:%2").arg(int(address.channel())).arg(setups.size());
    });
    QList<quint32> order;
    for (int i = 0; i < devices.size(); ++i)
        order << devices.at((i * 7) % devices.size());
    for (int gone = 0; gone < order.size(); ++gone) {
        heard.clear();
        QVERIFY(list.removeDevice(CanDevice::CCanDeviceAddress(order.at(gone))));
        QCOMPARE(heard, QStringList({ "3:3", "2:2", "1:1" }));
        QCOMPARE(list.count(), 3 * (devices.size() - gone - 1));
        for (int left = gone; left < order.size(); ++left) {
            QList<QPair<int, unsigned short>> setups;
            list.listDeviceSpeakerSetups(order.at(left), setups);
            const QList<QPair<int, unsigned short>> expected = left == gone ? QList<QPair<int, unsigned short>>() : all;
            QCOMPARE(setups, expected);
        }
    }
}

void TestSpeakerList::replaceDeviceAddress()
{
    CSpeakerList list;
    list.append(speaker(devA, 1, 11));
    list.append(speaker(devA, 2, 12));
    list.append(speaker(devB, 3, 21));
    QSignalSpy added(&list, &CSpeakerList::added);
    QSignalSpy removed(&list, &CSpeakerList::removed);
    QCOMPARE(list.replaceDeviceAddress(devA, devB), -1);
    QVERIFY(list.at(CSpeakerAddress(devA, DeviceChannel(1))));
    const quint32 devC = CanDevice::CCanDeviceAddress(3, 1, 1).key();
    const quint32 devD = CanDevice::CCanDeviceAddress(3, 2, 1).key();
    QCOMPARE(list.replaceDeviceAddress(devD, devC), 0);
    QCOMPARE(list.replaceDeviceAddress(devA, devC), 2);
    QVERIFY(!list.at(CSpeakerAddress(devA, DeviceChannel(1))));
    QCOMPARE(list.at(CSpeakerAddress(devC, DeviceChannel(2)))->m_speakerId, quint16(12));
    QList<QPair<int, unsigned short>> setups;
    QVERIFY(list.listDeviceSpeakerSetups(devC, setups));
    QCOMPARE(setups, (QList<QPair<int, unsigned short>> { { 2, 12 }, { 1, 11 } }));
    QVERIFY(!list.listDeviceSpeakerSetups(devA, setups));
    QCOMPARE(added.count() + removed.count(), 0);
}

void TestSpeakerList::replaceInterfaceAddress()
{
    CSpeakerList list;
    const quint32 onVirtual = CanDevice::CCanDeviceAddress(2, 7, 253).key();
    list.append(speaker(onVirtual, 1, 11));
    QSignalSpy added(&list, &CSpeakerList::added);
    list.replaceInterfaceAddress(devA, 253);
    QVERIFY(!list.at(CSpeakerAddress(onVirtual, DeviceChannel(1))));
    QCOMPARE(list.at(CSpeakerAddress(devA, DeviceChannel(1)))->m_speakerId, quint16(11));
    QCOMPARE(added.count(), 0);
}

void TestSpeakerList::rekeyOntoTakenKeyKeepsBoth()
{
    CSpeakerList list;
    const quint32 onVirtual = CanDevice::CCanDeviceAddress(2, 7, 253).key();
    list.append(speaker(onVirtual, 1, 11));
    list.append(speaker(onVirtual, 2, 12));
    list.append(speaker(devA, 1, 99));
    list.replaceInterfaceAddress(devA, 253);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.at(CSpeakerAddress(devA, DeviceChannel(1)))->m_speakerId, quint16(99));
    QCOMPARE(list.at(CSpeakerAddress(onVirtual, DeviceChannel(1)))->m_speakerId, quint16(11));
    QCOMPARE(list.at(CSpeakerAddress(devA, DeviceChannel(2)))->m_speakerId, quint16(12));
    QList<QPair<int, unsigned short>> setups;
    list.listDeviceSpeakerSetups(onVirtual, setups);
    QCOMPARE(setups, (QList<QPair<int, unsigned short>> { { 1, 11 } }));
    setups.clear();
    list.listDeviceSpeakerSetups(devA, setups);
    QCOMPARE(setups.size(), 2);
}

void TestSpeakerList::destructionAnnouncesEveryEntry()
{
    int removing = 0;
    int removed = 0;
    {
        CSpeakerList list;
        list.append(speaker(devA, 1, 11));
        list.append(speaker(devB, 1, 21));
        connect(&list, &CSpeakerList::removing, this, [&] { ++removing; });
        connect(&list, &CSpeakerList::removed, this, [&] { ++removed; });
    }
    QCOMPARE(removing, 2);
    QCOMPARE(removed, 2);
}

QTEST_GUILESS_MAIN(TestSpeakerList)
#include "tst_speakerlist.moc"
