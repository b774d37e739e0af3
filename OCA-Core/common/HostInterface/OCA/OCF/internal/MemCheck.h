#pragma once


// Memory-check hooks of the framework; they do nothing on this platform.
class MemCheck
{
public:
    class IMemoryCorruptionReporter
    {
    public:
        virtual ~IMemoryCorruptionReporter() = default;
        virtual void ReportMemoryCorruption() = 0;
    };

    class IMemoryLeakReporter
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
