// Cancelling a running thread body. Kept out of the ThreadSanitizer suite: the sanitizer
// does not follow the unwinding of a cancelled thread.

#include "LinuxOcfThread.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
template<typename Condition> bool waitFor(Condition condition, int boundMs = 5000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > boundMs) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
} // namespace

class TestHostThreadCancel : public QObject
{
    Q_OBJECT

private slots:
    void terminateCancelsARunningBody()
    {
        class Looping : public IOcfThread::IOcfThreadStart
        {
        public:
            void OnThreadExecute() override
            {
                for (;;) {
                    ++rounds;
                    IOcfThread::ThreadSleep(5);
                }
            }
            std::atomic<int> rounds { 0 };
        } looping;
        auto *thread = new LinuxOcfThread();
        QVERIFY(thread->Initialize(looping));
        QVERIFY(thread->Start());
        QVERIFY(waitFor([&] { return looping.rounds.load() > 2; }));
        QElapsedTimer elapsed;
        elapsed.start();
        thread->Terminate();
        delete thread;
        QVERIFY(elapsed.elapsed() < 1000);
        QVERIFY(waitFor([&] {
            const int before = looping.rounds.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return looping.rounds.load() == before;
        }));
    }
};

QTEST_GUILESS_MAIN(TestHostThreadCancel)
#include "tst_hostthreadcancel.moc"
