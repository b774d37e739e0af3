// The device layer against simulated amplifiers: scans, conflicts, time-outs, stream idents,
// object reads and writes.
#include "CanDevice/CCanDeviceList.h"
#include "CanStream/CStreamMsgOptionCommand.h"
#include "Driver/CDriver.h"
#include "Object/CObject.h"

#include "ListRecorder.h"
#include "SimulatedCanAmp.h"
#include "VirtualClock.h"

#include <QtTest>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::CanDevice;
using quorvel::Carnit::CCanRxMessage;
using quorvel::Carnit::CCanTxMessage;
using quorvel::Testing::CanFrame;
using quorvel::Testing::SimulatedCanAmp;

namespace {
CanFrame toFrame(const CCanTxMessage &m)
{
    CanFrame f;
    f.id = m.canId.id();
    f.length = m.length;
    for (int i = 0; i < m.length; ++i)
        f.data[size_t(i)] = m.data[i];
    return f;
}

CCanRxMessage toRx(const CanFrame &f, quint8 ifc)
{
    CCanRxMessage m;
    m.canId = f.id;
    m.ifcChannel = quorvel::Carnit::IfcChannel(ifc);
    m.setData(0, f.length, f.data.data());
    return m;
}
} // namespace

// One bus on interface 1: the list's frames reach every amplifier, their idents come back.
class AmpBus : public QObject
{
public:
    AmpBus(CCanDeviceList &list)
        : m_list(list)
    {
        connect(&list, qOverload<CCanTxMessage, CCanDeviceAddress, bool>(&CCanDeviceList::writeCan),
                this, [this](CCanTxMessage msg, CCanDeviceAddress, bool) { deliver(msg); });
    }
    void deliver(const CCanTxMessage &msg)
    {
        for (SimulatedCanAmp *amp : qAsConst(amps)) {
            for (const CanFrame &answer : amp->receive(toFrame(msg))) {
                const CCanRxMessage rx = toRx(answer, 1);
                if (answer.data[0] == 0x00)
                    m_list.rxIdent(rx);
                else if ((answer.data[0] & 0x70) == 0x70)
                    m_list.rxStreamIdent(rx);
            }
        }
    }
    QList<SimulatedCanAmp *> amps;

private:
    CCanDeviceList &m_list;
};

class TestWithAmp : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_clock = std::make_unique<quorvel::Testing::VirtualClock>(8 * 3600 * 1000);
        m_list = std::make_unique<CCanDeviceList>();
        m_rec = std::make_unique<ListRecorder>(*m_list);
        m_bus = std::make_unique<AmpBus>(*m_list);
    }
    void cleanup()
    {
        m_bus.reset();
        m_rec.reset();
        m_list.reset();
        m_clock.reset();
    }

    void twoAmpsOnOneAddress();
    void silentAmpTimesOut();
    void streamIdentAfterStartLoader();
    void objectRoundTrip();

private:
    std::unique_ptr<quorvel::Testing::VirtualClock> m_clock;
    std::unique_ptr<CCanDeviceList> m_list;
    std::unique_ptr<ListRecorder> m_rec;
    std::unique_ptr<AmpBus> m_bus;
};

void TestWithAmp::twoAmpsOnOneAddress()
{
    SimulatedCanAmp first;
    SimulatedCanAmp::Config config;
    config.random1 = 0x01;
    SimulatedCanAmp second(config);
    SimulatedCanAmp::Config elsewhere;
    elsewhere.id = 9;
    SimulatedCanAmp third(elsewhere);
    m_bus->amps = { &first, &second, &third };
    m_list->setAutoScanning(true, IdentNormal);
    m_clock->advance(4000);
    QVERIFY(m_rec->take().contains("deviceAddressConflict 2"));
    QCOMPARE(m_list->addressConflictCount(CCanDeviceAddress(2, 7, 1).key()), 2);
    QCOMPARE(m_list->addressConflictCount(CCanDeviceAddress(2, 9, 1).key()), 0);
    QCOMPARE(m_list->count(), 2);
    QVERIFY(first.transcript().size() >= 2);
}

void TestWithAmp::silentAmpTimesOut()
{
    SimulatedCanAmp amp;
    m_bus->amps = { &amp };
    m_list->setScanInterval(10000, IdentNormal);
    m_list->setAutoScanning(true, IdentNormal);
    m_clock->advance(4000);
    const DeviceUniqueId id = m_list->deviceId(CCanDeviceAddress(2, 7, 1).key());
    QVERIFY(id != 0);
    amp.faults().silent = true;
    m_rec->take();
    // Scan 2 at 13 s is missed; the time-out comes at the start of scan 3 (26 s).
    m_clock->advance(20000);
    QCOMPARE(m_list->state(id), 0u);
    m_clock->advance(4000);
    QCOMPARE(m_list->state(id), quint32(StateTimeout));
    QCOMPARE(m_rec->take().filter("stateChanged"), QStringList { "stateChanged 1 0 1" });
    amp.faults().silent = false;
    m_clock->advance(13000);
    QCOMPARE(m_list->state(id), 0u);
}

void TestWithAmp::streamIdentAfterStartLoader()
{
    SimulatedCanAmp amp;
    m_bus->amps = { &amp };
    m_list->requestStreamIdents();
    const CanStream::CCanStreamIdent *ident = nullptr;
    QVERIFY(m_list->streamIdent(CCanDeviceAddress(2, 7, 1), ident));
    QCOMPARE(ident->m_loaderType, CanStream::CCanStreamIdent::LoaderNone);
    CanStream::CStreamMsgOptionCommand start(CanStream::StartLoader);
    QCOMPARE(m_list->writeStreaming(&start, { CCanDeviceAddress(2, 7, 1).key() }), 0);
    m_list->requestStreamIdents();
    QVERIFY(m_list->streamIdent(CCanDeviceAddress(2, 7, 1), ident));
    // A differing stream ident is counted as a change; the held one stays until cleared.
    QCOMPARE(
        m_list->device(m_list->deviceId(CCanDeviceAddress(2, 7, 1).key()))->m_streamIdentChanges,
        1);
    m_list->clearIdent(CCanDeviceAddress(2, 7, 1), IdentStream);
    m_list->requestStreamIdents();
    QVERIFY(m_list->streamIdent(CCanDeviceAddress(2, 7, 1), ident));
    QCOMPARE(ident->m_loaderType, CanStream::CCanStreamIdent::LoaderB);
    QCOMPARE(ident->m_bufferSize, 256u);
}

void TestWithAmp::objectRoundTrip()
{
    SimulatedCanAmp amp;
    amp.setObject(0x0803, { 1, 10, { QByteArray("Stage left") }, 0 });
    Driver::CDriver driver(nullptr);
    quorvel::RemLib::RemoteDriver::CObjectDef def;
    def.m_objectNumber = 0x0803;
    def.m_maxRecord = 0;
    def.m_length = 10;
    def.m_format = QStringLiteral("%s");
    def.m_flags = 3;
    def.m_mask = quorvel::RemLib::RemoteDriver::ObjectDefMasks(
        int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    const Speaker::CSpeakerAddress address(CCanDeviceAddress(2, 7, 1).key(),
                                           quorvel::RemLib::RemoteDriver::DeviceChannel(0));
    QVector<CCanTxMessage> frames;
    QCOMPARE(driver.createRequestMessage(address, def, frames, 0, CCanTxMessage()), 0);
    Object::CObject object(quint16(0x0803), 0, address.deviceKey());
    int result = 0;
    for (const CanFrame &answer : amp.receive(toFrame(frames[0])))
        result = object.processRx(toRx(answer, 1));
    QCOMPARE(result, int(Object::CObject::NewValue));
    QVariant value;
    unsigned short record = 0;
    QCOMPARE(driver.parseCanRxMessage(object.m_lastFrames, value, record, def), 0);
    // Four bytes per piece: the last piece brings two zero bytes.
    QCOMPARE(value.toByteArray(), QByteArray("Stage left\0\0", 12));

    // A write in pieces, sent last to first, is assembled by index.
    QCOMPARE(
        driver.fillSetValue(address, def, QByteArray("Front fill"), frames, 0, CCanTxMessage()), 0);
    QList<CanFrame> replies;
    for (int k = frames.size() - 1; k >= 0; --k)
        replies += amp.receive(toFrame(frames[k]));
    QCOMPARE(replies.size(), 1);
    QCOMPARE(amp.object(0x0803)->values.value(0), QByteArray("Front fill"));
}

QTEST_GUILESS_MAIN(TestWithAmp)
#include "tst_withamp.moc"
