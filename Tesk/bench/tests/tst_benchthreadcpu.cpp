// The session benchmark's processor time by thread: the main thread by its id, the others by
// the names they run under; a thread that begins in a step counts from zero.
#include "BenchThreadCpu.h"

#include "BenchBusyWork.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <pthread.h>
#include <unistd.h>

using sessionbench::BenchThreadCpu;

namespace {

using sessionbench::tests::kMs;
using sessionbench::tests::work;

BenchThreadCpu::Thread threadAt(pid_t tid, const char *name, int ms)
{
    BenchThreadCpu::Thread made;
    made.tid = tid;
    made.name = name;
    made.cpuNs = ms * kMs;
    return made;
}

} // namespace

class tst_BenchThreadCpu : public QObject
{
    Q_OBJECT

private slots:
    void spentByColumn();
    void namedThreadOfThisProcessSeen();
};

void tst_BenchThreadCpu::spentByColumn()
{
    const QStringList names({ QStringLiteral("OCA handler"), QStringLiteral("DNS-SD browser") });
    // The main thread (10) under any name; two threads of one name summed, one of them begun
    // in the step; an unnamed thread and a thread that ended in the step are not counted.
    const std::vector<BenchThreadCpu::Thread> before({ threadAt(10, "bench", 100), threadAt(11, "OCA handler", 50),
                                                       threadAt(12, "bench", 7), threadAt(13, "OCA handler", 30) });
    const std::vector<BenchThreadCpu::Thread> after({ threadAt(10, "bench", 160), threadAt(11, "OCA handler", 75),
                                                      threadAt(12, "bench", 900), threadAt(14, "OCA handler", 5) });
    const std::vector<double> spent = BenchThreadCpu::spentMs(before, after, 10, names);
    QCOMPARE(spent.size(), std::size_t(3));
    QCOMPARE(spent[0], 60.0);
    QCOMPARE(spent[1], 30.0);
    // No thread of the name at the step's end.
    QCOMPARE(spent[2], -1.0);
}

void tst_BenchThreadCpu::namedThreadOfThisProcessSeen()
{
    BenchThreadCpu cpu(QStringList({ QStringLiteral("cpu test busy"), QStringLiteral("cpu test none") }));
    QCOMPARE(cpu.columns(), QStringList({ QStringLiteral("main"), QStringLiteral("cpu test busy"), QStringLiteral("cpu test none") }));
    std::atomic<int> stage { 0 };
    std::thread busy([&] {
        pthread_setname_np(pthread_self(), "cpu test busy");
        stage.store(1);
        while (stage.load() < 2)
            std::this_thread::yield();
        work(60);
        stage.store(3);
        while (stage.load() < 4)
            std::this_thread::yield();
    });
    while (stage.load() < 1)
        std::this_thread::yield();
    cpu.begin();
    stage.store(2);
    work(30);
    while (stage.load() < 3)
        std::this_thread::yield();
    const std::vector<double> spent = cpu.end();
    stage.store(4);
    busy.join();
    QCOMPARE(spent.size(), std::size_t(3));
    // The main thread spun while it waited: at least its own work. A loaded machine may only
    // stretch the wait, never take processor time from either.
    QVERIFY2(spent[0] >= 29, qPrintable(QString::number(spent[0])));
    QVERIFY2(spent[1] >= 59 && spent[1] < 5000, qPrintable(QString::number(spent[1])));
    QCOMPARE(spent[2], -1.0);
}

QTEST_GUILESS_MAIN(tst_BenchThreadCpu)
#include "tst_benchthreadcpu.moc"
