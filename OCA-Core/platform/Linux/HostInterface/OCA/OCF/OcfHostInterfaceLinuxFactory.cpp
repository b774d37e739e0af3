#include "OcfHostInterfaceLinuxFactory.h"

#include "LinuxOcfConfiguration.h"
#include "LinuxOcfEventSemaphore.h"
#include "LinuxOcfLogger.h"
#include "LinuxOcfMutex.h"
#include "LinuxOcfThread.h"
#include "LinuxOcfTimer.h"

OcfHostInterfaceLinuxFactory::OcfHostInterfaceLinuxFactory(const std::string &configFileName)
    : m_configFileName(configFileName)
{ }

IOcfConfigure *OcfHostInterfaceLinuxFactory::CreateConfigurationObject() const
{
    auto *configuration = new LinuxOcfConfiguration();
    if (!m_configFileName.empty()) {
        configuration->SetConfigFileName(m_configFileName);
    }
    return configuration;
}

IOcfTimer *OcfHostInterfaceLinuxFactory::CreateTimer() const
{
    return new LinuxOcfTimer();
}

IOcfLog *OcfHostInterfaceLinuxFactory::CreateLogger() const
{
    return new LinuxOcfLogger();
}

IOcfEventSemaphore *OcfHostInterfaceLinuxFactory::CreateEventSemaphore() const
{
    return new LinuxOcfEventSemaphore();
}

IOcfMutex *OcfHostInterfaceLinuxFactory::CreateMutex() const
{
    return new LinuxOcfMutex();
}

IOcfThread *OcfHostInterfaceLinuxFactory::CreateThread() const
{
    return new LinuxOcfThread();
}
