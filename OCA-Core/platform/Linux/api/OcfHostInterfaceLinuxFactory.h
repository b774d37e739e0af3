#pragma once

#include "OcfHostInterfaceFactory.h"

#include <string>

// Creates the Linux platform objects of the host interface.
class ASTREL_EXPORT OcfHostInterfaceLinuxFactory : public OcfHostInterfaceFactory
{
public:
    // An empty configuration file name keeps the configuration object's default.
    explicit OcfHostInterfaceLinuxFactory(const std::string &configFileName = std::string());

    IOcfConfigure *CreateConfigurationObject() const override;
    IOcfTimer *CreateTimer() const override;
    IOcfLog *CreateLogger() const override;
    IOcfEventSemaphore *CreateEventSemaphore() const override;
    IOcfMutex *CreateMutex() const override;
    IOcfThread *CreateThread() const override;

private:
    std::string m_configFileName;
};
