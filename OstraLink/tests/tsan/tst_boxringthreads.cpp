// The receive ring and bit counters of the box protocol with read (and the write side's
// bit counting) on a second thread while the parser stores frames.
#include "CBoxProtocol.h"
#include "IBoxProtocolHost.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace quorvel::Carnit;

namespace {

class QuietHost : public IBoxProtocolHost
{
public:
    int linkCheck() override { return 0; }
    int writeFrame(const quint8 *, int) override { return 0; }
    void boxMacAddress(const quint8 *) override { }
    void boxInterfaceId(const QString &) override { }
    void boxFirmwareVersion(const QString &) override { }
    void boxInterfaceError(int) override { ++errors; }
    void boxSpy(bool, const CCanMessage &) override { }
    int errors = 0;
};

// Frame number i as its two data bytes.
QByteArray canFrame(quint16 id, quint16 value)
{
    QByteArray f = QByteArray::fromHex("4305");
    f += char(0x00);
    f += char(id >> 8);
    f += char(id & 0xFF);
    f += char(value & 0xFF);
    f += char(value >> 8);
    quint8 x = 0;
    for (char c : qAsConst(f))
        x ^= quint8(c);
    f += char(x);
    f += char(0x0D);
    return f;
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
    QuietHost host;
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
