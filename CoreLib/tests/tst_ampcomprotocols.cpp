// Boot ROM, monitor ROM and loader protocols against the simulated amplifier.
#include "tst_ampcomfixture.h"

#include "comPort/CSerialClock.h"
#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/CLoaderF340Com.h"
#include "deviceService/CLoaderF540Com.h"
#include "deviceService/CLoaderHc8Com.h"

#include <QtTest>

#include <atomic>

using namespace quorvel::CoreLib::DeviceService;
using quorvel::CoreLib::ComPort::CSerialClock;
using quorvel::CoreLib::ComPort::CSerialPort;
using serialsim::SimAmplifier;
using serialsim::SimFault;
using namespace ampcomtest;

namespace {

// A sleep hook that raises a cancel flag after a number of calls.
std::atomic<int> g_sleepsBeforeCancel {-1};
std::function<void()> g_cancel;
void cancellingSleep(unsigned long ms)
{
    CSerialClock::sleepMs(ms);
    if (g_sleepsBeforeCancel > 0 && --g_sleepsBeforeCancel == 0 && g_cancel)
        g_cancel();
}

struct Frame
{
    char command;
    quint32 address;
    int count;
    unsigned char sum;
};

// The ">" and "<" frames in a Fujitsu host transcript.
QList<Frame> fujitsuFrames(const QByteArray &host)
{
    QList<Frame> frames;
    for (int i = 0; i < host.size();) {
        if (quint8(host.at(i)) != 0x02 || i + 9 > host.size()) {
            ++i;
            continue;
        }
        const QByteArray h = host.mid(i + 1, 8);
        Frame f {h.at(1),
                 (quint32(quint8(h.at(2))) << 16) | (quint32(quint8(h.at(3))) << 8) | quint8(h.at(4)),
                 (quint8(h.at(5)) << 8) | quint8(h.at(6)), quint8(h.at(7))};
        frames << f;
        i += 9 + (h.at(0) == '>' ? f.count : 0);
    }
    return frames;
}

} // namespace

class TestAmpComProtocols : public QObject
{
    Q_OBJECT

private slots:
    void bootRomProbe_data();
    void bootRomProbe();
    void bootRomUploadBlock();
    void bootRomCancel();
    void monitorEchoFaults_data();
    void monitorEchoFaults();
    void monitorSpeedAndCpu();
    void monitorExecuteAndBlocks();
    void monitorSecuritySpacing();
    void fujitsuFrameSplit();
    void fujitsuEraseAndRefusals();
    void fujitsuFaults();
    void fujitsuReadAndVersion_data();
    void fujitsuReadAndVersion();
    void hc08Loader();
    void hc08StartupVersion_data();
    void hc08StartupVersion();
};

void TestAmpComProtocols::bootRomProbe_data()
{
    QTest::addColumn<int>("fault"); // -1 none
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("maxMs");
    QTest::newRow("answered") << -1 << true << 50;
    QTest::newRow("wrong first byte fails at once") << int(SimFault::WrongFirstByte) << false << 50;
    QTest::newRow("silent") << int(SimFault::Silence) << false << 1000;
}

void TestAmpComProtocols::bootRomProbe()
{
    QFETCH(int, fault);
    QFETCH(bool, ok);
    QFETCH(int, maxMs);
    SimRig rig(model(SimAmplifier::Model::Kelo));
    if (fault >= 0)
        rig.amp->addFault({QStringLiteral("probe"), 1, SimFault::Kind(fault), 0});
    CSerialPort port;
    CFujitsuBiRomCom rom(&CAmpComThread::msleepPublic);
    CSerialPort::SConfig config;
    rom.serialPortConfig(config);
    QVERIFY(enterRom(port, SimAmplifier::Model::Kelo, config.baudrate));
    const qint64 start = CSerialClock::elapsedMs();
    QCOMPARE(rom.checkCom(port), ok);
    const qint64 spent = CSerialClock::elapsedMs() - start;
    QVERIFY2(spent <= maxMs, qPrintable(QString::number(spent)));
    if (fault == int(SimFault::Silence))
        QVERIFY(spent >= 100);
}

void TestAmpComProtocols::bootRomUploadBlock()
{
    SimRig rig(model(SimAmplifier::Model::Mirra));
    CSerialPort port;
    CFujitsuBiRomCom rom(&CAmpComThread::msleepPublic);
    QVERIFY(enterRom(port, SimAmplifier::Model::Mirra, 4800));
    const QByteArray data = pattern(64, 3);
    rig.amp->clearTranscript();
    QVERIFY(rom.uploadBlock(port, 0x0100, reinterpret_cast<const uchar *>(data.constData()), 64));
    unsigned int sum = 0x01 + 0x40;
    for (char c : data)
        sum += quint8(c);
    QCOMPARE(rig.hostBytes(),
             QByteArray::fromHex("0001000040") + data + QByteArray(1, char(sum & 0xFF)));
    QCOMPARE(rig.amp->ram().value(0x0100 + 63), quint8(data.at(63)));
    QVERIFY(rom.execute(port));
    QCOMPARE(rig.amp->mode(), SimAmplifier::Mode::FujitsuLoader);
}

void TestAmpComProtocols::bootRomCancel()
{
    SimRig rig(model(SimAmplifier::Model::Kelo));
    rig.amp->addFault({QStringLiteral("probe"), 1, SimFault::Silence, 0});
    CSerialPort port;
    CFujitsuBiRomCom rom(&cancellingSleep);
    g_cancel = [&rom] { rom.setCancelFlag(true); };
    g_sleepsBeforeCancel = 5;
    QVERIFY(enterRom(port, SimAmplifier::Model::Kelo, 4800));
    const qint64 start = CSerialClock::elapsedMs();
    QVERIFY(!rom.checkCom(port));
    QCOMPARE(CSerialClock::elapsedMs() - start, qint64(5));
    g_cancel = nullptr;
    g_sleepsBeforeCancel = -1;
}

void TestAmpComProtocols::monitorEchoFaults_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("one echo only") << int(SimFault::MissingEcho);
    QTest::newRow("second echo differs") << int(SimFault::WrongEcho);
}

void TestAmpComProtocols::monitorEchoFaults()
{
    QFETCH(int, fault);
    SimRig rig(model(SimAmplifier::Model::Holma));
    rig.amp->addFault({QStringLiteral("echo"), 1, SimFault::Kind(fault), 0});
    CSerialPort port;
    CHc8MonitorRomCom rom(&CAmpComThread::msleepPublic);
    QVERIFY(enterRom(port, SimAmplifier::Model::Holma, 2215));
    const unsigned char byte = 0x10;
    QVERIFY(!rom.sendByteAndCheckEcho(port, &byte, 2));
    // An intact exchange takes 3 ms at least.
    const unsigned char next = 0x21;
    const qint64 start = CSerialClock::elapsedMs();
    QVERIFY(rom.sendByteAndCheckEcho(port, &next, 2));
    QVERIFY(CSerialClock::elapsedMs() - start >= 3);
}

void TestAmpComProtocols::monitorSpeedAndCpu()
{
    for (bool az60a : {false, true}) {
        SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
        config.az60a = az60a;
        SimRig rig(config);
        CSerialPort port;
        CHc8MonitorRomCom rom(&CAmpComThread::msleepPublic);
        QVERIFY(enterRom(port, SimAmplifier::Model::Holma, 2215));
        QVERIFY(rom.sendSecurity(port, config.securityCode.data()));
        bool unlocked = false;
        QVERIFY(rom.checkSecurityUnlocked(port, &unlocked));
        QVERIFY(unlocked);
        EMcuCpuType type = McuUnknown;
        QVERIFY(rom.detectCpuType(port, type));
        QCOMPARE(type, az60a ? McuMC68HC908AZ60A : McuMC68HC908AZ60);

        CSerialPort::SConfig fast;
        rom.serialPortConfig(fast);
        fast.baudrate = 40000;
        fast.dtr = CSerialPort::On; // keeps the reset line released
        rig.amp->clearTranscript();
        QVERIFY(!rom.setBaudrate(port, fast));
        QVERIFY(rig.hostBytes().isEmpty());
        fast.baudrate = 28800;
        QVERIFY(rom.setBaudrate(port, fast));
        QCOMPARE(rig.hostBytes(), QByteArray::fromHex("49001C00" "49001ED6" "49001D80" "49001C20"
                                                      "49001C30" "4A001E"));
        QCOMPARE(rig.backend->hostBaud(), 28800);
        QVERIFY(rom.detectCpuType(port, type));
    }
}

void TestAmpComProtocols::monitorExecuteAndBlocks()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    SimRig rig(config);
    CSerialPort port;
    CHc8MonitorRomCom rom(&CAmpComThread::msleepPublic);
    QVERIFY(enterRom(port, SimAmplifier::Model::Holma, 2215));
    QVERIFY(rom.sendSecurity(port, config.securityCode.data()));
    rig.amp->clearTranscript();
    QVERIFY(rom.writeBlock(port, 0x0050, nullptr, 0));
    QVERIFY(rig.hostBytes().isEmpty());
    const unsigned char one = 0x9D;
    QVERIFY(rom.writeBlock(port, 0x0050, &one, 1));
    QCOMPARE(rig.hostBytes(), QByteArray::fromHex("4900509D"));
    rig.amp->clearTranscript();
    QVERIFY(rom.execute(port, 0x0050));
    // READSP answers 00 F8: the start address goes to 00FC and 00FD, then RUN.
    QCOMPARE(rig.hostBytes(), QByteArray::fromHex("0C" "4900FC00" "1950" "28"));
    QCOMPARE(rig.amp->mode(), SimAmplifier::Mode::Hc08Loader);
}

void TestAmpComProtocols::monitorSecuritySpacing()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    SimRig rig(config);
    CSerialPort port;
    CHc8MonitorRomCom rom(&CAmpComThread::msleepPublic);
    QVERIFY(enterRom(port, SimAmplifier::Model::Holma, 2215));
    rig.amp->clearTranscript();
    QVERIFY(rom.sendSecurity(port, config.securityCode.data()));
    QList<qint64> times;
    const serialsim::SimTranscript transcript = rig.amp->transcript();
    for (const serialsim::SimEvent &event : transcript.events()) {
        if (event.kind == serialsim::SimEvent::HostToDevice)
            times << event.timeUs;
    }
    QCOMPARE(times.size(), 8);
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 1) >= 60000, qPrintable(QString::number(i)));
    QVERIFY(rig.amp->isUnlocked());
}


void TestAmpComProtocols::fujitsuFrameSplit()
{
    SimRig rig(model(SimAmplifier::Model::Mirra));
    CSerialPort port;
    CLoaderF540Com loader(&CAmpComThread::msleepPublic);
    QVERIFY(startFujitsuLoader(port, SimAmplifier::Model::Mirra, loader));
    QByteArray data = pattern(3000, 1);
    rig.amp->clearTranscript();
    QVERIFY(loader.writeToLoader(port, CLoaderCom::MemFlash, 0xF3FE00,
                                 reinterpret_cast<uchar *>(data.data()), 3000));
    const QList<Frame> frames = fujitsuFrames(rig.hostBytes());
    QCOMPARE(frames.size(), 4);
    const QList<QPair<char, int>> expected {{'F', 512}, {'f', 1024}, {'f', 1024}, {'f', 440}};
    quint32 address = 0xF3FE00;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(frames.at(i).command, expected.at(i).first);
        QCOMPARE(frames.at(i).count, expected.at(i).second);
        QCOMPARE(frames.at(i).address, address);
        address += quint32(frames.at(i).count);
    }
    QCOMPARE(rig.amp->flash().value(0xF3FE00 + 2999), quint8(data.at(2999)));
}

void TestAmpComProtocols::fujitsuEraseAndRefusals()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Mirra);
    config.eraseMs = 29000; // within the 30,000-step wait
    SimRig rig(config);
    CSerialPort port;
    CLoaderF540Com loader(&CAmpComThread::msleepPublic);
    QVERIFY(startFujitsuLoader(port, SimAmplifier::Model::Mirra, loader));
    rig.amp->clearTranscript();
    QVERIFY(loader.writeToLoader(port, CLoaderCom::MemEraseChip, 1, nullptr, 0));
    QCOMPARE(rig.hostBytes(), QByteArray::fromHex("02" "3E4B000001000000"));
    QVERIFY(!loader.writeToLoader(port, CLoaderCom::MemCommandU, 0, nullptr, 0));

    CLoaderF340Com kelo(&CAmpComThread::msleepPublic);
    rig.amp->clearTranscript();
    unsigned char byte = 1;
    QVERIFY(!kelo.writeToLoader(port, CLoaderCom::MemErasePsd, 1, nullptr, 0));
    QVERIFY(!kelo.writeToLoader(port, CLoaderCom::MemExternalEeprom, 0, &byte, 1));
    QVERIFY(!loader.readFromLoader(port, CLoaderCom::MemCommandU, 0, &byte, 1));
    QVERIFY(rig.hostBytes().isEmpty());
    QCOMPARE(loader.fileName(McuMB90F540), QStringLiteral("Qarn1Load.mhx"));
    QCOMPARE(kelo.fileName(McuMB90F340), QStringLiteral("Qarn2Load.mhx"));
    QCOMPARE(kelo.fileName(McuMB90F540), QStringLiteral("notSupportedCpuType"));
}

void TestAmpComProtocols::fujitsuFaults()
{
    SimRig rig(model(SimAmplifier::Model::Kelo));
    CSerialPort port;
    CLoaderF340Com loader(&CAmpComThread::msleepPublic);
    QVERIFY(startFujitsuLoader(port, SimAmplifier::Model::Kelo, loader));
    unsigned char data[4] = {1, 2, 3, 4};
    rig.amp->addFault({QStringLiteral("status"), 1, SimFault::ErrorStatus, 0xE8});
    QVERIFY(!loader.writeToLoader(port, CLoaderCom::MemEeprom, 0x10, data, 4));
    QCOMPARE(loader.loaderErrorCodeToString(char(0xE8)), QStringLiteral("checksum failure"));
    QCOMPARE(loader.loaderErrorCodeToString(char(0xE6)),
             QStringLiteral("wrong or illegal address or count"));
    QCOMPARE(loader.loaderErrorCodeToString('A'), QStringLiteral("Unknown loader error code: A"));
    CLoaderHc8Com hc8(&CAmpComThread::msleepPublic);
    QCOMPARE(hc8.loaderErrorCodeToString(char(0x18)), QStringLiteral("checksum failure"));
    QCOMPARE(hc8.loaderErrorCodeToString(char(0x1B)), QStringLiteral("reading from EEEPROM failed"));

    rig.amp->addFault({QStringLiteral("handshake"), 0, SimFault::WrongFirstByte, 0});
    rig.amp->clearTranscript();
    QVERIFY(!loader.writeToLoader(port, CLoaderCom::MemEeprom, 0x10, data, 4));
    QCOMPARE(rig.hostBytes(), QByteArray::fromHex("02"));
}

void TestAmpComProtocols::fujitsuReadAndVersion_data()
{
    QTest::addColumn<QByteArray>("version"); // sent with a trailing zero
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("ok");
    QTest::newRow("typical") << QByteArray("LDR 1.05") << false << true;
    QTest::newRow("31 bytes") << QByteArray(30, 'v') << false << true;
    QTest::newRow("zero byte only") << QByteArray() << false << true;
    QTest::newRow("32 bytes") << QByteArray(31, 'v') << false << false;
    QTest::newRow("nothing") << QByteArray("x") << true << false;
}

void TestAmpComProtocols::fujitsuReadAndVersion()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, silent);
    QFETCH(bool, ok);
    SimAmplifier::Config config = model(SimAmplifier::Model::Kelo);
    config.loaderVersion = version;
    SimRig rig(config);
    if (silent)
        rig.amp->addFault({QStringLiteral("version"), 1, SimFault::Silence, 0});
    CSerialPort port;
    CLoaderF340Com loader(&CAmpComThread::msleepPublic);
    QVERIFY(startFujitsuLoader(port, SimAmplifier::Model::Kelo, loader));
    QString text = QStringLiteral("stale");
    QCOMPARE(loader.getLoaderVersion(port, text), ok);
    QCOMPARE(text, ok ? QString::fromLatin1(version) : QString());

    // 256 bytes come in pieces over the line and are read whole.
    QByteArray data = pattern(256, 9);
    QVERIFY(loader.writeToLoader(port, CLoaderCom::MemEeprom, 0x100,
                                 reinterpret_cast<uchar *>(data.data()), 256));
    QByteArray back(256, '\0');
    QVERIFY(loader.readFromLoader(port, CLoaderCom::MemEeprom, 0x100,
                                  reinterpret_cast<uchar *>(back.data()), 256));
    QCOMPARE(back, data);
    QVERIFY(loader.readFromLoader(port, CLoaderCom::MemEeprom, 0x100, nullptr, 0));
}


void TestAmpComProtocols::hc08Loader()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    SimRig rig(config);
    CSerialPort port;
    CLoaderHc8Com loader(&CAmpComThread::msleepPublic);
    QVERIFY(startHc08Loader(port, config, loader));
    rig.amp->clearTranscript();
    QVERIFY(loader.writeToLoader(port, CLoaderCom::MemEraseSector, 0x8000, nullptr, 0));
    QCOMPARE(rig.hostBytes(), QByteArray::fromHex("02" "3E4B8000000000"));

    QByteArray data = pattern(40, 5);
    QVERIFY(loader.writeToLoader(port, CLoaderCom::MemEeprom, 0x0800,
                                 reinterpret_cast<uchar *>(data.data()), 40));
    QByteArray back(40, '\0');
    QVERIFY(loader.readFromLoader(port, CLoaderCom::MemEeprom, 0x0800,
                                  reinterpret_cast<uchar *>(back.data()), 40));
    QCOMPARE(back, data);

    // A wrong echo stops the frame at that byte.
    rig.amp->addFault({QStringLiteral("echo"), rig.amp->answerCount(QStringLiteral("echo")) + 3,
                       SimFault::WrongEcho, 0});
    rig.amp->clearTranscript();
    QVERIFY(!loader.writeToLoader(port, CLoaderCom::MemEeprom, 0x0800,
                                  reinterpret_cast<uchar *>(data.data()), 4));
    QCOMPARE(rig.hostBytes(), QByteArray::fromHex("023E65"));
}

void TestAmpComProtocols::hc08StartupVersion_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("21") << 0x21 << QStringLiteral("2.1");
    QTest::newRow("0A") << 0x0A << QStringLiteral("0.10");
}

void TestAmpComProtocols::hc08StartupVersion()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    config.hc08LoaderVersion = uchar(byte);
    SimRig rig(config);
    CSerialPort port;
    CLoaderHc8Com loader(&CAmpComThread::msleepPublic);
    QVERIFY(startHc08Loader(port, config, loader));
    QString version;
    QVERIFY(loader.getLoaderVersion(port, version));
    QCOMPARE(version, text);
}

QTEST_GUILESS_MAIN(TestAmpComProtocols)
#include "tst_ampcomprotocols.moc"
