// The simulators across threads: the pty server's thread against the port's owner, and the
// virtual clock slept from several threads.
#include "SimClock.h"
#include "SimPtyServer.h"
#include "SimRecorder.h"
#include "comPort/CSerialClock.h"
#include "comPort/CSerialPort.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>
#include <vector>

using namespace serialsim;
using quorvel::CoreLib::ComPort::CSerialClock;
using quorvel::CoreLib::ComPort::CSerialPort;

class TestSerialSimThreads : public QObject
{
    Q_OBJECT
private slots:
    void ptyEchoRoundTrip()
    {
        auto echo = std::make_shared<SimRecorder>(true);
        SimPtyServer server(echo);
        if (!server.start())
            QSKIP("no pseudo-terminal available");
        CSerialPort port;
        CSerialPort::SConfig config;
        config.baudrate = 230400;
        QCOMPARE(port.open(server.slavePath(), config), 0);
        QByteArray sent;
        for (int i = 0; i < 2048; ++i)
            sent.append(char(i * 7));
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        for (int offset = 0; offset < sent.size() || (got.size() < sent.size() && timer.elapsed() < 5000);) {
            if (offset < sent.size()) {
                const int n = qMin(256, sent.size() - offset);
                QCOMPARE(port.write(reinterpret_cast<const uchar *>(sent.constData() + offset), uint(n)), n);
                offset += n;
            }
            port.onPollTimerTimeout();
            uchar buffer[512];
            got.append(reinterpret_cast<char *>(buffer), port.read(buffer, sizeof buffer));
            QThread::msleep(1);
        }
        QCOMPARE(got, sent);
        QCOMPARE(echo->received(), sent);
        QCOMPARE(echo->transcript().bytes(SimEvent::DeviceToHost), sent);
    }

    void virtualClockSleptFromThreads()
    {
        VirtualClock clock;
        VirtualClockScope scope(clock);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([] {
                for (int i = 0; i < 5000; ++i) {
                    CSerialClock::sleepMs(1);
                    (void)CSerialClock::elapsedMs();
                    (void)simNowUs();
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        QCOMPARE(clock.sleptMs(), qint64(20000));
        QCOMPARE(CSerialClock::elapsedMs(), qint64(20000));
    }
};

QTEST_GUILESS_MAIN(TestSerialSimThreads)
#include "tst_serialsimthreads.moc"
