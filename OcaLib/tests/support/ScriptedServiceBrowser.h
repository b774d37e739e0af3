#pragma once

#include "Ocp1RecordingServices.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// One service as a scripted browser reports it.
struct ScriptedService
{
    std::string name;
    std::vector<std::string> txt;
    std::string ipAddress = "127.0.0.1";
    std::uint16_t port = 0;
    std::uint32_t interfaceIndex = 1;
};

// The maker's service for a device: "Quorvel <model> <serial>" with the standard TXT entries
// and the GUID, remote id and serial number.
ScriptedService makerService(const std::string &model, std::uint32_t guid, const std::string &remId,
                             const std::string &serial, std::uint16_t port,
                             const std::string &ipAddress = "127.0.0.1");

// A DNS-SD browser whose services are given by the test. Records Browse and ReconfirmService,
// can refuse Browse, and reports services from a thread of its own.
class ScriptedServiceBrowser : public IOcp1ServiceBrowser
{
public:
    struct BrowseCall
    {
        std::uint32_t interfaceIndex;
        std::string type;
        std::string domain;
        bool resolve;
    };

    ScriptedServiceBrowser();
    ~ScriptedServiceBrowser() override;

    ZeroConfStatusCode Browse(std::uint32_t interfaceIndex, const std::string &type,
                              const std::string &domain, bool resolve,
                              IOcp1ServiceBrowseReply &reply) override;
    bool ReconfirmService(const std::string &hostOrName) override;
    void Terminate(bool notify) override;

    // Reports the service on the browser's thread; false without a running browse.
    bool report(const ScriptedService &service, bool added = true);
    // Reports a failure answer without a service on the browser's thread (a failed resolve),
    // then, when stopped, the browse stopping (a failed connection); false without a browse.
    bool fail(ZeroConfStatusCode status, bool stopped);

    // What the browsers of the process were asked; the current one, or null.
    static std::vector<BrowseCall> browses();
    static std::vector<std::string> reconfirmed();
    static int terminated();
    static ScriptedServiceBrowser *current();
    // Browse answers this status from now on (0 succeeds).
    static void setBrowseResult(ZeroConfStatusCode result);
    static void clear();

private:
    IOcp1ServiceBrowseReply *m_reply = nullptr;
    std::mutex m_replyMutex;
};

// The recording OCP.1 factory whose browsers are scripted.
class ScriptedBrowserFactory : public Ocp1RecordingFactory
{
public:
    IOcp1ServiceBrowser *CreateServiceBrowser(std::uint16_t) const override
    {
        return new ScriptedServiceBrowser();
    }
};
