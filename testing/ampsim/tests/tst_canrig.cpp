// The CAN device layer against can-amp-sim: CCanLib with the Ethernet box plug-in over TCP
// and over UDP to a rig of Mirra 1.01 to 1.04 and Kelo 2.01 to 2.04 (idents, stream idents,
// polling with live values, writes, presets, a silent amplifier, a garbled reply).
#include "CanLibOverBox.h"

#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <random>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

struct Amp
{
    int number; // in can-amp-sim
    quint8 deviceClass;
    quint8 id;
    quint32 guid;
    quint8 hardwareType;
    quint32 key() const { return CanDevice::CCanDeviceAddress(deviceClass, id, 1).key(); }
};

const QList<Amp> kAmps = {
    { 1, 1, 1, 0xA7000C05, 3 }, { 2, 1, 2, 0xA7000C05, 3 }, { 3, 1, 3, 0xA7000C05, 3 },
    { 4, 1, 4, 0xA7000C05, 3 }, { 5, 2, 1, 0xA7000706, 4 }, { 6, 2, 2, 0xA7000706, 4 },
    { 7, 2, 3, 0xA7000706, 4 }, { 8, 2, 4, 0xA7000706, 4 },
};

// Object numbers (channel 1 in bits 13-15 where the object has channels).
constexpr quint16 kTemperature1 = 790 | 1 << 13;
constexpr quint16 kPotiLevel2 = 515 | 2 << 13;
constexpr quint16 kEqFg1 = 1792 | 1 << 13;

} // namespace

class TestCanRig : public QObject
{
    Q_OBJECT
public:
    explicit TestCanRig(const QString &box)
        : m_box(box)
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scanFindsEight();
    void polledValueMoves();
    void writeReachesStore();
    void presetsRoundTrip();
    void silentAmpTimesOut();
    void garbledRecord();
    void statusCodeReported();

private:
    CanDevice::DeviceUniqueId idOf(const Amp &amp) { return m_can->idOf(amp.key()); }
    quint64 poll(const Amp &amp, quint16 number, quint16 record = 0);
    QVariant valueOf(quint64 key)
    {
        CCanLib::CLocker lock(m_lib);
        const Object::CObject *object = m_lib->objectList().at(key);
        return object ? object->m_value : QVariant();
    }
    void failed() const
    {
        if (QTest::currentTestFailed())
            qWarning("can-amp-sim %s", qPrintable(m_sim->description()));
    }

    QString m_box;
    QTemporaryDir m_dir;
    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<CanLibOverBox> m_can;
    CCanLib *m_lib = nullptr;
};

void TestCanRig::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    const quint32 seed = std::random_device()();
    m_sim = std::make_unique<SimProcess>(
        QStringLiteral(AMPSIM_PROGRAM),
        QStringList {
            QStringLiteral("--rig"), QStringLiteral("Mirra:1.01:4"), QStringLiteral("--rig"),
            QStringLiteral("Kelo:2.01:4"), QStringLiteral("--box"), m_box, QStringLiteral("--seed"),
            QString::number(seed), QStringLiteral("--bus-renewal-ms"), QStringLiteral("1000") });
    QVERIFY2(m_sim->start(), qPrintable(m_sim->description()));
    m_sim->applySettings();

    m_can = std::make_unique<CanLibOverBox>();
    m_lib = m_can->lib.get();
    QCOMPARE(m_can->open(QStringLiteral("InterfaceOstraPlugin"), QStringLiteral("Ostra-can-amp-sim"),
                         1000),
             0);
}

void TestCanRig::cleanupTestCase()
{
    m_lib = nullptr;
    m_can.reset();
    if (m_sim) {
        QVERIFY2(m_sim->stop(), "can-amp-sim did not end cleanly on EOF");
    }
}

void TestCanRig::scanFindsEight()
{
    QVERIFY(waitUntil([this] {
        for (const Amp &amp : kAmps) {
            if (idOf(amp) == 0)
                return false;
        }
        return true;
    }, 10000));
    {
        CCanLib::CLocker lock(m_lib);
        QCOMPARE(m_lib->deviceList().count(), kAmps.size());
        m_lib->deviceList().requestStreamIdents();
    }
    QVERIFY(waitUntil([this] {
        CCanLib::CLocker lock(m_lib);
        for (const Amp &amp : kAmps) {
            if (!m_lib->deviceList().hasIdent(idOf(amp), CanDevice::IdentStream))
                return false;
        }
        return true;
    }, 10000));
    CCanLib::CLocker lock(m_lib);
    for (const Amp &amp : kAmps) {
        const auto id = idOf(amp);
        const CanDevice::CCanDeviceIdent *ident = nullptr;
        const CanStream::CCanStreamIdent *stream = nullptr;
        QVERIFY(m_lib->deviceList().ident(id, ident) && m_lib->deviceList().streamIdent(id, stream));
        QCOMPARE(quint32(ident->m_guid), amp.guid);
        QCOMPARE(stream->m_hardwareType, amp.hardwareType);
        // As the remote library's CAN module does once it has the device.
        m_lib->deviceList().setDeviceCommunication(id, 2);
    }
    failed();
}

quint64 TestCanRig::poll(const Amp &amp, quint16 number, quint16 record)
{
    const quint64 key = Object::CObjectAddress(amp.key(), number, record).m_key;
    {
        CCanLib::CLocker lock(m_lib);
        if (!m_lib->objectList().at(key))
            m_lib->objectList().append(key);
    }
    m_lib->activatePolling(Object::CObjectAddress(key), Object::CObject::PollCyclic);
    m_lib->startPolling();
    return key;
}

void TestCanRig::polledValueMoves()
{
    const Amp &kelo = kAmps.at(4);
    const quint64 key = poll(kelo, kTemperature1);
    QVERIFY(waitUntil([&] { return valueOf(key).isValid(); }, 10000));
    const QVariant first = valueOf(key);
    QCOMPARE(first.toString(), m_sim->get(kelo.number, QStringLiteral("ChStatus_AmpTemperature"), 1));
    QCOMPARE(m_sim->command(QStringLiteral("live %1 on 50").arg(kelo.number)).last(),
             QStringLiteral("ok"));
    QVERIFY(waitUntil([&] { return valueOf(key) != first; }, 10000));
    QVERIFY(valueOf(key).toDouble() >= 20 && valueOf(key).toDouble() <= 80);
    m_sim->command(QStringLiteral("live all off"));
    failed();
}

void TestCanRig::writeReachesStore()
{
    const Amp &mirra = kAmps.at(1);
    const quint64 key = Object::CObjectAddress(mirra.key(), kPotiLevel2, 0).m_key;
    QCOMPARE(m_lib->objectSetValue(Object::CObjectAddress(key), mirra.guid, -6.5, MsgReplace), 0);
    QString stored;
    QVERIFY2(waitUntil([&] {
        stored = m_sim->get(mirra.number, QStringLiteral("Config_PotiLevel"), 2);
        return stored == QLatin1String("-6.5");
    }, 5000), qPrintable(stored));
    // The neighbour amplifier kept its default.
    QCOMPARE(m_sim->get(mirra.number + 1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("0.0"));
    failed();
}

void TestCanRig::presetsRoundTrip()
{
    const Amp &kelo = kAmps.at(6);
    const auto id = idOf(kelo);
    const auto level = [&] { return m_sim->get(kelo.number, QStringLiteral("Config_PotiLevel"), 2); };
    const auto set = [&](double v) {
        return m_lib->objectSetValue(Object::CObjectAddress(kelo.key(), kPotiLevel2, 0), kelo.guid, v,
                                     MsgReplace);
    };
    QCOMPARE(set(-12.0), 0);
    QVERIFY(waitUntil([&] { return level() == QLatin1String("-12.0"); }, 5000));
    {
        CCanLib::CLocker lock(m_lib);
        QVERIFY(m_lib->deviceList().presetSave(id, Driver::PresetNumbers(4)));
    }
    QCOMPARE(set(-3.5), 0);
    QVERIFY(waitUntil([&] { return level() == QLatin1String("-3.5"); }, 5000));
    {
        CCanLib::CLocker lock(m_lib);
        QVERIFY(m_lib->deviceList().presetLoad(id, Driver::PresetNumbers(4)));
    }
    QVERIFY(waitUntil([&] { return level() == QLatin1String("-12.0"); }, 5000));
    failed();
}

void TestCanRig::silentAmpTimesOut()
{
    const Amp &mirra = kAmps.at(2);
    const auto id = idOf(mirra);
    const auto timedOut = [&] {
        CCanLib::CLocker lock(m_lib);
        return m_lib->deviceList().timeout(id);
    };
    QVERIFY(!timedOut());
    QCOMPARE(m_sim->command(QStringLiteral("fault %1 drop").arg(mirra.number)).last(),
             QStringLiteral("ok"));
    // Scans every 3 s (1 s pause, 2 s window): the second missed scan sets it.
    QElapsedTimer waited;
    waited.start();
    QVERIFY(waitUntil(timedOut, 15000));
    QVERIFY2(waited.elapsed() > 2500, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!timedOut() || idOf(kAmps.at(3)) != 0);
    {
        CCanLib::CLocker lock(m_lib);
        QVERIFY(!m_lib->deviceList().timeout(idOf(kAmps.at(3))));
    }
    QCOMPARE(m_sim->command(QStringLiteral("clear %1").arg(mirra.number)).last(), QStringLiteral("ok"));
    QVERIFY(waitUntil([&] { return !timedOut(); }, 10000));
    failed();
}

void TestCanRig::garbledRecord()
{
    const Amp &kelo = kAmps.at(7);
    // The answer to record 3 comes back as record 4: the library files a reply under the
    // record it carries, so it reaches no object (and never the record check of the polled
    // one). Seeing it on the bus tells a garbled answer from a silent amplifier.
    auto strayRecord = std::make_shared<std::atomic<bool>>(false);
    const quint32 keloKey = kelo.key();
    struct Tap
    {
        QMetaObject::Connection c;
        ~Tap() { QObject::disconnect(c); }
    } tap { connect(
        m_lib, &CCanLib::canMessageRead, m_lib,
        [strayRecord, keloKey](const CCanRxMessage &msg) {
            if (msg.canId.messageClass() == 2 && msg.length >= 5 && (msg.data[0] & 0xF3) == 0x21
                && quint16(msg.data[1] << 8 | msg.data[2]) == kEqFg1 && msg.data[3] == 4
                && CanDevice::CCanDeviceAddress(msg.canId, quint8(msg.ifcChannel)).key() == keloKey)
                *strayRecord = true;
        },
        Qt::DirectConnection) };
    QCOMPARE(m_sim->command(QStringLiteral("fault %1 garble Eq_Fg").arg(kelo.number)).last(),
             QStringLiteral("ok"));
    const quint64 key = poll(kelo, kEqFg1, 3);
    QVERIFY(!waitUntil([&] { return valueOf(key).isValid(); }, 3000));
    QVERIFY(*strayRecord);
    m_sim->command(QStringLiteral("clear %1").arg(kelo.number));
    QVERIFY(waitUntil([&] { return valueOf(key).isValid(); }, 10000));
    QCOMPARE(valueOf(key).toString(), QStringLiteral("1000"));
    failed();
}

void TestCanRig::statusCodeReported()
{
    const Amp &mirra = kAmps.at(3);
    QCOMPARE(m_sim->command(QStringLiteral("fault %1 status Config_PotiLevel 8").arg(mirra.number)).last(),
             QStringLiteral("ok"));
    QSignalSpy errors(m_lib, &CCanLib::receivedObjectError);
    const quint64 key = poll(mirra, kPotiLevel2);
    QVERIFY(waitUntil([&] {
        for (const QList<QVariant> &e : qAsConst(errors)) {
            if (e.at(0).toULongLong() == key)
                return true;
        }
        return false;
    }, 10000));
    QVERIFY(!valueOf(key).isValid());
    // Cleared, the value comes.
    m_sim->command(QStringLiteral("clear %1").arg(mirra.number));
    QVERIFY(waitUntil([&] { return valueOf(key).isValid(); }, 10000));
    QCOMPARE(valueOf(key).toDouble(), 0.0);

    // refuse: the write answers the code and is counted; the polls answer as ever.
    QCOMPARE(m_sim->command(QStringLiteral("fault %1 refuse Config_PotiLevel 8").arg(mirra.number)).last(),
             QStringLiteral("ok"));
    QSignalSpy refused(m_lib, &CCanLib::objectWriteRefused);
    errors.clear();
    QCOMPARE(m_lib->objectSetValue(Object::CObjectAddress(key), mirra.guid, -6.5, MsgReplace), 0);
    QVERIFY(waitUntil([&] { return !refused.isEmpty(); }, 10000));
    QCOMPARE(refused.first().at(1).toInt(), 8);
    QCOMPARE(m_sim->get(mirra.number, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("0.0"));
    QCOMPARE(m_sim->command(QStringLiteral("refused %1 Config_PotiLevel 2").arg(mirra.number)).first(),
             QStringLiteral("%1 refused Config_PotiLevel 2 1").arg(mirra.number));
    m_sim->command(QStringLiteral("clear %1").arg(mirra.number));
    QVERIFY(errors.isEmpty());
    failed();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (const char *box : { "ostra-tcp", "ostra-udp" }) {
        TestCanRig test { QString::fromLatin1(box) };
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

#include "tst_canrig.moc"
