// Self-tests of the amplifier simulators over the fake backend and virtual time.
#include "SimAmplifier.h"
#include "SimClock.h"
#include "SimFakeBackend.h"
#include "comPort/CSerialClock.h"
#include "comPort/CSerialPort.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace serialsim;
using quorvel::CoreLib::ComPort::CSerialClock;
using quorvel::CoreLib::ComPort::CSerialPort;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A host on one simulated port, polling as the protocol layers do.
struct Host
{
    Host(SimAmplifier::Config config, const QString &name = QStringLiteral("sim0"))
        : device(std::make_shared<SimAmplifier>(config))
        , portName(name)
    {
        backend = SimFakeBackend::registerAs(portName, device);
    }
    ~Host()
    {
        if (QTest::currentTestFailed())
            qInfo().noquote() << device->transcript().toText();
        port.close();
        SimFakeBackend::unregister(portName);
    }
    bool open(int baud)
    {
        CSerialPort::SConfig config;
        config.baudrate = baud;
        return port.open(portName, config) == 0;
    }
    // Applying a configuration sets both lines again: keep the ROM's levels.
    void setBaud(int baud, bool rtsOn, bool dtrOn)
    {
        CSerialPort::SConfig config;
        config.baudrate = baud;
        config.rts = rtsOn ? CSerialPort::On : CSerialPort::Off;
        config.dtr = dtrOn ? CSerialPort::On : CSerialPort::Off;
        QCOMPARE(port.setConfig(config), 0);
    }
    // Sends and collects until `expected` bytes came or `steps` poll steps passed.
    QByteArray exchange(const QByteArray &out, int expected, int steps = 500)
    {
        if (!out.isEmpty() && port.write(reinterpret_cast<const uchar *>(out.constData()), uint(out.size())) != out.size())
            return QByteArray("write failed");
        QByteArray in;
        for (int i = 0; i < steps && in.size() < expected; ++i) {
            port.onPollTimerTimeout();
            uchar buffer[512];
            const int n = port.read(buffer, uint(qMin(512, expected - in.size())));
            if (n > 0)
                in.append(reinterpret_cast<const char *>(buffer), n);
            else
                CSerialClock::sleepMs(1);
        }
        return in;
    }
    // Monitor-mode and reset lines by logic value, then a reset pulse.
    void resetPulse(bool activeAtSpace, bool monitorActive)
    {
        const auto level = [activeAtSpace](bool active) {
            return (active == activeAtSpace) ? CSerialPort::Space : CSerialPort::Mark;
        };
        port.setRtsValue(level(monitorActive));
        port.setDtrValue(level(true));
        CSerialClock::sleepMs(100);
        port.setDtrValue(level(false));
        CSerialClock::sleepMs(300);
    }

    std::shared_ptr<SimAmplifier> device;
    std::shared_ptr<SimFakeBackend> backend;
    QString portName;
    CSerialPort port;
};

SimAmplifier::Config model(SimAmplifier::Model m)
{
    SimAmplifier::Config c;
    c.model = m;
    return c;
}

QByteArray monitorCommand(Host &host, const QByteArray &command, int answer)
{
    QByteArray echoes;
    for (char c : command)
        echoes += host.exchange(QByteArray(1, c), 2, 200);
    if (echoes.size() != 2 * command.size())
        return "echo missing";
    return host.exchange(QByteArray(), answer, 200);
}

} // namespace

class TestSerialSim : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_clock = std::make_unique<VirtualClock>();
        m_scope = std::make_unique<VirtualClockScope>(*m_clock);
    }
    void cleanup()
    {
        m_scope.reset();
        m_clock.reset();
    }

    void terminalStringAfterResetPulse_data()
    {
        QTest::addColumn<int>("modelIndex");
        QTest::addColumn<bool>("activeAtSpace");
        QTest::newRow("Mirra at space") << int(SimAmplifier::Model::Mirra) << true;
        QTest::newRow("Kelo at mark") << int(SimAmplifier::Model::Kelo) << false;
        QTest::newRow("Holma at mark") << int(SimAmplifier::Model::Holma) << false;
    }
    void terminalStringAfterResetPulse()
    {
        QFETCH(int, modelIndex);
        QFETCH(bool, activeAtSpace);
        const auto m = SimAmplifier::Model(modelIndex);
        Host host(model(m));
        QVERIFY(host.open(38400));
        host.resetPulse(activeAtSpace, false);
        QCOMPARE(host.device->mode(), SimAmplifier::Mode::Run);
        // Still booting: the carriage return goes unanswered.
        QCOMPARE(host.exchange("\r", 1, 50), QByteArray());
        CSerialClock::sleepMs(1000);
        const QByteArray expected = SimAmplifier::defaultTerminalString(m);
        QCOMPARE(host.exchange("\r", expected.size()), expected);

        // The opposite polarity enters the ROM instead.
        host.resetPulse(!activeAtSpace, false);
        QVERIFY(host.device->mode() != SimAmplifier::Mode::Run);
    }

    void bootRomProbeBlockAndStart()
    {
        Host host(model(SimAmplifier::Model::Mirra));
        QVERIFY(host.open(4800));
        host.resetPulse(true, true);
        QCOMPARE(host.device->mode(), SimAmplifier::Mode::BootRom);
        QCOMPARE(host.exchange(bytes({0x18}), 1), bytes({0x11}));

        const QByteArray data = bytes({0xDE, 0xAD, 0xBE, 0xEF});
        const int sum = (0x01 + 0x00 + 0x00 + 0x04 + 0xDE + 0xAD + 0xBE + 0xEF) & 0xFF;
        QCOMPARE(host.exchange(bytes({0x00, 0x01, 0x00, 0x00, 0x04}) + data + bytes({sum}), 1), bytes({0x01}));
        QCOMPARE(host.device->ram().value(0x0103), quint8(0xEF));
        QCOMPARE(host.exchange(bytes({0x00, 0x01, 0x00, 0x00, 0x01, 0x55, 0x00}), 1), bytes({0x00}));

        QCOMPARE(host.exchange(bytes({0x40, 0, 0, 0, 0}), 1, 20), QByteArray());
        QCOMPARE(host.device->mode(), SimAmplifier::Mode::FujitsuLoader);
    }

    void byteAtWrongSpeedIsNotUnderstood()
    {
        Host host(model(SimAmplifier::Model::Kelo));
        QVERIFY(host.open(9600));
        host.resetPulse(false, true);
        QCOMPARE(host.device->mode(), SimAmplifier::Mode::BootRom);
        QCOMPARE(host.exchange(bytes({0x18}), 1, 100), QByteArray());
        QVERIFY(host.device->transcript().hasNote(QStringLiteral("garbled input")));
    }

    void fujitsuLoaderFrames()
    {
        SimAmplifier::Config config = model(SimAmplifier::Model::Kelo);
        config.eraseMs = 29500; // just inside the 30,000 poll steps of an erase
        Host host(config);
        QVERIFY(host.open(4800));
        host.resetPulse(false, true);
        host.exchange(bytes({0x40, 0, 0, 0, 0}), 0, 1);
        host.setBaud(115200, false, true); // Kelo: monitor active and reset passive at mark/space

        QCOMPARE(host.exchange("?", 9), QByteArray("LDR 1.05") + '\0');
        QCOMPARE(host.exchange(bytes({0x02}), 1), bytes({0x21}));
        QCOMPARE(host.exchange(bytes({'>', 'f', 0xFF, 0x00, 0x10, 0, 2, 0x03, 0x01, 0x02}), 1), bytes({0x06}));
        QCOMPARE(host.device->flash().value(0xFF0011), quint8(0x02));

        // A checksum error, then the clock command, then a long erase.
        host.exchange(bytes({0x02}), 1);
        QCOMPARE(host.exchange(bytes({'>', 'f', 0xFF, 0x00, 0x10, 0, 1, 0x00, 0x01}), 1), bytes({0xE8}));
        host.exchange(bytes({0x02}), 1);
        QCOMPARE(host.exchange(bytes({'>', 'U', 0, 0, 0, 0, 2, 0x30, 0x10, 0x20}), 1), bytes({0x06}));
        QCOMPARE(host.device->clockWrites(), QList<QByteArray>{bytes({0x10, 0x20})});

        QElapsedTimer real;
        real.start();
        host.exchange(bytes({0x02}), 1);
        QCOMPARE(host.exchange(bytes({'>', 'K', 0, 0, 1, 0, 0, 0}), 1, 30000), bytes({0x06}));
        QVERIFY(real.elapsed() < 1000);
        QVERIFY(m_clock->sleptMs() >= 29500);

        // A scripted error status on the next status answer.
        host.device->addFault({QStringLiteral("status"), 5, SimFault::ErrorStatus, 0xE6});
        host.exchange(bytes({0x02}), 1);
        QCOMPARE(host.exchange(bytes({'>', 'E', 0, 0, 0x10, 0, 1, 0x07, 0x07}), 1), bytes({0xE6}));

        host.exchange(bytes({0x02}), 1);
        QCOMPARE(host.exchange(bytes({'<', 'f', 0xFF, 0x00, 0x10, 0, 2, 0}), 4), bytes({0x01, 0x02, 0x03, 0x06}));
    }

    void monitorRom_data()
    {
        QTest::addColumn<bool>("az60a");
        QTest::addColumn<bool>("rightCode");
        QTest::addColumn<int>("fe20");
        QTest::addColumn<int>("fe09");
        QTest::newRow("AZ60 unlocked") << false << true << 0x45 << 0x00;
        QTest::newRow("AZ60A unlocked") << true << true << 0x45 << 0x08;
        QTest::newRow("locked") << false << false << 0x05 << 0x00;
    }
    void monitorRom()
    {
        QFETCH(bool, az60a);
        QFETCH(bool, rightCode);
        QFETCH(int, fe20);
        QFETCH(int, fe09);
        SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
        config.az60a = az60a;
        Host host(config);
        QVERIFY(host.open(2215));
        host.resetPulse(false, true);
        QCOMPARE(host.device->mode(), SimAmplifier::Mode::MonitorRom);
        for (unsigned char b : config.securityCode) {
            const unsigned char sent = rightCode ? b : b ^ 1;
            QCOMPARE(host.exchange(QByteArray(1, char(sent)), 2), QByteArray(2, char(sent)));
        }
        QCOMPARE(monitorCommand(host, bytes({0x4A, 0xFE, 0x20}), 1), bytes({fe20}));
        QCOMPARE(monitorCommand(host, bytes({0x4A, 0xFE, 0x09}), 1), bytes({fe09}));
        if (!rightCode)
            return;

        // PLL sequence: the line moves to 28800.
        const int v = 13 * 16 + 13 / 2;
        QCOMPARE(v, 0xD6);
        for (const QByteArray &write : {bytes({0x49, 0x00, 0x1C, 0x00}), bytes({0x49, 0x00, 0x1E, v}),
                                        bytes({0x49, 0x00, 0x1D, 0x80}), bytes({0x49, 0x00, 0x1C, 0x20}),
                                        bytes({0x49, 0x00, 0x1C, 0x30})})
            QCOMPARE(monitorCommand(host, write, 0), QByteArray());
        host.setBaud(28800, false, true);
        QCOMPARE(monitorCommand(host, bytes({0x4A, 0x00, 0x1E}), 1), bytes({v}));

        // Loader into RAM at 0050, start through the saved PC.
        QCOMPARE(monitorCommand(host, bytes({0x49, 0x00, 0x50, 0x9D}), 0), QByteArray());
        QCOMPARE(monitorCommand(host, bytes({0x19, 0x9D}), 0), QByteArray());
        QCOMPARE(monitorCommand(host, bytes({0x0C}), 2), bytes({0x00, 0xF8}));
        monitorCommand(host, bytes({0x49, 0x00, 0xFC, 0x00}), 0);
        monitorCommand(host, bytes({0x19, 0x50}), 0);
        QCOMPARE(monitorCommand(host, bytes({0x28}), 1), bytes({0x13}));
        QCOMPARE(host.device->mode(), SimAmplifier::Mode::Hc08Loader);

        // HC08 loader: single echoes, a frame with success, one with an error status.
        QCOMPARE(host.exchange(bytes({0x02}), 2), bytes({0x02, 0x21}));
        const QByteArray frame = bytes({'>', 'F', 0x80, 0x00, 0x00, 0x02, 0x03, 0x01, 0x02});
        QByteArray echoes;
        for (char c : frame)
            echoes += host.exchange(QByteArray(1, c), 1);
        QCOMPARE(echoes, frame);
        QCOMPARE(host.exchange(QByteArray(), 1), bytes({0x06}));
        QCOMPARE(host.device->flash().value(0x8001), quint8(0x02));

        host.device->addFault({QStringLiteral("status"), 2, SimFault::ErrorStatus, 0x18});
        host.exchange(bytes({0x02}), 2);
        for (char c : frame)
            host.exchange(QByteArray(1, c), 1);
        QCOMPARE(host.exchange(QByteArray(), 1), bytes({0x18}));
    }

    void answerFaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("silence") << int(SimFault::Silence) << 0 << QByteArray() << bytes({0x11});
        QTest::newRow("wrong first byte") << int(SimFault::WrongFirstByte) << 0 << bytes({0xEE}) << bytes({0x11});
        QTest::newRow("stop after 1") << int(SimFault::StopAfter) << 1 << bytes({0x11}) << QByteArray();
        QTest::newRow("stop after 0") << int(SimFault::StopAfter) << 0 << QByteArray() << QByteArray();
    }
    void answerFaults()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        Host host(model(SimAmplifier::Model::Mirra));
        host.device->addFault({QStringLiteral("probe"), 1, SimFault::Kind(kind), value});
        QVERIFY(host.open(4800));
        host.resetPulse(true, true);
        QCOMPARE(host.exchange(bytes({0x18}), 1, 100), first);
        QCOMPARE(host.exchange(bytes({0x18}), 1, 100), second);
    }

    void clockGivesZonedNow()
    {
        m_clock->setTimeZone(QTimeZone(7200));
        const QDateTime before = CSerialClock::currentDateTime();
        CSerialClock::sleepMs(90 * 1000);
        const QDateTime after = CSerialClock::currentDateTime();
        QCOMPARE(after.offsetFromUtc(), 7200);
        QCOMPARE(before.secsTo(after), qint64(90));
        QCOMPARE(after.time(), QTime(14, 1, 30));
        QCOMPARE(CSerialClock::elapsedMs(), qint64(90 * 1000));
    }

    void faultsOnEchoAndUnplug()
    {
        Host host(model(SimAmplifier::Model::Holma));
        QVERIFY(host.open(2215));
        host.device->addFault({QStringLiteral("echo"), 1, SimFault::MissingEcho, 0});
        host.device->addFault({QStringLiteral("echo"), 2, SimFault::WrongEcho, 0});
        host.device->addFault({QStringLiteral("echo"), 3, SimFault::Unplug, 0});
        host.resetPulse(false, true);
        QCOMPARE(host.exchange(bytes({0x10}), 2, 50), bytes({0x10}));
        QCOMPARE(host.exchange(bytes({0x21}), 2, 50), bytes({0x21, 0xDE}));
        QSignalSpy gone(&host.port, &CSerialPort::disconnected);
        host.exchange(bytes({0x32}), 2, 50);
        QCOMPARE(gone.count(), 1);
        QVERIFY(!host.backend->isPlugged());
    }

private:
    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<VirtualClockScope> m_scope;
};

QTEST_GUILESS_MAIN(TestSerialSim)
#include "tst_serialsim.moc"
