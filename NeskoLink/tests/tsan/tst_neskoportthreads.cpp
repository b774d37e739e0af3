// read and write of the USB box interface from a second thread while the port thread polls
// and the owning thread parses (bounded run, for ThreadSanitizer).
#include "BoxSimulator.h"
#include "CInterfaceNesko.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace quorvel::Carnit;
using quorvel::Testing::BoxSimulator;

class TestNeskoPortThreads : public QObject
{
    Q_OBJECT
private slots:
    void readWriteFromSecondThread()
    {
        QTemporaryDir dir;
        BoxSimulator box;
        const QString link = dir.filePath(QStringLiteral("cu.usbserial-1"));
        QVERIFY(box.startPty(link));
        CInterfaceNesko ifc;
        CConfigParamNesko param;
        param.setPortName(link);
        ifc.setConfigParam(param);
        QCOMPARE(ifc.open(), 0);
        QVERIFY(box.waitForFrames(9, 2000));

        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::atomic<int> read{0};
        std::thread worker([&] {
            QElapsedTimer t;
            t.start();
            while (!stop && t.elapsed() < 3000) {
                if (ifc.write(CCanMessage(CCanId(0x123), 2, 0x01, 0x02)) == 0)
                    ++written;
                CCanMessage m;
                while (ifc.read(m) == 0)
                    ++read;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        QElapsedTimer t;
        t.start();
        int sent = 0;
        while (t.elapsed() < 1000) {
            box.sendCan(quint16(0x200 + (sent % 8)), QByteArray::fromHex("0102"));
            ++sent;
            QTest::qWait(2);
        }
        QTRY_COMPARE_WITH_TIMEOUT(read.load(), sent, 2000);
        stop = true;
        worker.join();
        QVERIFY(written > 0);
        QCOMPARE(ifc.close(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNeskoPortThreads)
#include "tst_neskoportthreads.moc"
