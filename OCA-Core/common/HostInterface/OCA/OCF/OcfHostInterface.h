#pragma once

#include "DummyLogger.h"
#include "IOcfEventSemaphore.h"
#include "IOcfMutex.h"
#include "IOcfThread.h"
#include "IOcfTimer.h"
#include "ObjectPool.h"
#include "OcfHostInterfaceFactory.h"
#include "astrel_global.h"

#include <atomic>
#include <cstdint>
#include <vector>

class IOcfConfigure;
class IOcfLog;

// The platform layer of the OCA framework: logger, configuration, pools of platform
// objects, the application mutex and the polled timers.
class ASTREL_EXPORT OcfHostInterface
{
public:
    // A pool whose objects come from the owner's factory (Create) and are deleted.
    template<typename T, T *(OcfHostInterfaceFactory::*Create)() const>
    class FactoryPool : public ObjectPool<T>
    {
    public:
        FactoryPool(const OcfHostInterface &owner, std::uint16_t maxCount)
            : ObjectPool<T>(maxCount)
            , m_owner(owner)
        { }

    protected:
        T *CreateObject() const override
        {
            const OcfHostInterfaceFactory *factory = m_owner.GetFactory();
            return factory != nullptr ? (factory->*Create)() : nullptr;
        }
        void DestroyObject(T *object) const override { delete object; }
        IOcfMutex *CreateMutex() const override
        {
            const OcfHostInterfaceFactory *factory = m_owner.GetFactory();
            return factory != nullptr ? factory->CreateMutex() : nullptr;
        }
        void DestroyMutex(IOcfMutex *mutex) const override { delete mutex; }

    private:
        const OcfHostInterface &m_owner;
    };

    using TimerPool = FactoryPool<IOcfTimer, &OcfHostInterfaceFactory::CreateTimer>;
    using EventSemaphorePool =
        FactoryPool<IOcfEventSemaphore, &OcfHostInterfaceFactory::CreateEventSemaphore>;
    using MutexPool = FactoryPool<IOcfMutex, &OcfHostInterfaceFactory::CreateMutex>;
    using ThreadPool = FactoryPool<IOcfThread, &OcfHostInterfaceFactory::CreateThread>;

    static OcfHostInterface *GetInstance();
    static void FreeInstance();

    virtual ~OcfHostInterface();

    // Pool sizes of 0 make unbounded pools. A second call without Terminate is refused.
    bool Initialize(const OcfHostInterfaceFactory &factory, std::uint16_t timerCount,
                    std::uint16_t eventSemaphoreCount, std::uint16_t mutexCount,
                    std::uint16_t threadCount);
    void Terminate();

    IOcfConfigure *GetConfigurationObject() const { return m_pConfiguration; }

    IOcfTimer *RetrieveTimer();
    void ReleaseTimer(IOcfTimer *timer);
    IOcfEventSemaphore *RetrieveEventSemaphore();
    void ReleaseEventSemaphore(IOcfEventSemaphore *semaphore);
    IOcfMutex *RetrieveMutex();
    void ReleaseMutex(IOcfMutex *mutex);
    IOcfThread *RetrieveThread();
    void ReleaseThread(IOcfThread *thread);

    // False when the mutex does not exist or cannot be taken.
    bool TakeApplicationMutex();
    void ReleaseApplicationMutex();
    bool TakeOwnMutex() const;
    void ReleaseOwnMutex() const;

    // The process-wide logger, or the dummy logger outside the initialised state.
    static IOcfLog *GetLogger();

    // Runs the retrieved timers.
    void Run();

    void SoftReset();
    void MarkUpgradeOnReset(bool upgrade);

    const TimerPool *GetTimerPool() const { return m_pTimerPool; }
    const EventSemaphorePool *GetEventSemaphorePool() const { return m_pEventSemaphorePool; }
    const MutexPool *GetMutexPool() const { return m_pMutexPool; }
    const ThreadPool *GetThreadPool() const { return m_pThreadPool; }
    const OcfHostInterfaceFactory *GetFactory() const { return m_pFactory; }

private:
    OcfHostInterface() = default;
    OcfHostInterface(const OcfHostInterface &) = delete;
    OcfHostInterface &operator=(const OcfHostInterface &) = delete;

    template<typename Pool>
    static Pool *CreatePool(const OcfHostInterface &owner, std::uint16_t count);
    template<typename Pool> static void DestroyPool(Pool *&pool);

    static OcfHostInterface *m_pSingleton;
    static std::atomic<IOcfLog *> m_pLogger;
    static DummyLogger m_dummyLogger;

    const OcfHostInterfaceFactory *m_pFactory = nullptr;
    IOcfConfigure *m_pConfiguration = nullptr;
    TimerPool *m_pTimerPool = nullptr;
    EventSemaphorePool *m_pEventSemaphorePool = nullptr;
    MutexPool *m_pMutexPool = nullptr;
    ThreadPool *m_pThreadPool = nullptr;
    std::vector<IOcfTimer *> m_runList;
    IOcfMutex *m_pOwnMutex = nullptr;
    IOcfMutex *m_pApplicationMutex = nullptr;
};
