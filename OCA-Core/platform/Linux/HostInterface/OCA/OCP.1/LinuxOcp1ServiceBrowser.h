#pragma once

#include "IOcfThread.h"
#include "IOcp1ServiceBrowser.h"
#include "LinuxAvahiClient.h"
#include "LinuxOcfMutex.h"
#include "LinuxOcfThread.h"
#include "astrel_global.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AvahiServiceBrowser;
struct AvahiServiceResolver;
struct AvahiStringList;
class LinuxOcp1Service;

// Browses one DNS-SD service type in one domain on the Avahi client library, resolves every
// service found (host name, port, TXT strings and IPv4 address in one answer) and reports it
// found or gone. All work after Browse runs on the browser's own thread, the connection to the
// daemon included, so Browse returns without waiting for it; a connection that fails, at once
// or later, is reported as the browse stopping. ReconfirmService may be called from any thread
// and re-resolves the services it names on that thread; a service is otherwise resolved once,
// when it appears.
class LinuxOcp1ServiceBrowser : public IOcp1ServiceBrowser,
                                              public IOcfThread::IOcfThreadStart
{
public:
    // Starts a resolve for a found service; false when it could not start.
    using ResolveStart = std::function<bool(LinuxOcp1Service &service)>;

    // Longest wait of one poll round (seconds).
    static constexpr int m_selectTime = LinuxAvahiClient::MaxPollMs / 1000;
    // Wait for the thread in Terminate (ms).
    static constexpr std::int32_t m_joinTime = 1500;
    // Age after which an unresolved service is dropped and queued anew (ms).
    static constexpr std::uint32_t m_resolveTimeout = 20000;
    // Resolves running at once.
    static constexpr std::size_t m_maxResolves = 26;
    // Wait for the answers of one batch of re-resolves (ms).
    static constexpr int m_reconfirmWait = 1000;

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

    // The browse thread.
    void OnThreadExecute() override;
    const char *GetThreadName() const override { return "DNS-SD browser"; }

    // Test seam: replaces the start of a resolver and the age limit. Set while no thread runs.
    void SetResolveStart(ResolveStart start);
    void SetResolveTimeout(std::uint32_t ms) { m_resolveAge = ms; }
    // The default resolve start: an IPv4 service resolver of the daemon.
    bool StartAvahiResolve(LinuxOcp1Service &service);

    // Steps of a round, run by the browse thread (or by tests while no thread runs).
    // A browse answer: found (added) or gone.
    void HandleBrowseEvent(bool added, std::uint32_t interfaceIndex, const std::string &name,
                           const std::string &registrationType, const std::string &domain);
    void StartResolves();
    // Drops the unresolved services older than the age limit and queues them anew.
    void AgeOutUnresolved();
    std::size_t GetQueuedCount() const { return m_toResolve.size(); }
    std::size_t GetUnresolvedCount() const { return m_unresolved.size(); }
    std::size_t GetResolvedCount() const { return m_resolved.size(); }

private:
    enum class VerifyState { Waiting, Answered, Failed, Removed };
    struct Verify
    {
        LinuxOcp1Service *service;
        VerifyState state;
    };
    struct AvahiCallbacks;
    friend struct AvahiCallbacks;

    void Report(ZeroConfStatusCode status, bool added, IOcp1Service *service);
    // The client or its browser failed (error an Avahi code): reported as a failure answer and
    // as the browse stopping.
    void ReportStopped(int error);
    // Run first by the browse thread: connects the client and starts the browser. False when it
    // failed (reported) or Terminate came meanwhile.
    bool OpenBrowse();
    void Release(LinuxOcp1Service *service);
    bool RemoveService(std::vector<LinuxOcp1Service *> &list, const std::string &name,
                       std::uint32_t interfaceIndex);
    bool RemoveVerified(const std::string &name, std::uint32_t interfaceIndex);
    // error is 0 for an answer, else the resolver's failure.
    void OnResolved(AvahiServiceResolver *resolver, int error, const char *name, const char *type,
                    const char *domain, const char *hostName, const std::string &address,
                    std::uint16_t port, AvahiStringList *txt);
    bool ApplyResolve(LinuxOcp1Service &service, const char *name, const char *type,
                      const char *domain, const char *hostName, const std::string &address,
                      std::uint16_t port, AvahiStringList *txt);
    void ReconfirmLocal();
    LinuxOcp1Service *TakeMatch(const std::string &text);
    void VerifyBatch(std::size_t first, std::size_t end);
    void CloseBrowse();

    std::vector<LinuxOcp1Service *> m_unresolved;
    std::vector<LinuxOcp1Service *> m_toResolve;
    std::vector<LinuxOcp1Service *> m_resolved;
    // Services being re-resolved by a reconfirmation pass.
    std::vector<Verify> m_verify;
    std::vector<std::string> m_pendingReconfirms;
    LinuxOcfMutex m_reconfirmMutex;
    std::uint32_t m_interfaceIndex = 0;
    // Set by Browse; true here so that the round steps resolve without a Browse in tests.
    bool m_resolve = true;
    IOcp1ServiceBrowseReply *m_pReply = nullptr;
    LinuxOcfThread m_thread;
    bool m_threadStarted = false;
    std::atomic<bool> m_running { false };
    std::string m_domain;
    std::string m_registrationType;

    LinuxAvahiClient m_avahi;
    AvahiServiceBrowser *m_pBrowser = nullptr;
    ResolveStart m_resolveStart;
    std::uint32_t m_resolveAge = m_resolveTimeout;
    // A callback ran in this round.
    bool m_activity = false;
};
