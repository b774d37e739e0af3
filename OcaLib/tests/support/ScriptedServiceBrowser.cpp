#include "ScriptedServiceBrowser.h"

#include <cstdio>
#include <thread>

namespace {

struct State
{
    std::mutex mutex;
    std::vector<ScriptedServiceBrowser::BrowseCall> browses;
    std::vector<std::string> reconfirmed;
    int terminated = 0;
    ZeroConfStatusCode browseResult = ZeroConfStatusSuccess;
    ScriptedServiceBrowser *current = nullptr;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

ScriptedService makerService(const std::string &model, std::uint32_t guid, const std::string &remId,
                             const std::string &serial, std::uint16_t port,
                             const std::string &ipAddress)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", guid);
    ScriptedService service;
    service.name = "Quorvel " + model + " " + serial;
    service.txt = { "txtvers=1", "protovers=1", std::string("qv_guid=") + hex, "qv_remid=" + remId,
                    "qv_serialnumber=" + serial };
    service.ipAddress = ipAddress;
    service.port = port;
    return service;
}

ScriptedServiceBrowser::ScriptedServiceBrowser()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().current = this;
}

ScriptedServiceBrowser::~ScriptedServiceBrowser()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().current == this) {
        state().current = nullptr;
    }
}

ZeroConfStatusCode ScriptedServiceBrowser::Browse(std::uint32_t interfaceIndex,
                                                  const std::string &type,
                                                  const std::string &domain, bool resolve,
                                                  IOcp1ServiceBrowseReply &reply)
{
    ZeroConfStatusCode result;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().browses.push_back({ interfaceIndex, type, domain, resolve });
        result = state().browseResult;
    }
    if (result == ZeroConfStatusSuccess) {
        std::lock_guard<std::mutex> lock(m_replyMutex);
        m_reply = &reply;
    }
    return result;
}

bool ScriptedServiceBrowser::ReconfirmService(const std::string &hostOrName)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().reconfirmed.push_back(hostOrName);
    return true;
}

void ScriptedServiceBrowser::Terminate(bool)
{
    {
        std::lock_guard<std::mutex> lock(m_replyMutex);
        m_reply = nullptr;
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    ++state().terminated;
}

bool ScriptedServiceBrowser::report(const ScriptedService &service, bool added)
{
    std::lock_guard<std::mutex> lock(m_replyMutex);
    if (m_reply == nullptr) {
        return false;
    }
    Ocp1RecordingService resolved;
    resolved.SetBrowsedParameters(service.interfaceIndex, service.name, "_oca._tcp", "local");
    resolved.SetParameters(service.name, "host.local", service.port, service.txt);
    resolved.SetIPAddress(service.ipAddress);
    IOcp1ServiceBrowseReply *reply = m_reply;
    std::thread browserThread(
        [&] { reply->OnServiceBrowseReply(ZeroConfStatusSuccess, added, &resolved); });
    browserThread.join();
    return true;
}

bool ScriptedServiceBrowser::fail(ZeroConfStatusCode status, bool stopped)
{
    std::lock_guard<std::mutex> lock(m_replyMutex);
    if (m_reply == nullptr) {
        return false;
    }
    IOcp1ServiceBrowseReply *reply = m_reply;
    std::thread browserThread([&] {
        reply->OnServiceBrowseReply(status, false, nullptr);
        if (stopped) {
            reply->OnServiceBrowseStopped(status);
        }
    });
    browserThread.join();
    return true;
}

std::vector<ScriptedServiceBrowser::BrowseCall> ScriptedServiceBrowser::browses()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().browses;
}

std::vector<std::string> ScriptedServiceBrowser::reconfirmed()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().reconfirmed;
}

int ScriptedServiceBrowser::terminated()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().terminated;
}

ScriptedServiceBrowser *ScriptedServiceBrowser::current()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().current;
}

void ScriptedServiceBrowser::setBrowseResult(ZeroConfStatusCode result)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().browseResult = result;
}

void ScriptedServiceBrowser::clear()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().browses.clear();
    state().reconfirmed.clear();
    state().terminated = 0;
    state().browseResult = ZeroConfStatusSuccess;
}
