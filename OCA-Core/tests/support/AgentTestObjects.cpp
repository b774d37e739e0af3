#include "AgentTestObjects.h"

#include "OcaGrouperStatusChangeEventData.h"
#include "OcaLibraryManager.h"
#include "OcaObservationEventData.h"
#include "OcaRampEndEventData.h"
#include "Ocp1Writer.h"

#include <algorithm>
#include <cstdio>

namespace {
Ocp1TestStack::Options AgentStackOptions(ManualTimerFactory const &timers, std::uint16_t timerCount)
{
    Ocp1TestStack::Options options;
    options.timerCount = timerCount;
    options.runLoop = false;
    options.createNetwork = false;
    options.controllerHandler = false;
    options.hostFactory = &timers;
    return options;
}

std::string Describe(OcaEventData const &eventData)
{
    char text[96];
    if (auto const *observation = dynamic_cast<OcaObservationEventData const *>(&eventData)) {
        std::snprintf(text, sizeof text, "Observation %g", observation->GetReading());
    } else if (auto const *end = dynamic_cast<OcaRampEndEventData const *>(&eventData)) {
        std::snprintf(text, sizeof text, "RampEnd %s", end->GetComplete() ? "true" : "false");
    } else if (auto const *status =
                   dynamic_cast<OcaGrouperStatusChangeEventData const *>(&eventData)) {
        std::snprintf(text, sizeof text, "Status %u %u %d",
                      static_cast<unsigned int>(status->GetGroupIndex()),
                      static_cast<unsigned int>(status->GetCitizenIndex()),
                      static_cast<int>(status->GetChangeType()));
    } else {
        // A property change: the property ID follows the event header, the change type is
        // the last byte.
        Ocp1Writer writer;
        std::vector<unsigned char> bytes(eventData.GetSize(writer));
        unsigned char *cursor = bytes.data();
        eventData.Marshal(&cursor, writer);
        if (bytes.size() < 13) {
            return "Event";
        }
        std::snprintf(text, sizeof text, "Changed %u.%u %u", (bytes[8] << 8) | bytes[9],
                      (bytes[10] << 8) | bytes[11], static_cast<unsigned int>(bytes.back()));
    }
    return text;
}
} // namespace

void AgentEventLog::OnEvent(OcaEventData const &eventData)
{
    std::string text = Describe(eventData);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.push_back(std::move(text));
    m_data.emplace_back(eventData.Clone());
}

std::vector<std::string> AgentEventLog::take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> texts;
    texts.swap(m_texts);
    m_data.clear();
    return texts;
}

std::vector<std::string> AgentEventLog::peek() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
}

AgentTestDevice::AgentTestDevice(std::uint16_t timerCount)
    : stack(sink, AgentStackOptions(timers, timerCount), true)
{ }

AgentTestDevice::~AgentTestDevice()
{
    OcaLibraryManager::FreeInstance();
}

int AgentTestDevice::count(std::string const &text) const
{
    int found = 0;
    for (auto const &entry : sink.entries()) {
        found += entry.line.find(text) != std::string::npos ? 1 : 0;
    }
    return found;
}

ManualTimer *AgentTestDevice::lastTimer() const
{
    std::size_t const made = timers.records().size();
    return made == 0 ? nullptr : timers.timer(made - 1);
}

std::shared_ptr<ManualTimerRecord> AgentTestDevice::lastRecord() const
{
    auto const records = timers.records();
    return records.empty() ? nullptr : records.back();
}

OcaStatus TestGrouper::CreateGroupProxy(unsigned short index, unsigned int &proxyONo)
{
    record("create " + std::to_string(index));
    proxyONo = 9000u + index;
    return static_cast<OcaStatus>(createStatus.load());
}

OcaStatus TestGrouper::DeleteGroupProxy(unsigned short index, unsigned int proxyONo)
{
    record("delete " + std::to_string(index) + " " + std::to_string(proxyONo));
    return static_cast<OcaStatus>(deleteStatus.load());
}

void TestGrouper::OnCitizenAdded(OcaGrouperCitizen const &citizen)
{
    record("added " + std::to_string(citizen.GetIndex()));
}

void TestGrouper::OnCitizenDeleted(OcaGrouperCitizen const &citizen)
{
    record("deleted " + std::to_string(citizen.GetIndex()));
}

std::vector<std::string> TestGrouper::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void TestGrouper::record(std::string text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(text));
}

void TestLibrary::VolumeDeleted(std::uint32_t &id)
{
    record("deleted", id);
    eventsAtDelete = watched != nullptr ? watched->peek().size() : 0;
}

void TestLibrary::record(char const *what, std::uint32_t id)
{
    calls.push_back(std::string(what) + " " + std::to_string(id));
}

OcaStatus ScriptedParamSetDelegate::ApplyParamSetValue(OcaBlock &block, OcaBlob const &)
{
    if (std::find(refusing.begin(), refusing.end(), block.GetObjectNumber()) != refusing.end()) {
        return refuseStatus;
    }
    applied.push_back(block.GetObjectNumber());
    return OCASTATUS_OK;
}

OcaStatus ScriptedParamSetDelegate::GetParamSetValue(OcaBlock &, OcaBlob &data)
{
    data = current;
    return OCASTATUS_OK;
}
