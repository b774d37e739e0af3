#pragma once

#include "IOcp1ServiceBrowser.h"
#include "LinuxDnssdBrowse.h"
#include "astrel_global.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LinuxOcp1Service;

// The DNS-SD browser of the Avahi client library (see LinuxDnssdBrowse, which does the
// browsing). Terminate waits for no answer of the daemon: a browse whose thread is inside a
// call to it is left to that thread (handed to LinuxAvahiTeardowns), and the next Browse starts
// a new one at once.
class LinuxOcp1ServiceBrowser : public IOcp1ServiceBrowser
{
public:
    using ResolveStart = LinuxDnssdBrowse::ResolveStart;
    using ResolveAnswer = LinuxDnssdBrowse::ResolveAnswer;
    static constexpr int m_selectTime = LinuxDnssdBrowse::m_selectTime;
    static constexpr std::int32_t m_joinTime = LinuxDnssdBrowse::m_joinTime;
    static constexpr std::uint32_t m_resolveTimeout = LinuxDnssdBrowse::m_resolveTimeout;
    static constexpr std::size_t m_maxResolves = LinuxDnssdBrowse::m_maxResolves;
    static constexpr int m_reconfirmWait = LinuxDnssdBrowse::m_reconfirmWait;

    // maxServices only reserves room in the service lists; it is no limit.
    explicit LinuxOcp1ServiceBrowser(std::uint16_t maxServices);
    ~LinuxOcp1ServiceBrowser() override;
    LinuxOcp1ServiceBrowser(const LinuxOcp1ServiceBrowser &) = delete;
    LinuxOcp1ServiceBrowser &operator=(const LinuxOcp1ServiceBrowser &) = delete;

    ZeroConfStatusCode Browse(std::uint32_t interfaceIndex, const std::string &registrationType,
                              const std::string &domain, bool resolve,
                              IOcp1ServiceBrowseReply &reply) override;
    // Queues a host name, address text or service name for the next round; always true.
    bool ReconfirmService(const std::string &hostOrName) override;
    void Terminate(bool notify) override;

    // Test seam: replaces the start of a resolver and the age limit. Set while no thread runs;
    // kept for the browses that follow.
    void SetResolveStart(ResolveStart start);
    void SetResolveTimeout(std::uint32_t ms);
    // The current browse, whose steps and figures tests run and read while no thread runs
    // (see LinuxDnssdBrowse).
    LinuxDnssdBrowse &CurrentBrowse() { return *m_browse; }
    const LinuxDnssdBrowse &CurrentBrowse() const { return *m_browse; }

private:
    // A fresh browse with the seams set.
    std::unique_ptr<LinuxDnssdBrowse> MakeBrowse() const;

    std::uint16_t m_maxServices;
    ResolveStart m_resolveStart;
    std::uint32_t m_resolveAge = LinuxDnssdBrowse::m_resolveTimeout;
    // Guards the swap of the browse against ReconfirmService from other threads.
    mutable std::mutex m_browseMutex;
    std::unique_ptr<LinuxDnssdBrowse> m_browse;
};
