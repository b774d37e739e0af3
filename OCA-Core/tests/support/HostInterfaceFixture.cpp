#include "HostInterfaceFixture.h"

#include "IOcfLog.h"
#include "OcfHostInterface.h"

HostInterfaceFixture::HostInterfaceFixture(std::uint16_t timers, std::uint16_t semaphores,
                                           std::uint16_t mutexes, std::uint16_t threads)
{
    OcfHostInterface *host = OcfHostInterface::GetInstance();
    m_initialized = host->Initialize(m_factory, timers, semaphores, mutexes, threads);
    OcfHostInterface::GetLogger()->SetLogLevel(IOcfLog::LevelInfo);
    OcfHostInterface::GetLogger()->AddLogger(m_sink);
}

HostInterfaceFixture::~HostInterfaceFixture()
{
    OcfHostInterface::GetLogger()->RemoveLogger(m_sink);
    OcfHostInterface::GetInstance()->Terminate();
    OcfHostInterface::FreeInstance();
}
