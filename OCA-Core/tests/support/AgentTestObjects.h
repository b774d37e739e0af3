#pragma once

#include "ManualTimers.h"
#include "OcaBlock.h"
#include "OcaGrouper.h"
#include "OcaLibrary.h"
#include "OcaNumericObserver.h"
#include "OcaRamper.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Receives events of any kind and keeps them in order, each as a short text:
// "Observation 11", "RampEnd true", "Status 1 2 7", "Changed 3.1 1" (property, change type).
class AgentEventLog : public OcaRoot::IEventDelegate
{
public:
    void OnEvent(OcaEventData const &eventData) override;

    std::vector<std::string> take();
    std::vector<std::string> peek() const;
    // The last event's data, when it is of type T.
    template<typename T> std::unique_ptr<T> last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_data.empty()) {
            return nullptr;
        }
        auto const *typed = dynamic_cast<T const *>(m_data.back().get());
        return typed != nullptr ? std::make_unique<T>(*typed) : nullptr;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
    std::vector<std::unique_ptr<OcaEventData>> m_data;
};

// The device side of the stack with manual timers and without a network; logs recorded.
class AgentTestDevice
{
public:
    // A timer count other than 0 makes the host's timer pool fixed at that size.
    explicit AgentTestDevice(std::uint16_t timerCount = 0);
    ~AgentTestDevice();

    int count(std::string const &text) const;
    // The newest timer the host made, and its record.
    ManualTimer *lastTimer() const;
    std::shared_ptr<ManualTimerRecord> lastRecord() const;
    std::size_t timerCount() const { return timers.records().size(); }

    RecordingLogSink sink;
    ManualTimerFactory timers;
    Ocp1TestStack stack;
};

class TestObserver : public OcaNumericObserver
{
public:
    TestObserver(unsigned int objectNumber, OcaProperty const &property, double thresholdMax = 100,
                 double hysteresisMax = 10, bool twoWay = true)
        : OcaNumericObserver(objectNumber, true, OcaString("observer"), property, -100,
                             thresholdMax, twoWay, 0, hysteresisMax)
    { }
    bool IsObservedPropertySettable() const override { return settable.load(); }

    std::atomic<bool> settable { true };
};

// A ramper whose clock and step period the test sets.
class TestRamper : public OcaRamper
{
public:
    TestRamper(unsigned int objectNumber, OcaProperty const &property, float minDuration = 0,
               float maxDuration = 100)
        : OcaRamper(objectNumber, true, OcaString("ramper"), minDuration, maxDuration, property)
    { }
    bool IsRampedPropertySettable() const override { return settable.load(); }
    std::uint32_t GetRampTimerPeriod() const override { return period.load(); }

    std::atomic<bool> settable { true };
    std::atomic<std::uint32_t> period { 10 };
    std::atomic<std::uint32_t> tick { 1000000 };
    std::atomic<std::uint64_t> timeOfDay { 0xE0000000ull << 32 };

protected:
    std::uint32_t CurrentTickCount() const override { return tick.load(); }
    std::uint64_t CurrentTimeOfDay() const override { return timeOfDay.load(); }
};

// A grouper whose hooks record their calls; CreateGroupProxy answers a scripted status and
// the proxy number 9000 + index.
class TestGrouper : public OcaGrouper
{
public:
    TestGrouper(unsigned int objectNumber, unsigned short maxGroups, unsigned short maxCitizens)
        : OcaGrouper(objectNumber, true, OcaString("grouper"), true, maxGroups, maxCitizens)
    { }
    OcaStatus CreateGroupProxy(unsigned short index, unsigned int &proxyONo) override;
    OcaStatus DeleteGroupProxy(unsigned short index, unsigned int proxyONo) override;
    void OnCitizenAdded(OcaGrouperCitizen const &citizen) override;
    void OnCitizenDeleted(OcaGrouperCitizen const &citizen) override;

    std::vector<std::string> calls() const;

    std::atomic<int> createStatus { 0 };
    std::atomic<int> deleteStatus { 0 };

private:
    void record(std::string text);
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// A library whose hooks record their calls; SetAccess may be refused.
class TestLibrary : public OcaLibrary
{
public:
    TestLibrary(unsigned int objectNumber, OcaLibVolType type,
                OcaLibAccess access = OCALIBACCESS_FULL)
        : OcaLibrary(objectNumber, true, OcaString("library"), type, access)
    { }
    bool CanSetAccess() const override { return canSetAccess; }
    void VolumeAdded(std::uint32_t id, ParamSetVolume const &) override { record("added", id); }
    void VolumeAdded(std::uint32_t id, PatchVolume const &) override { record("added", id); }
    void VolumeDeleted(std::uint32_t &id) override;
    void VolumeReplaced(std::uint32_t id, ParamSetVolume const &) override
    {
        record("replaced", id);
    }
    void VolumeReplaced(std::uint32_t id, PatchVolume const &) override { record("replaced", id); }

    using OcaLibrary::SetLastVolumeID;

    bool canSetAccess = true;
    std::vector<std::string> calls;
    // The Volumes events the delegate had seen when VolumeDeleted ran.
    AgentEventLog const *watched = nullptr;
    std::size_t eventsAtDelete = 0;

private:
    void record(char const *what, std::uint32_t id);
};

// The parameter-set delegate of blocks: applies by recording, answers scripted statuses.
class ScriptedParamSetDelegate : public OcaBlock::IParamSetDelegate
{
public:
    OcaStatus ApplyParamSetValue(OcaBlock &block, OcaBlob const &data) override;
    OcaStatus GetParamSetValue(OcaBlock &block, OcaBlob &data) override;

    // Blocks whose apply is refused with refuseStatus.
    std::vector<unsigned int> refusing;
    OcaStatus refuseStatus = OCASTATUS_DEVICE_ERROR;
    OcaBlob current;
    std::vector<unsigned int> applied;
};
