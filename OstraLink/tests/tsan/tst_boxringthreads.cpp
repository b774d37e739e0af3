// The receive ring and bit counters of the box protocol with read (and the write side's
// bit counting) on a second thread while the parser stores frames.
#include "CBoxProtocol.h"
#include "BoxSimulator.h"
#include "NullBoxHost.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace quorvel::Carnit;

namespace {

// Frame number i as its two data bytes.
QByteArray canFrame(quint16 id, quint16 value)
{
    QByteArray data;
    data += char(value & 0xFF);
    data += char(value >> 8);
    return quorvel::Testing::BoxSimulator::canFrame(id, data, false);
}

} // namespace

class TestBoxRingThreads : public QObject
{
    Q_OBJECT
private slots:
    void readAgainstParser();
};

void TestBoxRingThreads::readAgainstParser()
{
    NullBoxHost host;
    CBoxProtocol protocol(CBoxVariant::ethernet(), host);
    protocol.createRing();
    constexpr int total = 40000;
    std::atomic<bool> stop{false};
    std::atomic<int> read{0};
    std::atomic<bool> ordered{true};
    std::thread reader([&] {
        QElapsedTimer t;
        t.start();
        int last = -1;
        while (!stop.load() && t.elapsed() < 20000) {
            CCanMessage m;
            if (protocol.read(m) != 0) {
                std::this_thread::yield();
                continue;
            }
            // Frames may be dropped while the ring is full, never reordered.
            const int number = m.data[0] | (m.data[1] << 8);
            if (number <= last || (number & 0x7FF) != m.canId.id())
                ordered = false;
            last = number;
            protocol.addTxBits(46);
            ++read;
        }
    });
    for (int i = 0; i < total; ++i) {
        const QByteArray f = canFrame(quint16(i & 0x7FF), quint16(i));
        protocol.rxRmDeframer(reinterpret_cast<const quint8 *>(f.constData()), f.size());
        if (i % 1000 == 0)
            protocol.onBusloadTimeout();
    }
    QElapsedTimer t;
    t.start();
    while (read.load() + int(protocol.ringOverruns()) < total && t.elapsed() < 20000)
        QTest::qWait(1);
    stop = true;
    reader.join();
    QCOMPARE(read.load() + int(protocol.ringOverruns()), total);
    QVERIFY(ordered.load());
}

QTEST_GUILESS_MAIN(TestBoxRingThreads)
#include "tst_boxringthreads.moc"
