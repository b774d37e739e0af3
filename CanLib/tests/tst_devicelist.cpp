// The device list: ident scans in virtual time, adding and moving devices, time-outs,
// conflicts, stream buffers, stream writes and tagging.
#include "CanDevice/CCanDeviceList.h"
#include "CanStream/CStreamMsgOptionCommand.h"
#include "Driver/CDriver.h"

#include "CRemoteDriver.h"
#include "KessenFixture.h"
#include "ListRecorder.h"
#include "VirtualClock.h"

#include <QtTest>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::CanDevice;
using quorvel::Carnit::CCanRxMessage;
using quorvel::Testing::VirtualClock;

namespace {
// The ident reply of a device: class-2 frame 00, GUID, info, random numbers.
CCanRxMessage identFrame(quint8 deviceClass, quint8 id, quint8 ifc, quint32 guid, quint8 random1,
                         quint8 random2 = 0x11)
{
    CCanRxMessage m;
    m.canId = quint16(2 << 9 | deviceClass << 6 | id);
    m.ifcChannel = quorvel::Carnit::IfcChannel(ifc);
    const unsigned char bytes[] = { 0x00,
                                    quint8(guid >> 24),
                                    quint8(guid >> 16),
                                    quint8(guid >> 8),
                                    quint8(guid),
                                    0x05,
                                    random1,
                                    random2 };
    m.setData(0, 8, bytes);
    return m;
}

CCanRxMessage streamIdentFrame(quint8 deviceClass, quint8 id, quint8 ifc, quint8 blocks)
{
    CCanRxMessage m;
    m.canId = quint16(3 << 9 | deviceClass << 6 | id);
    m.ifcChannel = quorvel::Carnit::IfcChannel(ifc);
    const unsigned char bytes[] = { 0x70, 66, 23, 3, blocks };
    m.setData(0, 5, bytes);
    return m;
}

constexpr quint32 Holma = 0xA7000004;
} // namespace

class TestDeviceList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_clock = std::make_unique<VirtualClock>(10 * 3600 * 1000);
        m_list = std::make_unique<CCanDeviceList>();
        m_rec = std::make_unique<ListRecorder>(*m_list);
    }
    void cleanup()
    {
        m_rec.reset();
        m_list.reset();
        m_clock.reset();
    }

    void scanCycle();
    void timeoutAfterMissedScan();
    void conflictOnOneAddress();
    void unknownDevice();
    void deviceFromVirtualInterface();
    void refusedOffer();
    void addressChanges();
    void streamBufferSizes();
    void streamWrites();
    void tagging();
    void bothScansOff();
    void openScanStillEnds();
    void driverGuidFromDatabase();
    void takenIdFilesNothing();
    void communicationChangesSignalled();

private:
    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<CCanDeviceList> m_list;
    std::unique_ptr<ListRecorder> m_rec;
};

void TestDeviceList::scanCycle()
{
    QStringList events;
    connect(m_list.get(), &CCanDeviceList::scanStarted, this, [&](int t) {
        events << QStringLiteral("start %1 %2").arg(t).arg(m_clock->nowMs() % 100000);
    });
    connect(m_list.get(), &CCanDeviceList::scanFinished, this, [&](int t) {
        events << QStringLiteral("end %1 %2").arg(t).arg(m_clock->nowMs() % 100000);
    });
    m_list->setScanInterval(30000, IdentNormal);
    m_list->setAutoScanning(true, IdentNormal);
    QVERIFY(m_list->hasScanTimer());
    // Eight ident requests, one per class, to every interface.
    QCOMPARE(m_rec->sent.size(), 8);
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(m_rec->sentHex(c), QByteArray("0001"));
        QCOMPARE(int(m_rec->sent[c].msg.canId.id()), c << 6);
        QCOMPARE(m_rec->sent[c].key, CCanDeviceAddress(quint8(c), 0, 255).key());
        QVERIFY(m_rec->sent[c].openOnly);
        QCOMPARE(m_rec->sent[c].msg.replacement, quorvel::Carnit::MsgQueueBehind);
    }
    m_clock->advance(10);
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    m_clock->advance(40000 - 10);
    // Normal ticks at +1 s, +3 s, ...: the scan ends 2 s after the ident on the tick at +3 s;
    // the next starts on the first normal tick 30 s later.
    QCOMPARE(events, (QStringList { "start 1 0", "end 1 3000", "start 1 33000", "end 1 35000" }));
}

void TestDeviceList::timeoutAfterMissedScan()
{
    m_list->scanDevices();
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    const DeviceUniqueId id = m_list->deviceId(CCanDeviceAddress(2, 7, 1).key());
    QVERIFY(id != 0);
    m_clock->advance(4000);
    m_list->scanDevices(); // scan n+1: no answer
    m_clock->advance(4000);
    m_rec->take();
    QCOMPARE(m_list->state(id), 0u);
    m_list->scanDevices(); // scan n+2 starts: timed out
    QCOMPARE(m_list->state(id), quint32(StateTimeout));
    QVERIFY(m_list->timeout(id));
    QCOMPARE(m_rec->take().filter("stateChanged"), QStringList { "stateChanged 1 0 1" });
    QCOMPARE(m_list->onIdent(CCanDeviceAddress(2, 7, 1), CCanDeviceIdent(Holma, 5, 0x22, 0x11)), 5);
    QCOMPARE(m_list->state(id), 0u);
    QCOMPARE(m_rec->take().filter("stateChanged"), QStringList { "stateChanged 1 1 0" });
    // Devices on the virtual interface never time out.
    DeviceUniqueId virtualId = 0;
    m_list->add(CCanDeviceAddress(3, 1, 253), CCanDeviceIdent(Holma, 0, 1, 2), virtualId,
                SourceKnown);
    for (int i = 0; i < 3; ++i) {
        m_clock->advance(4000);
        m_list->scanDevices();
    }
    QCOMPARE(m_list->state(virtualId), 0u);
    QCOMPARE(m_list->state(999), 8u);
}

void TestDeviceList::conflictOnOneAddress()
{
    m_list->scanDevices();
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x33));
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    m_clock->advance(4000);
    QVERIFY(m_rec->take().contains("deviceAddressConflict 2"));
    QCOMPARE(m_list->addressConflictCount(CCanDeviceAddress(2, 7, 1).key()), 2);
    QCOMPARE(m_list->addressConflictCount(0), 2);
    QList<QPair<unsigned short, int>> conflicted;
    QCOMPARE(m_list->addressConflictedDevices(conflicted), 2);
    QCOMPARE(conflicted.first().first, quint16(0x87));
    QCOMPARE(m_list->count(), 1);
    // A scan without conflicts clears the counts.
    m_list->scanDevices();
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    m_clock->advance(4000);
    QCOMPARE(m_list->addressConflictCount(0), 0);
}

void TestDeviceList::unknownDevice()
{
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    QCOMPARE(m_rec->take(),
             (QStringList { "requestNewDeviceId 1", "deviceAdded 1",
                            "deviceSourceChanging 1  1:2.07 0 2", "deviceSourceChanged 1 0 2",
                            "deviceSourceChanging 1  1:2.07 2 3", "deviceSourceChanged 1 2 3",
                            "deviceScannedFirstTime 1" }));
    QCOMPARE(m_list->source(1), SourceConnected);
    QCOMPARE(m_list->identScannedCount(1, IdentNormal), 1);
    // Frames too short or not starting 00 are no idents.
    CCanRxMessage shortFrame = identFrame(2, 8, 1, Holma, 1);
    shortFrame.setLength(7);
    m_list->rxIdent(shortFrame);
    CCanRxMessage other = identFrame(2, 8, 1, Holma, 1);
    other.setDataAt(0, 0x50);
    m_list->rxIdent(other);
    QCOMPARE(m_list->count(), 1);
}

void TestDeviceList::deviceFromVirtualInterface()
{
    DeviceUniqueId id = 0;
    QCOMPARE(
        m_list->add(CCanDeviceAddress(2, 7, 253), CCanDeviceIdent(Holma, 0, 0, 0), id, SourceKnown),
        0);
    m_list->device(id)->m_state = StateTimeout;
    m_rec->take();
    m_list->rxIdent(identFrame(2, 7, 1, Holma, 0x22));
    QCOMPARE(m_rec->take(),
             (QStringList { "deviceSourceChanging 1  1:2.07 1 2", "stateChanged 1 1 0",
                            "interfaceChanged 1 253", "deviceScannedFirstTime 1",
                            "deviceSourceChanged 1 1 2", "deviceSourceChanging 1  1:2.07 2 3",
                            "deviceSourceChanged 1 2 3" }));
    QCOMPARE(m_list->addressKey(id), CCanDeviceAddress(2, 7, 1).key());
    QCOMPARE(m_list->identScannedCount(id, IdentNormal), 0);
    QCOMPARE(m_list->state(id), 0u);
    QCOMPARE(m_list->count(), 1);
}

void TestDeviceList::refusedOffer()
{
    DeviceUniqueId id = 0;
    m_list->add(CCanDeviceAddress(2, 7, 253), CCanDeviceIdent(Holma, 0, 0, 0), id, SourceKnown);
    m_rec->refuse = true;
    QCOMPARE(m_list->onIdent(CCanDeviceAddress(2, 7, 1), CCanDeviceIdent(Holma, 0, 1, 2)), 6);
    QCOMPARE(m_list->source(id), SourceKnown);
    QCOMPARE(m_list->addressKey(id), CCanDeviceAddress(2, 7, 253).key());
    // A refused first offer leaves a new device with source 0.
    DeviceUniqueId other = 0;
    m_list->add(CCanDeviceAddress(3, 1, 1), CCanDeviceIdent(Holma, 0, 0, 0), other, SourceScanned);
    QCOMPARE(m_list->source(other), SourceNone);
}

void TestDeviceList::addressChanges()
{
    DeviceUniqueId id = 0;
    const CCanDeviceAddress key(2, 7, 1);
    m_list->add(key, CCanDeviceIdent(Holma, 0, 0, 0), id, SourceScanned);
    DeviceUniqueId other = 0;
    m_list->add(CCanDeviceAddress(2, 9, 1), CCanDeviceIdent(Holma, 0, 0, 0), other, SourceScanned);
    QCOMPARE(m_list->add(key, CCanDeviceIdent(), id, SourceScanned), 1);
    m_rec->take();
    QVERIFY(m_list->setAddress(id, key.key()));
    QVERIFY(m_rec->take().isEmpty());
    QVERIFY(!m_list->setAddress(id, CCanDeviceAddress(2, 9, 1).key()));
    QVERIFY(!m_list->setAddress(77, CCanDeviceAddress(2, 10, 1).key()));
    QCOMPARE(m_list->replaceDeviceAddress(id, key.key()), -1);
    QCOMPARE(m_list->replaceDeviceAddress(77, CCanDeviceAddress(2, 11, 1).key()), -2);
    QCOMPARE(m_list->replaceDeviceAddress(id, 0x10000u | 0x0207u), -3);
    QCOMPARE(m_list->replaceDeviceAddress(id, CCanDeviceAddress(2, 12, 1).key()), 0);
    QCOMPARE(m_list->addressKey(id), CCanDeviceAddress(2, 12, 1).key());
    QVERIFY(m_rec->take().isEmpty());
    // Found by the address it has now, not by the ones it had; the freed address takes a
    // device again.
    QCOMPARE(m_list->deviceId(CCanDeviceAddress(2, 12, 1).key()), id);
    QCOMPARE(m_list->deviceId(key.key()), DeviceUniqueId(0));
    QVERIFY(m_list->setAddress(id, CCanDeviceAddress(2, 13, 1).key()));
    QCOMPARE(m_list->deviceId(CCanDeviceAddress(2, 13, 1).key()), id);
    QVERIFY(!m_list->contains(CCanDeviceAddress(2, 12, 1)));
    QCOMPARE(m_list->deviceId(CCanDeviceAddress(2, 9, 1).key()), other);
    DeviceUniqueId third = 0;
    QCOMPARE(m_list->add(CCanDeviceAddress(2, 12, 1), CCanDeviceIdent(Holma, 0, 0, 0), third, SourceScanned), 0);
    QCOMPARE(m_list->deviceId(CCanDeviceAddress(2, 12, 1).key()), third);
    QVERIFY(m_list->remove(other));
    QVERIFY(!m_list->contains(CCanDeviceAddress(2, 9, 1)));
    QCOMPARE(m_list->removeFromInterface(1), 2);
    QCOMPARE(m_list->count(), 0);
    QVERIFY(!m_list->contains(CCanDeviceAddress(2, 13, 1)) && !m_list->contains(CCanDeviceAddress(2, 12, 1)));
}

void TestDeviceList::streamBufferSizes()
{
    const quint8 blocks[] = { 16, 0, 64 };
    QList<unsigned int> keys;
    for (int i = 0; i < 3; ++i) {
        m_list->rxStreamIdent(streamIdentFrame(2, quint8(i + 1), 1, blocks[i]));
        keys << CCanDeviceAddress(2, quint8(i + 1), 1).key();
    }
    QCOMPARE(m_list->count(), 3);
    bool allEqual = true;
    QCOMPARE(m_list->determineStreamBufferSize(&keys, true, &allEqual), 64u);
    QVERIFY(!allEqual);
    QCOMPARE(m_list->determineStreamBufferSize(nullptr, false, nullptr), 1024u);
    const QList<unsigned int> unknown { CCanDeviceAddress(5, 5, 5).key() };
    allEqual = false;
    QCOMPARE(m_list->determineStreamBufferSize(&unknown, true, &allEqual), 0u);
    QVERIFY(!allEqual);
    const CanStream::CCanStreamIdent *ident = nullptr;
    QVERIFY(m_list->streamIdent(CCanDeviceAddress(2, 1, 1), ident));
    QCOMPARE(ident->m_loaderType, CanStream::CCanStreamIdent::LoaderB);
    QCOMPARE(m_list->identScannedCount(m_list->deviceId(keys[0]), IdentStream), 1);
    // Stream idents carry no driver GUID.
    QCOMPARE(m_list->driverGuid(m_list->deviceId(keys[0])).value(), 0u);
}

void TestDeviceList::streamWrites()
{
    const QList<unsigned int> keys { CCanDeviceAddress(2, 1, 1).key(),
                                     CCanDeviceAddress(3, 4, 2).key() };
    CanStream::CStreamData data;
    data.m_memoryType = CanStream::MemoryFlash;
    QCOMPARE(m_list->writeDataRequest(&data, keys), 5);
    QCOMPARE(m_list->writeDataRequest(nullptr, keys), 5);
    QCOMPARE(m_list->writeDataRequest(&data, {}), 5);
    QVERIFY(m_rec->sent.isEmpty());
    data.m_direction = CanStream::AStreamInfo::DirectionWrite;
    QCOMPARE(m_list->writeDataRequest(&data, keys), 0);
    QCOMPARE(m_rec->sent.size(), 2);
    QCOMPARE(m_rec->sentHex(0), QByteArray("505766"));
    QCOMPARE(int(m_rec->sent[1].msg.canId.id()), 0x600 | 3 << 6 | 4);
    QVERIFY(m_rec->sent[1].openOnly);
    m_rec->sent.clear();
    data.m_startAddress = 0x123400;
    data.m_readPosition = 0x56;
    data.m_blockLength = 64;
    data.m_checksumEnabled = true;
    data.m_checksum = 0x0ABC;
    QCOMPARE(m_list->writeDataBegin(&data, keys), 0);
    QCOMPARE(m_rec->sentHex(0), QByteArray("1012345600400abc"));
    m_rec->sent.clear();
    data.m_verifyOnly = true;
    QCOMPARE(m_list->writeDataBegin(&data, keys), 0);
    QVERIFY(m_rec->sent.isEmpty());
    CanStream::CStreamMsgOptionCommand unknown(CanStream::StreamCommand(1));
    QCOMPARE(m_list->writeStreaming(&unknown, keys), 4);
}

void TestDeviceList::tagging()
{
    QCOMPARE(m_list->tag(0, true, 0, TagAll, false), 0);
    QCOMPARE(m_list->tag(42, true, 0, TagAll, false), 1);
    for (quint8 i = 1; i <= 3; ++i)
        m_list->rxStreamIdent(streamIdentFrame(2, i, 1, 16));
    const DeviceUniqueId tagged = m_list->deviceId(CCanDeviceAddress(2, 3, 1).key());
    QVERIFY(m_list->startStreaming(tagged, 7));
    QVERIFY(!m_list->startStreaming(tagged, 8));
    m_list->device(tagged)->m_streaming->m_tagState = 1;
    m_rec->sent.clear();
    QCOMPARE(m_list->tag(0, true, 0, TagAll, false), 3);
    QCOMPARE(m_rec->sent.size(), 3);
    QCOMPARE(m_rec->sentHex(0), QByteArray("6001"));
    // A target of another hardware type answers 4 and does not count.
    QCOMPARE(m_list->tag(0, false, 9, TagHardwareType, true), 0);
    QCOMPARE(m_list->tag(tagged, false, 3, TagHardwareType, true), 1);
    QCOMPARE(m_list->tagState(tagged), 0);
}

void TestDeviceList::bothScansOff()
{
    int finished = 0;
    connect(m_list.get(), &CCanDeviceList::scanFinished, this, [&] { ++finished; });
    m_list->setAutoScanning(true, IdentNormal | IdentStream);
    m_clock->advance(3000);
    QCOMPARE(finished, 2);
    m_list->setAutoScanning(false, IdentNormal | IdentStream);
    QVERIFY(!m_list->hasScanTimer());
    m_rec->sent.clear();
    m_clock->advance(60000);
    QVERIFY(m_rec->sent.isEmpty());
    QVERIFY(!m_list->scanHelper(IdentNormal).m_scanning);
}

void TestDeviceList::openScanStillEnds()
{
    QList<int> finished;
    connect(m_list.get(), &CCanDeviceList::scanFinished, this, [&](int type) { finished << type; });
    m_list->setAutoScanning(true, IdentNormal | IdentStream);
    m_clock->advance(500);
    m_list->setAutoScanning(false, IdentNormal | IdentStream);
    QVERIFY(!m_list->hasScanTimer());
    // The two final calls come at 1.5 s, one per type, still inside both answer windows;
    // one more check per type closes each at 2 s.
    m_clock->advance(1499);
    QVERIFY(finished.isEmpty());
    m_clock->advance(1);
    QCOMPARE(finished, (QList<int> { 1, 2 }));
    QVERIFY(!m_list->scanHelper(IdentNormal).m_scanning);
    QVERIFY(!m_list->scanHelper(IdentStream).m_scanning);
    m_clock->advance(10000);
    QCOMPARE(finished.size(), 2);
    // The types can be scanned again.
    m_list->scanDevices(IdentNormal | IdentStream);
    QVERIFY(m_list->scanHelper(IdentNormal).m_scanning);
    QVERIFY(m_list->scanHelper(IdentStream).m_scanning);
}

void TestDeviceList::driverGuidFromDatabase()
{
    QVERIFY(KessenFixture::install());
    auto remote = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    remote->setDeviceAccessLevel(1);
    Driver::CDriver driver(remote.get());
    m_list->setDriver(&driver);
    m_list->rxIdent(identFrame(2, 7, 1, 0xA7000904, 1));
    const DeviceUniqueId id = m_list->deviceId(CCanDeviceAddress(2, 7, 1).key());
    QCOMPARE(m_list->driverGuid(id).value(), 0xA7000004u);
    QVERIFY(m_list->device(id)->m_isHolma);
    m_list->clear();
    m_list->setDriver(nullptr);
    remote.reset();
    KessenFixture::uninstall();
}

void TestDeviceList::takenIdFilesNothing()
{
    // A list whose owner hands out no ids: every device would be filed under 0.
    CCanDeviceList list;
    QCOMPARE(list.onIdent(CCanDeviceAddress(2, 7, 1), CCanDeviceIdent(Holma, 0, 1, 2)), 0);
    QCOMPARE(list.onIdent(CCanDeviceAddress(2, 8, 1), CCanDeviceIdent(Holma, 0, 3, 4)), 6);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.addressKey(0), CCanDeviceAddress(2, 7, 1).key());
    DeviceUniqueId id = 5;
    QCOMPARE(list.add(CCanDeviceAddress(2, 9, 1), CCanDeviceIdent(), id, SourceKnown), 1);
    QCOMPARE(list.count(), 1);
}

// A change of a device's communication level is signalled (the CAN library's worker polls the
// device's objects again when it is back at 2); setting the same level again is not.
void TestDeviceList::communicationChangesSignalled()
{
    m_list->rxStreamIdent(streamIdentFrame(2, 1, 1, 16));
    const DeviceUniqueId id = m_list->deviceId(CCanDeviceAddress(2, 1, 1).key());
    QVERIFY(id != 0);
    QSignalSpy changed(m_list.get(), &CCanDeviceList::communicationChanged);
    QCOMPARE(m_list->setDeviceCommunication(id, 1), 2);
    QCOMPARE(m_list->setDeviceCommunication(id, 1), 1);
    QCOMPARE(m_list->setDeviceCommunication(id, 2), 1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(0).value<DeviceUniqueId>(), id);
    QCOMPARE(changed.at(1).at(1).toInt(), 2);
    QCOMPARE(m_list->setDeviceCommunication(0, 2), -1);
    QCOMPARE(changed.size(), 2);
}

QTEST_GUILESS_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
