#include "OcfHostInterface.h"

#include "HostInterfaceDeviceReset.h"
#include "IOcfConfigure.h"
#include "OcfConfigurationHelper.h"
#include "OcfHostInterfaceFactory.h"
#include "OcfLog.h"

#include <algorithm>
#include <mutex>

OcfHostInterface *OcfHostInterface::m_pSingleton = nullptr;
std::atomic<IOcfLog *> OcfHostInterface::m_pLogger { nullptr };
DummyLogger OcfHostInterface::m_dummyLogger;

namespace {
std::mutex &singletonMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

OcfHostInterface *OcfHostInterface::GetInstance()
{
    std::lock_guard<std::mutex> lock(singletonMutex());
    if (m_pSingleton == nullptr) {
        m_pSingleton = new OcfHostInterface();
    }
    return m_pSingleton;
}

void OcfHostInterface::FreeInstance()
{
    std::lock_guard<std::mutex> lock(singletonMutex());
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

OcfHostInterface::~OcfHostInterface() = default;

template<typename Pool>
Pool *OcfHostInterface::CreatePool(const OcfHostInterface &owner, std::uint16_t count)
{
    Pool *pool = new Pool(owner, count);
    pool->Initialize();
    return pool;
}

template<typename Pool> void OcfHostInterface::DestroyPool(Pool *&pool)
{
    if (pool != nullptr) {
        pool->Terminate();
        delete pool;
        pool = nullptr;
    }
}

bool OcfHostInterface::Initialize(const OcfHostInterfaceFactory &factory, std::uint16_t timerCount,
                                  std::uint16_t eventSemaphoreCount, std::uint16_t mutexCount,
                                  std::uint16_t threadCount)
{
    if (m_pFactory != nullptr) {
        OCA_LOG_WARNING("%s", "OcfHostInterface is initialized already");
        return false;
    }
    m_pFactory = &factory;
    m_pLogger.store(factory.CreateLogger());
    m_pConfiguration = factory.CreateConfigurationObject();

    m_pTimerPool = CreatePool<TimerPool>(*this, timerCount);
    m_runList.reserve(timerCount);
    m_pEventSemaphorePool = CreatePool<EventSemaphorePool>(*this, eventSemaphoreCount);
    // Two extra places for the own and the application mutex.
    const std::uint16_t mutexPoolSize =
        mutexCount != 0 ? static_cast<std::uint16_t>(std::min(mutexCount + 2, 0xFFFF)) : 0;
    m_pMutexPool = CreatePool<MutexPool>(*this, mutexPoolSize);
    m_pOwnMutex = m_pMutexPool->RetrieveObject();
    m_pApplicationMutex = m_pMutexPool->RetrieveObject();
    m_pThreadPool = CreatePool<ThreadPool>(*this, threadCount);

    if (m_pConfiguration == nullptr || !m_pConfiguration->Initialize()) {
        return false;
    }
    return OcfConfigurationHelper::Initialize();
}

void OcfHostInterface::Terminate()
{
    OcfConfigurationHelper::Shutdown();
    if (m_pConfiguration != nullptr) {
        m_pConfiguration->Terminate();
        delete m_pConfiguration;
        m_pConfiguration = nullptr;
    }
    DestroyPool(m_pThreadPool);
    if (m_pMutexPool != nullptr) {
        m_pMutexPool->ReturnObject(m_pOwnMutex);
        m_pMutexPool->ReturnObject(m_pApplicationMutex);
    }
    m_pOwnMutex = nullptr;
    m_pApplicationMutex = nullptr;
    DestroyPool(m_pMutexPool);
    DestroyPool(m_pEventSemaphorePool);
    DestroyPool(m_pTimerPool);
    delete m_pLogger.exchange(nullptr);
    m_pFactory = nullptr;
}

IOcfTimer *OcfHostInterface::RetrieveTimer()
{
    if (m_pTimerPool == nullptr) {
        return nullptr;
    }
    IOcfTimer *timer = m_pTimerPool->RetrieveObject();
    if (timer != nullptr) {
        const bool locked = TakeOwnMutex();
        m_runList.push_back(timer);
        if (locked) {
            ReleaseOwnMutex();
        }
    }
    return timer;
}

void OcfHostInterface::ReleaseTimer(IOcfTimer *timer)
{
    if (timer == nullptr || m_pTimerPool == nullptr) {
        return;
    }
    const bool locked = TakeOwnMutex();
    auto it = std::find(m_runList.begin(), m_runList.end(), timer);
    if (it != m_runList.end()) {
        m_runList.erase(it);
    }
    if (locked) {
        ReleaseOwnMutex();
    }
    m_pTimerPool->ReturnObject(timer);
}

IOcfEventSemaphore *OcfHostInterface::RetrieveEventSemaphore()
{
    return m_pEventSemaphorePool != nullptr ? m_pEventSemaphorePool->RetrieveObject() : nullptr;
}

void OcfHostInterface::ReleaseEventSemaphore(IOcfEventSemaphore *semaphore)
{
    if (m_pEventSemaphorePool != nullptr) {
        m_pEventSemaphorePool->ReturnObject(semaphore);
    }
}

IOcfMutex *OcfHostInterface::RetrieveMutex()
{
    return m_pMutexPool != nullptr ? m_pMutexPool->RetrieveObject() : nullptr;
}

void OcfHostInterface::ReleaseMutex(IOcfMutex *mutex)
{
    if (m_pMutexPool != nullptr) {
        m_pMutexPool->ReturnObject(mutex);
    }
}

IOcfThread *OcfHostInterface::RetrieveThread()
{
    return m_pThreadPool != nullptr ? m_pThreadPool->RetrieveObject() : nullptr;
}

void OcfHostInterface::ReleaseThread(IOcfThread *thread)
{
    if (m_pThreadPool != nullptr) {
        m_pThreadPool->ReturnObject(thread);
    }
}

bool OcfHostInterface::TakeApplicationMutex()
{
    return m_pApplicationMutex != nullptr && m_pApplicationMutex->Take();
}

void OcfHostInterface::ReleaseApplicationMutex()
{
    if (m_pApplicationMutex != nullptr) {
        m_pApplicationMutex->Release();
    }
}

bool OcfHostInterface::TakeOwnMutex() const
{
    return m_pOwnMutex != nullptr && m_pOwnMutex->Take();
}

void OcfHostInterface::ReleaseOwnMutex() const
{
    if (m_pOwnMutex != nullptr) {
        m_pOwnMutex->Release();
    }
}

IOcfLog *OcfHostInterface::GetLogger()
{
    IOcfLog *logger = m_pLogger.load();
    return logger != nullptr ? logger : &m_dummyLogger;
}

void OcfHostInterface::Run()
{
    const bool locked = TakeOwnMutex();
    for (IOcfTimer *timer : m_runList) {
        timer->Run();
    }
    if (locked) {
        ReleaseOwnMutex();
    }
}

void OcfHostInterface::SoftReset()
{
    ::SoftReset();
}

void OcfHostInterface::MarkUpgradeOnReset(bool upgrade)
{
    ::MarkUpgradeOnReset(upgrade);
}
