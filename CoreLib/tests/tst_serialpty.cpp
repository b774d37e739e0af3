// CSerialPort through real termios on a pseudo-terminal.
#include "SimPtyServer.h"
#include "SimRecorder.h"
#include "comPort/CSerialPort.h"
#include "comPort/platform/Linux/LinuxBaudrate.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace serialsim;
using quorvel::CoreLib::ComPort::CSerialPort;
using quorvel::CoreLib::ComPort::LinuxBaudrate;

namespace {
// A bare pty pair; the test plays the device on the master side.
struct PtyPair
{
    PtyPair()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
            char name[128] = {};
            if (::ptsname_r(master, name, sizeof name) == 0)
                slave = QString::fromLocal8Bit(name);
        }
    }
    ~PtyPair()
    {
        if (master >= 0)
            ::close(master);
    }
    int master = -1;
    QString slave;
};

CSerialPort::SConfig config(int baud)
{
    CSerialPort::SConfig c;
    c.baudrate = baud;
    return c;
}
} // namespace

class TestSerialPty : public QObject
{
    Q_OBJECT
private slots:
    void speedsReadBack_data()
    {
        QTest::addColumn<int>("baud");
        for (int baud : {38400, 28800, 2215, 31250, 115200})
            QTest::addRow("%d", baud) << baud;
    }
    void speedsReadBack()
    {
        QFETCH(int, baud);
        PtyPair pty;
        if (pty.slave.isEmpty())
            QSKIP("no pseudo-terminal available");
        CSerialPort port;
        QCOMPARE(port.open(pty.slave, config(baud)), 0);
        // Read back on a descriptor of our own: the settings belong to the tty.
        const int fd = ::open(pty.slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        unsigned int rate = 0;
        QCOMPARE(LinuxBaudrate::read(fd, rate), 0);
        ::close(fd);
        QCOMPARE(int(rate), baud);
        QCOMPARE(port.setConfig(config(4800)), 0);
    }

    void bytesFromTheMasterArriveThroughThePoll()
    {
        PtyPair pty;
        if (pty.slave.isEmpty())
            QSKIP("no pseudo-terminal available");
        CSerialPort port;
        QCOMPARE(port.open(pty.slave, config(38400)), 0);
        const QByteArray sent("\x11\x00\r\nXYZ", 7);
        QCOMPARE(::write(pty.master, sent.constData(), size_t(sent.size())), ssize_t(sent.size()));
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (got.size() < sent.size() && timer.elapsed() < 2000) {
            port.onPollTimerTimeout();
            uchar buffer[64];
            const int n = port.read(buffer, sizeof buffer);
            got.append(reinterpret_cast<char *>(buffer), n);
            QThread::msleep(1);
        }
        QCOMPARE(got, sent);
    }

    void vanishedDeviceIsReportedOnce()
    {
        auto pty = std::make_unique<PtyPair>();
        if (pty->slave.isEmpty())
            QSKIP("no pseudo-terminal available");
        CSerialPort port;
        QSignalSpy disconnected(&port, &CSerialPort::disconnected);
        QCOMPARE(port.open(pty->slave, config(38400)), 0);
        pty.reset(); // the slave now reads EIO
        port.onPollTimerTimeout();
        QCOMPARE(disconnected.count(), 1);
        const uchar byte = 0x0D;
        QCOMPARE(port.write(&byte, 1), -1);
        port.onPollTimerTimeout(); // the node is gone: reconnection fails
        QVERIFY(!port.isOpened());
        QCOMPARE(port.close(), 0);
        QCOMPARE(disconnected.count(), 1);
    }

    void largeWriteArrivesWhole()
    {
        auto recorder = std::make_shared<SimRecorder>();
        SimPtyServer server(recorder);
        if (!server.start())
            QSKIP("no pseudo-terminal available");
        CSerialPort port;
        QCOMPARE(port.open(server.slavePath(), config(115200)), 0);
        QByteArray data(100 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char &c : data)
            c = char(random.bounded(256));
        QCOMPARE(port.write(reinterpret_cast<const uchar *>(data.constData()), uint(data.size())), data.size());
        QCOMPARE(port.waitAllTxFinished(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(recorder->received().size(), data.size(), 5000);
        QVERIFY(recorder->received() == data);
        QCOMPARE(server.slaveBaud(), 115200u);
    }
};

QTEST_GUILESS_MAIN(TestSerialPty)
#include "tst_serialpty.moc"
