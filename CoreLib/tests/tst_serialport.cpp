// CSerialPort over the fake backend: refusals, lines, buffer, write loop, unplug/replug.
#include "SimClock.h"
#include "SimFakeBackend.h"
#include "SimRecorder.h"
#include "comPort/ASerialPortBackend.h"
#include "comPort/CSerialPort.h"

#include <QSignalSpy>
#include <QtTest>

#include <cerrno>

using namespace serialsim;
using quorvel::CoreLib::ComPort::ASerialPortBackend;
using quorvel::CoreLib::ComPort::CSerialPort;

namespace {
const QString kPort = QStringLiteral("/dev/sim-port");

CSerialPort::SConfig config(int baud = 38400)
{
    CSerialPort::SConfig c;
    c.baudrate = baud;
    return c;
}
} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_device = std::make_shared<SimRecorder>();
        m_backend = SimFakeBackend::registerAs(kPort, m_device);
    }
    void cleanup()
    {
        SimFakeBackend::unregister(kPort);
        m_backend.reset();
        m_device.reset();
    }

    void openRefusesWithoutDisturbingTheRunningPort()
    {
        CSerialPort port;
        QSignalSpy connected(&port, &CSerialPort::connected);
        QCOMPARE(port.open(kPort, config()), 0);
        QCOMPARE(connected.count(), 1);
        QCOMPARE(port.open(kPort, config(9600)), -1);
        QCOMPARE(m_backend->hostBaud(), 38400);
        const uchar data[] = {1, 2, 3};
        QCOMPARE(port.write(data, 3), 3);
        QCOMPARE(m_device->received(), QByteArray("\x01\x02\x03"));

        CSerialPort other;
        CSerialPort::SConfig bad = config();
        bad.parity = CSerialPort::EParity(3);
        QCOMPARE(other.open(kPort, bad), -1);
        bad = config();
        bad.stopBits = CSerialPort::EStopBits(1);
        QCOMPARE(other.open(kPort, bad), -1);
        QVERIFY(!other.isOpened());
        QCOMPARE(m_backend->openCount(), 1);
    }

    void invalidDataBitsFailAfterTheOpen_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("4") << 4;
        QTest::newRow("9") << 9;
    }
    void invalidDataBitsFailAfterTheOpen()
    {
        QFETCH(int, bits);
        CSerialPort port;
        CSerialPort::SConfig c = config();
        c.dataBits = bits;
        QVERIFY(CSerialPort::isConfigValid(c));
        QCOMPARE(port.open(kPort, c), -1);
        QCOMPARE(m_backend->openCount(), 1);
        QCOMPARE(m_backend->openDescriptors(), 0);
        QVERIFY(!port.isOpened());
    }

    void linePolarity()
    {
        CSerialPort port;
        QCOMPARE(port.open(kPort, config()), 0);
        QCOMPARE(port.setRts(CSerialPort::On), 0);
        QVERIFY(m_device->hostRts());
        QCOMPARE(port.setRts(CSerialPort::Off), 0);
        QVERIFY(!m_device->hostRts());
        QCOMPARE(port.setRtsValue(CSerialPort::Space), 0);
        QVERIFY(m_device->hostRts());
        QCOMPARE(port.setRtsValue(CSerialPort::Mark), 0);
        QVERIFY(!m_device->hostRts());
        QCOMPARE(port.setDtrValue(CSerialPort::Space), 0);
        QVERIFY(m_device->hostDtr());

        CSerialPort::ERS232ControlLineState state = CSerialPort::Off;
        CSerialPort::ERS232LogicValue value = CSerialPort::Space;
        m_device->setStatusLines(ASerialPortBackend::LineCts);
        QCOMPARE(port.ctsStatus(state), 0);
        QCOMPARE(state, CSerialPort::On);
        QCOMPARE(port.ctsValue(value), 0);
        QCOMPARE(value, CSerialPort::Space);
        QCOMPARE(port.dsrStatus(state), 0);
        QCOMPARE(state, CSerialPort::Off);
        m_device->setStatusLines(ASerialPortBackend::LineDcd | ASerialPortBackend::LineRi);
        QCOMPARE(port.ctsValue(value), 0);
        QCOMPARE(value, CSerialPort::Mark);
        QCOMPARE(port.dcdStatus(state), 0);
        QCOMPARE(state, CSerialPort::On);
        QCOMPARE(port.riValue(value), 0);
        QCOMPARE(value, CSerialPort::Space);

        m_backend->failNext(SimFakeBackend::Call::Lines, EIO);
        QCOMPARE(port.ctsStatus(state), -1);
        QCOMPARE(state, CSerialPort::On);
    }

    void closedPortRefuses()
    {
        CSerialPort port;
        CSerialPort::ERS232ControlLineState state = CSerialPort::Handshake;
        CSerialPort::ERS232LogicValue value = CSerialPort::Space;
        const uchar byte = 0x0D;
        QCOMPARE(port.setConfig(config()), -1);
        QCOMPARE(port.setRts(CSerialPort::On), -1);
        QCOMPARE(port.setDtrValue(CSerialPort::Space), -1);
        QCOMPARE(port.ctsStatus(state), -1);
        QCOMPARE(state, CSerialPort::Handshake);
        QCOMPARE(port.dsrValue(value), -1);
        QCOMPARE(port.write(&byte, 1), -1);
        uchar buffer[4];
        QCOMPARE(port.read(buffer, 4), 0);
    }

    void readTakesOnlyWhatIsBuffered()
    {
        CSerialPort port;
        QCOMPARE(port.open(kPort, config()), 0);
        QSignalSpy ready(&port, &CSerialPort::readyRead);
        m_device->inject("abc");
        port.onPollTimerTimeout();
        QCOMPARE(ready.count(), 1);
        QCOMPARE(port.bytesAvailable(), 3);
        uchar buffer[16] = {};
        QCOMPARE(port.read(buffer, 2), 2);
        QCOMPARE(port.read(buffer + 2, 16), 1);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 3), QByteArray("abc"));
        QCOMPARE(port.read(buffer, 16), 0);
        m_device->inject("xy");
        QCOMPARE(port.clearRxBuffer(), 0);
        QCOMPARE(port.bytesAvailable(), 0);
    }

    void writeLoop()
    {
        VirtualClock clock;
        VirtualClockScope scope(clock);
        CSerialPort port;
        QCOMPARE(port.open(kPort, config()), 0);
        const uchar data[] = {0x10, 0x20};
        m_backend->failNext(SimFakeBackend::Call::Write, EAGAIN, 800);
        QCOMPARE(port.write(data, 2), 2);
        m_backend->failNext(SimFakeBackend::Call::Write, EAGAIN, 801);
        QCOMPARE(port.write(data, 2), 0);
        QCOMPARE(clock.sleptMs(), qint64(800 + 800));
        m_backend->failNext(SimFakeBackend::Call::Write, EPIPE);
        QCOMPARE(port.write(data, 2), -1);
    }

    void unplugAndReplug()
    {
        CSerialPort port;
        QSignalSpy connected(&port, &CSerialPort::connected);
        QSignalSpy disconnected(&port, &CSerialPort::disconnected);
        QCOMPARE(port.open(kPort, config(38400)), 0);
        QCOMPARE(port.setConfig(config(9600)), 0);
        QCOMPARE(m_backend->hostBaud(), 9600);

        m_backend->unplug();
        port.onPollTimerTimeout();
        QCOMPARE(disconnected.count(), 1);
        QVERIFY(port.isOpened()); // held until the next reconnection attempt
        const uchar byte = 1;
        QCOMPARE(port.write(&byte, 1), -1);
        QCOMPARE(port.setRts(CSerialPort::On), -1);
        port.readPoll();
        QCOMPARE(disconnected.count(), 1);
        port.onPollTimerTimeout(); // reconnection attempt while still unplugged
        QVERIFY(!port.isOpened());
        QCOMPARE(connected.count(), 1);

        m_backend->replug();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 1500);
        QCOMPARE(m_backend->hostBaud(), 38400);
        QCOMPARE(port.write(&byte, 1), 1);

        m_backend->unplug();
        port.onPollTimerTimeout();
        QCOMPARE(disconnected.count(), 2);
        QCOMPARE(port.close(), 0);
        QCOMPARE(disconnected.count(), 2);
        // A closed port is not reopened.
        m_backend->replug();
        port.onPollTimerTimeout();
        QVERIFY(!port.isOpened());
        QCOMPARE(connected.count(), 2);
    }

    void nonStandardRates_data()
    {
        QTest::addColumn<uint>("rate");
        QTest::addColumn<bool>("nonStandard");
        for (uint rate : {0u, 50u, 134u, 1800u, 7200u, 14400u, 28800u, 38400u, 76800u, 230400u})
            QTest::addRow("%u", rate) << rate << false;
        for (uint rate : {2215u, 31250u, 460800u, 1u})
            QTest::addRow("%u", rate) << rate << true;
    }
    void nonStandardRates()
    {
        QFETCH(uint, rate);
        QFETCH(bool, nonStandard);
        QCOMPARE(CSerialPort::isNonStandardBaudrate(rate), nonStandard);
    }

    void logicValueConversion()
    {
        QCOMPARE(CSerialPort::convertLogicValueToFunctionalState(CSerialPort::Space), CSerialPort::On);
        QCOMPARE(CSerialPort::convertLogicValueToFunctionalState(CSerialPort::ERS232LogicValue(7)), CSerialPort::Off);
        QCOMPARE(CSerialPort::convertFunctionalStateToLogicValue(CSerialPort::Handshake), CSerialPort::Space);
        QCOMPARE(CSerialPort::convertFunctionalStateToLogicValue(CSerialPort::Off), CSerialPort::Mark);
    }

private:
    std::shared_ptr<SimRecorder> m_device;
    std::shared_ptr<SimFakeBackend> m_backend;
};

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
