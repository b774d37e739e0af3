#include "HostInterfaceFixture.h"
#include "IOcfTimer.h"
#include "LinuxOcfMutex.h"
#include "ObjectPool.h"
#include "OcfHostInterface.h"
#include "OcfLog.h"
#include "StdoutCapture.h"

#include <QtTest>

#include <vector>

namespace {
// A pool of ints whose factory can be told to fail after a number of objects.
class IntPool : public ObjectPool<int>
{
public:
    IntPool(std::uint16_t count, int failAfter = -1, std::uint16_t spares = 0)
        : ObjectPool<int>(count, spares)
        , m_failAfter(failAfter)
    { }
    mutable int created = 0;
    mutable int destroyed = 0;

protected:
    int *CreateObject() const override
    {
        if (m_failAfter >= 0 && created >= m_failAfter) {
            return nullptr;
        }
        return new int(created++);
    }
    void DestroyObject(int *object) const override
    {
        ++destroyed;
        delete object;
    }
    IOcfMutex *CreateMutex() const override { return new LinuxOcfMutex(); }
    void DestroyMutex(IOcfMutex *mutex) const override { delete mutex; }

private:
    int m_failAfter;
};

// A timer that only counts the host interface's Run calls.
class CountingTimer : public IOcfTimer
{
public:
    bool Initialize(bool, std::uint32_t, IOcfTimerElapse &) override { return true; }
    void Terminate() override { }
    bool Start(void *) override { return true; }
    bool Stop() override { return true; }
    void Run() override { ++runs; }
    bool IsRunning() const override { return false; }
    int runs = 0;
};

// The Linux factory, but its timers are counting timers.
class CountingTimerFactory : public OcfHostInterfaceLinuxFactory
{
public:
    IOcfTimer *CreateTimer() const override { return new CountingTimer(); }
};

// A factory that cannot make the configuration object.
class NoConfigurationFactory : public OcfHostInterfaceLinuxFactory
{
public:
    IOcfConfigure *CreateConfigurationObject() const override { return nullptr; }
};
} // namespace

class TestHostInterface : public QObject
{
    Q_OBJECT

private slots:
    void boundedPoolIsLifoAndReportsExhaustion()
    {
        IntPool pool(2);
        pool.Initialize();
        QCOMPARE(pool.GetObjectCount(), std::uint16_t(2));
        int *first = pool.RetrieveObject();
        int *second = pool.RetrieveObject();
        QVERIFY(first && second && first != second);
        StdoutCapture capture;
        QVERIFY(pool.RetrieveObject() == nullptr);
        QCOMPARE(QString::fromStdString(capture.finish()),
                 QStringLiteral("OCA: RetrieveObject(): no more objects in the pool "
                                "(m_objectCount 0, m_maxCount 2)!\n"));
        pool.ReturnObject(first);
        QCOMPARE(pool.RetrieveObject(), first);
        pool.ReturnObject(first);
        pool.ReturnObject(second);
        // Never more than the capacity: a stray object is destroyed, not stored.
        int *stray = new int(99);
        pool.ReturnObject(stray);
        QCOMPARE(pool.GetObjectCount(), std::uint16_t(2));
        QCOMPARE(pool.destroyed, 1);
        pool.Terminate();
        QCOMPARE(pool.destroyed, 3);
        QCOMPARE(pool.GetObjectCount(), std::uint16_t(0));
    }

    void unboundedPoolCountsCreatedAndPeak()
    {
        IntPool pool(0);
        pool.Initialize();
        std::vector<int *> objects { pool.RetrieveObject(), pool.RetrieveObject(),
                                     pool.RetrieveObject() };
        pool.ReturnObject(objects[1]);
        QCOMPARE(pool.GetCreatedCount(), 2u);
        QCOMPARE(pool.GetPeakCreatedCount(), 3u);
        QCOMPARE(pool.destroyed, 1);
        pool.ReturnObject(objects[0]);
        pool.ReturnObject(objects[2]);
        pool.ReturnObject(nullptr);
        QCOMPARE(pool.GetCreatedCount(), 0u);
        pool.Terminate();

        IntPool failing(0, 0);
        failing.Initialize();
        QVERIFY(failing.RetrieveObject() == nullptr);
        QCOMPARE(failing.GetCreatedCount(), 0u);
        failing.Terminate();
    }

    // An unbounded pool with spares keeps that many returned objects and hands them out
    // again, newest first; more returned are destroyed, and Terminate destroys the spares.
    void unboundedPoolKeepsSpares()
    {
        IntPool pool(0, -1, 2);
        pool.Initialize();
        std::vector<int *> objects { pool.RetrieveObject(), pool.RetrieveObject(),
                                     pool.RetrieveObject() };
        for (int *object : objects) {
            pool.ReturnObject(object);
        }
        QCOMPARE(pool.GetObjectCount(), std::uint16_t(2));
        QCOMPARE(pool.destroyed, 1);
        QCOMPARE(pool.GetCreatedCount(), 0u);
        QCOMPARE(pool.RetrieveObject(), objects[1]);
        QCOMPARE(pool.RetrieveObject(), objects[0]);
        int *fresh = pool.RetrieveObject();
        QCOMPARE(*fresh, 3);
        QCOMPARE(pool.created, 4);
        QCOMPARE(pool.GetPeakCreatedCount(), 3u);
        pool.ReturnObject(fresh);
        pool.ReturnObject(objects[0]);
        pool.ReturnObject(objects[1]);
        pool.Terminate();
        QCOMPARE(pool.destroyed, 4);
    }

    void failingFactoryLowersCapacity()
    {
        IntPool pool(5, 3);
        pool.Initialize();
        QCOMPARE(pool.GetMaxCount(), std::uint16_t(3));
        QCOMPARE(pool.GetObjectCount(), std::uint16_t(3));
        pool.Terminate();
    }

    void mutexPoolHoldsTwoExtraPlaces()
    {
        HostInterfaceFixture fixture(0, 0, 3, 0);
        QVERIFY(fixture.initialized());
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        QCOMPARE(host->GetMutexPool()->GetMaxCount(), std::uint16_t(5));
        QCOMPARE(host->GetMutexPool()->GetObjectCount(), std::uint16_t(3));
        std::vector<IOcfMutex *> mutexes;
        for (int i = 0; i < 3; ++i) {
            mutexes.push_back(host->RetrieveMutex());
            QVERIFY(mutexes.back() != nullptr);
        }
        StdoutCapture capture;
        QVERIFY(host->RetrieveMutex() == nullptr);
        QVERIFY(capture.finish().find("m_maxCount 5") != std::string::npos);
        for (IOcfMutex *mutex : mutexes) {
            host->ReleaseMutex(mutex);
        }
        QVERIFY(host->TakeApplicationMutex());
        host->ReleaseApplicationMutex();
    }

    void unboundedPoolsCreateOnDemand()
    {
        HostInterfaceFixture fixture;
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        QCOMPARE(host->GetMutexPool()->GetMaxCount(), std::uint16_t(0));
        // The own and the application mutex.
        QCOMPARE(host->GetMutexPool()->GetCreatedCount(), 2u);
        IOcfEventSemaphore *semaphore = host->RetrieveEventSemaphore();
        IOcfThread *thread = host->RetrieveThread();
        QVERIFY(semaphore && thread);
        host->ReleaseEventSemaphore(semaphore);
        host->ReleaseThread(thread);
        QCOMPARE(host->GetThreadPool()->GetCreatedCount(), 0u);
        QVERIFY(host->GetConfigurationObject() != nullptr);
    }

    void loggerIsDummyOutsideInitialisedState()
    {
        RecordingLogSink sink;
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        IOcfLog *before = OcfHostInterface::GetLogger();
        QVERIFY(before != nullptr);
        QVERIFY(!before->AddLogger(sink));
        QVERIFY(!before->RemoveLogger(sink));
        OCA_LOG_ERROR("%s", "dropped");
        QVERIFY(host->RetrieveTimer() == nullptr);
        QVERIFY(host->RetrieveMutex() == nullptr);
        QVERIFY(!host->TakeApplicationMutex());
        host->ReleaseMutex(nullptr);

        OcfHostInterfaceLinuxFactory factory;
        QVERIFY(host->Initialize(factory, 0, 0, 0, 0));
        QVERIFY(OcfHostInterface::GetLogger() != before);
        // A second Initialize without Terminate is refused.
        QVERIFY(!host->Initialize(factory, 0, 0, 0, 0));
        host->Terminate();
        QCOMPARE(OcfHostInterface::GetLogger(), before);
        QVERIFY(!OcfHostInterface::GetLogger()->AddLogger(sink));
        QVERIFY(host->RetrieveThread() == nullptr);
        OcfHostInterface::FreeInstance();
        QVERIFY(sink.entries().empty());
    }

    void missingConfigurationFailsButKeepsThePools()
    {
        NoConfigurationFactory factory;
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        QVERIFY(!host->Initialize(factory, 0, 1, 0, 0));
        IOcfLog *logger = OcfHostInterface::GetLogger();
        IOcfEventSemaphore *semaphore = host->RetrieveEventSemaphore();
        QVERIFY(semaphore != nullptr);
        host->ReleaseEventSemaphore(semaphore);
        host->Terminate();
        QVERIFY(OcfHostInterface::GetLogger() != logger);
        QVERIFY(host->RetrieveEventSemaphore() == nullptr);
        OcfHostInterface::FreeInstance();
    }

    void runListFollowsRetrieveAndRelease()
    {
        CountingTimerFactory factory;
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        QVERIFY(host->Initialize(factory, 2, 0, 0, 0));
        auto *a = static_cast<CountingTimer *>(host->RetrieveTimer());
        auto *b = static_cast<CountingTimer *>(host->RetrieveTimer());
        QVERIFY(a && b);
        host->Run();
        QCOMPARE(a->runs, 1);
        QCOMPARE(b->runs, 1);
        host->ReleaseTimer(a);
        host->Run();
        QCOMPARE(a->runs, 1);
        QCOMPARE(b->runs, 2);
        host->ReleaseTimer(b);
        QCOMPARE(host->GetTimerPool()->GetObjectCount(), std::uint16_t(2));
        host->Terminate();
        OcfHostInterface::FreeInstance();
    }
};

QTEST_GUILESS_MAIN(TestHostInterface)
#include "tst_hostinterface.moc"
