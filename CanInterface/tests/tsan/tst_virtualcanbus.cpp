// The virtual CAN bus of the tests: delivery, transcript, fault hooks, threads, bounded waits.
#include "VirtualCanBus.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using quorvel::Testing::CanFrame;
using quorvel::Testing::VirtualCanBus;

class TstVirtualCanBus : public QObject
{
    Q_OBJECT
private slots:
    void init() { VirtualCanBus::resetAll(); }
    void cleanup() { VirtualCanBus::setTimeSource(nullptr); }
    void deliveryAndTranscript();
    void faultHooks();
    void concurrentWriters();
    void waitIsBounded();
    void readersCatchUp();
};

void TstVirtualCanBus::deliveryAndTranscript()
{
    qint64 now = 100;
    VirtualCanBus::setTimeSource([&now] { return now; });
    const int a = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("a"));
    const int b = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("b"));
    const int other = VirtualCanBus::attachNode(QStringLiteral("other"), QStringLiteral("c"));
    int errors = 0;
    QCOMPARE(VirtualCanBus::openInterface(QStringLiteral("bus"), QStringLiteral("ifc"),
                                          [&errors](int) { ++errors; }), 0);
    VirtualCanBus::send(a, CanFrame::make(0x101, {1, 2}));
    now = 150;
    QCOMPARE(VirtualCanBus::write(QStringLiteral("ifc"), CanFrame::make(0x202, {3})), 0);

    CanFrame got;
    QCOMPARE(VirtualCanBus::read(QStringLiteral("ifc"), got), 0);
    QCOMPARE(got, CanFrame::make(0x101, {1, 2}));
    QCOMPARE(VirtualCanBus::read(QStringLiteral("ifc"), got), 4);   // not its own frame
    QCOMPARE(VirtualCanBus::take(a).size(), 1);
    const auto seenByB = VirtualCanBus::take(b);
    QCOMPARE(seenByB.size(), 2);
    QCOMPARE(seenByB.at(1).timeMs, qint64(150));
    QCOMPARE(seenByB.at(1).origin, QStringLiteral("ifc"));
    QVERIFY(VirtualCanBus::take(other).isEmpty());
    QCOMPARE(VirtualCanBus::transcript(QStringLiteral("bus")).size(), 2);
    VirtualCanBus::raiseInterfaceError(QStringLiteral("ifc"), 1);
    QCOMPARE(errors, 1);
    VirtualCanBus::closeInterface(QStringLiteral("ifc"));
    VirtualCanBus::raiseInterfaceError(QStringLiteral("ifc"), 1);
    QCOMPARE(errors, 1);
    QCOMPARE(VirtualCanBus::write(QStringLiteral("ifc"), got), 2);
}

void TstVirtualCanBus::faultHooks()
{
    qint64 now = 0;
    VirtualCanBus::setTimeSource([&now] { return now; });
    const QString ifc = QStringLiteral("f");
    VirtualCanBus::setOpenResult(ifc, 101);
    QCOMPARE(VirtualCanBus::openInterface(QStringLiteral("bus"), ifc, nullptr), 101);
    QVERIFY(!VirtualCanBus::isOpen(ifc));
    VirtualCanBus::setOpenResult(ifc, 0);
    QCOMPARE(VirtualCanBus::openInterface(QStringLiteral("bus"), ifc, nullptr), 0);
    const int node = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("n"));

    VirtualCanBus::setDeliveryDelay(ifc, 50);
    VirtualCanBus::send(node, CanFrame::make(1, {}));
    CanFrame got;
    QCOMPARE(VirtualCanBus::read(ifc, got), 4);
    now = 50;
    QCOMPARE(VirtualCanBus::read(ifc, got), 0);
    VirtualCanBus::setDropDelivery(ifc, true);
    VirtualCanBus::send(node, CanFrame::make(2, {}));
    now = 1000;
    QCOMPARE(VirtualCanBus::read(ifc, got), 4);
    VirtualCanBus::setReadFailure(ifc, 7);
    QCOMPARE(VirtualCanBus::read(ifc, got), 7);
    VirtualCanBus::setWriteFailure(ifc, 8);
    QCOMPARE(VirtualCanBus::write(ifc, got), 8);
    QCOMPARE(VirtualCanBus::take(node).size(), 0);
    int percent = -1;
    VirtualCanBus::setBusload(ifc, 0, 35);
    QCOMPARE(VirtualCanBus::busload(ifc, percent), 0);
    QCOMPARE(percent, 35);
}

void TstVirtualCanBus::concurrentWriters()
{
    const int node = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("n"));
    for (const char *name : {"w1", "w2"})
        QCOMPARE(VirtualCanBus::openInterface(QStringLiteral("bus"), QLatin1String(name), nullptr), 0);
    auto writer = [](const QString &name) {
        return QThread::create([name] {
            for (int i = 0; i < 2000; ++i)
                VirtualCanBus::write(name, CanFrame::make(quint16(i & 0x7FF), {quint8(i)}));
        });
    };
    std::unique_ptr<QThread> t1(writer(QStringLiteral("w1")));
    std::unique_ptr<QThread> t2(writer(QStringLiteral("w2")));
    t1->start();
    t2->start();
    QVERIFY(VirtualCanBus::waitFor(node, 4000, 10000));
    QVERIFY(t1->wait(10000));
    QVERIFY(t2->wait(10000));
    QCOMPARE(VirtualCanBus::take(node).size(), 4000);
    int readByW1 = 0;
    CanFrame f;
    while (VirtualCanBus::read(QStringLiteral("w1"), f) == 0)
        ++readByW1;
    QCOMPARE(readByW1, 2000);
}

void TstVirtualCanBus::waitIsBounded()
{
    const int node = VirtualCanBus::attachNode(QStringLiteral("quiet"), QStringLiteral("n"));
    QElapsedTimer t;
    t.start();
    QVERIFY(!VirtualCanBus::waitFor(node, 1, 50));
    QVERIFY(t.elapsed() < 2000);
    QVERIFY(!VirtualCanBus::waitFor(9999, 1, 10));
}

// The wait for an interface's reader: frames within the lag do not hold it, a stale one does
// until a reader on another thread takes it, and the wait is bounded.
void TstVirtualCanBus::readersCatchUp()
{
    std::atomic<qint64> now { 100 };
    VirtualCanBus::setTimeSource([&now] { return now.load(); });
    const QString bus = QStringLiteral("lag");
    QCOMPARE(VirtualCanBus::openInterface(bus, QStringLiteral("r"), nullptr), 0);
    const int node = VirtualCanBus::attachNode(bus, QStringLiteral("n"));
    VirtualCanBus::send(node, CanFrame::make(0x101, {1}));
    now = 110;
    QVERIFY(VirtualCanBus::waitForReaders(bus, 10, 0));
    now = 111;
    QVERIFY(!VirtualCanBus::waitForReaders(bus, 10, 20));
    QVERIFY(VirtualCanBus::waitForReaders(QStringLiteral("other"), 10, 0));

    std::unique_ptr<QThread> reader(QThread::create([] {
        CanFrame frame;
        QThread::msleep(20);
        VirtualCanBus::read(QStringLiteral("r"), frame);
    }));
    reader->start();
    QVERIFY(VirtualCanBus::waitForReaders(bus, 10, 5000));
    QVERIFY(reader->wait(5000));
}

QTEST_GUILESS_MAIN(TstVirtualCanBus)
#include "tst_virtualcanbus.moc"
