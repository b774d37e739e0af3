#pragma once

#include "astrel_global.h"

// Memory-check hooks of the framework; they do nothing on this platform.
class ASTREL_EXPORT MemCheck
{
public:
    class ASTREL_EXPORT IMemoryCorruptionReporter
    {
    public:
        virtual ~IMemoryCorruptionReporter() = default;
        virtual void ReportMemoryCorruption() = 0;
    };

    class ASTREL_EXPORT IMemoryLeakReporter
    {
    public:
        virtual ~IMemoryLeakReporter() = default;
        virtual void ReportMemoryLeak() = 0;
    };

    virtual ~MemCheck() = default;

    static void registerMemoryCorruptionReporter(IMemoryCorruptionReporter &) { }
    static void unregisterMemoryCorruptionReporter(IMemoryCorruptionReporter &) { }
    static void registerMemoryLeakReporter(IMemoryLeakReporter &) { }
    static void unregisterMemoryLeakReporter(IMemoryLeakReporter &) { }
    static void storeMemoryState() { }
    static void checkMemorySinceLastState() { }
    static void setAllocationBreakpoint(long) { }
    static void activateHeapCorruptionDetection() { }
    static void deactivateHeapCorruptionDetection() { }
};
