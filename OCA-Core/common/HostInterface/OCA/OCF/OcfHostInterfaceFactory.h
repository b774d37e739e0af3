#pragma once

#include "astrel_global.h"

class IOcfConfigure;
class IOcfEventSemaphore;
class IOcfLog;
class IOcfMutex;
class IOcfThread;
class IOcfTimer;

// Creates the platform objects of the host interface; each new object belongs to the caller.
class ASTREL_EXPORT OcfHostInterfaceFactory
{
public:
    virtual ~OcfHostInterfaceFactory() = default;

    virtual IOcfConfigure *CreateConfigurationObject() const = 0;
    virtual IOcfTimer *CreateTimer() const = 0;
    virtual IOcfLog *CreateLogger() const = 0;
    virtual IOcfEventSemaphore *CreateEventSemaphore() const = 0;
    virtual IOcfMutex *CreateMutex() const = 0;
    virtual IOcfThread *CreateThread() const = 0;
};
