// The USB box's serial-port thread on a pseudo-terminal box: open, polls, loss and reopen,
// discarding input, closing, line settings and a thread that does not stop.
#include "BoxSimulator.h"
#include "CNeskoComPortDevice.h"
#include "PassGate.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace quorvel::Carnit;
using quorvel::Testing::BoxSimulator;

namespace {

// Counts the device's signals in the test's thread (queued from the port thread). Its
// connections end with it: a device declared before it still signals from its destructor.
struct SignalCounter
{
    int readyRead = 0;
    int connected = 0;
    int disconnected = 0;
    QList<QMetaObject::Connection> connections;

    ~SignalCounter()
    {
        for (const QMetaObject::Connection &c : qAsConst(connections))
            QObject::disconnect(c);
    }

    void watch(CNeskoComPortDevice &device, QObject *context)
    {
        connections << QObject::connect(&device, &CNeskoComPortDevice::readyRead, context,
                                        [this] { ++readyRead; })
                    << QObject::connect(&device, &CNeskoComPortDevice::connected, context,
                                        [this] { ++connected; })
                    << QObject::connect(&device, &CNeskoComPortDevice::disconnected, context,
                                        [this] { ++disconnected; });
    }
};

} // namespace

class TestNeskoComPort : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_box.reset(new BoxSimulator);
        m_link = m_dir->filePath(QStringLiteral("cu.usbserial-0001"));
        QVERIFY(m_box->startPty(m_link));
    }
    void cleanup()
    {
        m_box.reset();
        m_dir.reset();
    }

    void openTwiceAndWriteBeforeOpen()
    {
        CNeskoComPortDevice device;
        const unsigned char byte = 0x55;
        QCOMPARE(device.write(&byte, 1), -1);
        SignalCounter counter;
        counter.watch(device, this);
        QCOMPARE(device.open(m_link), 0);
        QCOMPARE(device.open(QStringLiteral("/nonexistent")), -1);
        QCOMPARE(device.portName(), m_link);
        QCOMPARE(device.write(&byte, 1), 1);
        QCOMPARE(device.close(), 0);
    }

    void twoPollsOneReadyRead()
    {
        CNeskoComPortDevice device;
        SignalCounter counter;
        counter.watch(device, this);
        QCOMPARE(device.open(m_link), 0);
        m_box->sendRaw("ab");
        QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), 2, 2000);
        m_box->sendRaw("cd");
        QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), 4, 2000);
        QTest::qWait(50);
        QCOMPARE(counter.readyRead, 1);
        QByteArray bytes;
        QCOMPARE(device.read(bytes), 4);
        QCOMPARE(bytes, QByteArray("abcd"));
        QCOMPARE(device.bytesAvailable(), 0);
    }

    void unplugAndReplug()
    {
        CNeskoComPortDevice device;
        SignalCounter counter;
        counter.watch(device, this);
        QCOMPARE(device.open(m_link), 0);
        QTRY_COMPARE_WITH_TIMEOUT(counter.connected, 1, 1000);
        m_box->unplugPty();
        QTRY_COMPARE_WITH_TIMEOUT(counter.disconnected, 1, 200);
        const unsigned char byte = 0x55;
        QCOMPARE(device.write(&byte, 1), -1);
        QElapsedTimer t;
        t.start();
        QVERIFY(m_box->replugPty());
        QTRY_COMPARE_WITH_TIMEOUT(counter.connected, 2, 2000);
        QVERIFY2(t.elapsed() < 1300, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(device.write(&byte, 1), 1);
    }

    void clearRxBufferReportsOwnLossOnly()
    {
        CNeskoComPortDevice device;
        PassGate gate;
        device.setPollHook(gate.hook());
        SignalCounter counter;
        counter.watch(device, this);
        QCOMPARE(device.open(m_link), 0);
        m_box->sendRaw("xy");
        QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), 2, 2000);
        gate.hold = true;
        QVERIFY(gate.waitHeld());
        m_box->unplugPty();
        device.clearRxBuffer(); // its own poll finds the loss
        QCOMPARE(device.bytesAvailable(), 0);
        device.clearRxBuffer(); // already lost: nothing new
        gate.hold = false;
        QTest::qWait(100);
        QCOMPARE(counter.disconnected, 1);
        QVERIFY(device.isDisconnected());
        QCOMPARE(device.close(), 0);
    }

    void closeOnceAndAfterFailedOpen()
    {
        {
            CNeskoComPortDevice device;
            SignalCounter counter;
            counter.watch(device, this);
            QCOMPARE(device.open(m_link), 0);
            QCOMPARE(device.close(), 0);
            QCOMPARE(device.close(), 0);
            QTest::qWait(20);
            QCOMPARE(counter.disconnected, 1);
        }
        CNeskoComPortDevice failed;
        QCOMPARE(failed.open(m_dir->filePath(QStringLiteral("missing"))), -1);
        QElapsedTimer t;
        t.start();
        QCOMPARE(failed.close(), 0); // no wait, no warning
        QVERIFY(t.elapsed() < 100);
    }

    void lineSettings()
    {
        CNeskoComPortDevice device;
        QCOMPARE(device.open(m_link), 0);
        const int fd = ::open(QFile::encodeName(m_link).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        struct termios tio {};
        QCOMPARE(::tcgetattr(fd, &tio), 0);
        ::close(fd);
        QCOMPARE(int(tio.c_lflag & (ICANON | ECHO | ISIG)), 0);
        QCOMPARE(int(tio.c_oflag & OPOST), 0);
        QCOMPARE(int(tio.c_cflag & CSIZE), int(CS8));
        QCOMPARE(int(tio.c_cflag & PARENB), 0);
        QCOMPARE(int(cfgetispeed(&tio)), int(B115200));
        QCOMPARE(int(cfgetospeed(&tio)), int(B115200));
        QCOMPARE(int(tio.c_cc[VMIN]), 1);
        QCOMPARE(int(tio.c_cc[VTIME]), 10);
        device.close();
    }

    void threadThatDoesNotStop()
    {
        CNeskoComPortDevice device;
        PassGate gate;
        device.setPollHook(gate.hook());
        QCOMPARE(device.open(m_link), 0);
        gate.hold = true;
        QVERIFY(gate.waitHeld());
        QTest::ignoreMessage(QtWarningMsg, "close: Could not stop thread!");
        QCOMPARE(device.close(), -1);
        QVERIFY(device.isRunning());
        QVERIFY(device.isDisconnected());
        const unsigned char byte = 0x55;
        QCOMPARE(device.write(&byte, 1), -1);
        gate.hold = false;
        QVERIFY(device.wait(2000));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BoxSimulator> m_box;
    QString m_link;
};

QTEST_GUILESS_MAIN(TestNeskoComPort)
#include "tst_neskocomport.moc"
