#pragma once

#include "IOcfThread.h"
#include "IOcp1ServiceBrowser.h"
#include "LinuxAvahiClient.h"
#include "LinuxAvahiClientPool.h"
#include "LinuxAvahiTeardowns.h"
#include "LinuxOcfMutex.h"
#include "LinuxOcfThread.h"
#include "astrel_global.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AvahiServiceBrowser;
struct AvahiServiceResolver;
class LinuxOcp1Service;

// Browses one DNS-SD service type in one domain on the Avahi client library, resolves every
// service found (host name, port, TXT strings and IPv4 address in one answer) and reports it
// found or gone. All work after Browse runs on the browser's own thread, the connection to the
// daemon included, so Browse returns without waiting for it; a connection that fails, at once
// or later, is reported as the browse stopping. ReconfirmService may be called from any thread
// and re-resolves the services it names on that thread.
// A service is resolved when it appears, and its resolver stays open for the service's life:
// the daemon tells an open resolver when the service's records change, and a changed host,
// address, port or TXT record is reported as the service gone (with its old data) and found
// again (with the new). The resolvers are spread over clients of their own (see
// LinuxAvahiClientPool), apart from the browser's client.
// One browse of a LinuxOcp1ServiceBrowser: a Terminate that finds the thread inside a call to
// the daemon leaves the browse to it (see Terminate) instead of waiting for the answer.
class ASTREL_NO_EXPORT LinuxDnssdBrowse : public IOcfThread::IOcfThreadStart,
                                          public LinuxAvahiTeardowns::Teardown
{
public:
    // Starts a resolve for a found service; false when it could not start.
    using ResolveStart = std::function<bool(LinuxOcp1Service &service)>;

    // Longest wait of one poll round (seconds).
    static constexpr int m_selectTime = LinuxAvahiClient::MaxPollMs / 1000;
    // Wait for the thread in a Terminate that reports what it held (ms).
    static constexpr std::int32_t m_joinTime = 1500;
    // Wait for the thread in a Terminate that reports nothing (ms): one that is not inside a
    // call to the daemon ends well within it.
    static constexpr std::int32_t m_quietJoinTime = 200;
    // Age after which an unresolved service is dropped and queued anew (ms).
    static constexpr std::uint32_t m_resolveTimeout = 20000;
    // Resolves running at once.
    static constexpr std::size_t m_maxResolves = 26;
    // Wait for the answers of one batch of re-resolves (ms).
    static constexpr int m_reconfirmWait = 1000;

    // maxServices only reserves room in the service lists; it is no limit.
    explicit LinuxDnssdBrowse(std::uint16_t maxServices);
    ~LinuxDnssdBrowse() override;
    LinuxDnssdBrowse(const LinuxDnssdBrowse &) = delete;
    LinuxDnssdBrowse &operator=(const LinuxDnssdBrowse &) = delete;

    ZeroConfStatusCode Browse(std::uint32_t interfaceIndex, const std::string &registrationType,
                              const std::string &domain, bool resolve,
                              IOcp1ServiceBrowser::IOcp1ServiceBrowseReply &reply);
    // Queues a host name, address text or service name for the next round; always true.
    bool ReconfirmService(const std::string &hostOrName);
    // Stops the browse and gives every service back (reported gone first with notify): true.
    // False when the thread did not end within the join time (it waits inside a call to the
    // daemon): the browse then reports nothing more and touches the service pool no more, the
    // thread gives its services and its connection up as it ends, and the caller hands the
    // object to LinuxAvahiTeardowns.
    bool Terminate(bool notify);
    bool JoinWithin(std::int32_t ms) override;

    // The browse thread.
    void OnThreadExecute() override;
    const char *GetThreadName() const override { return "DNS-SD browser"; }

    // Test seam: replaces the start of a resolver and the age limit. Set while no thread runs.
    void SetResolveStart(ResolveStart start);
    void SetResolveTimeout(std::uint32_t ms) { m_resolveAge = ms; }
    // The default resolve start: an IPv4 service resolver of the daemon, on the client of the
    // service's client slot.
    bool StartAvahiResolve(LinuxOcp1Service &service);

    // What a resolver answered.
    struct ResolveAnswer
    {
        std::string name;
        std::string type;
        std::string domain;
        std::string hostName;
        std::string address;
        std::uint16_t port = 0;
        std::vector<std::string> txt;
    };

    // Steps of a round, run by the browse thread (or by tests while no thread runs).
    // A browse answer: found (added) or gone.
    void HandleBrowseEvent(bool added, std::uint32_t interfaceIndex, const std::string &name,
                           const std::string &registrationType, const std::string &domain);
    void StartResolves();
    // Drops the unresolved services older than the age limit and queues them anew.
    void AgeOutUnresolved();
    // The answer of the service's resolver: error 0 for found (first or again), else the
    // resolver's failure.
    void HandleResolve(LinuxOcp1Service &service, int error, const ResolveAnswer &answer);
    std::size_t GetQueuedCount() const;
    std::size_t GetUnresolvedCount() const { return m_unresolved.size(); }
    std::size_t GetResolvedCount() const;
    // Resolves held per client slot, and the most a client holds.
    std::vector<std::size_t> GetClientLoads() const { return m_clients.GetLoads(); }
    std::size_t GetClientBudget() const { return m_clients.GetBudget(); }

private:
    enum class VerifyState { Waiting, Answered, Failed, Removed };
    struct Verify
    {
        LinuxOcp1Service *service;
        VerifyState state;
        // Reported found with the data it holds.
        bool reported;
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
    // Frees the service's resolve (and its room on its client) and gives the object back.
    void Release(LinuxOcp1Service *service);
    // Takes room on a client and starts the service's resolve; false (nothing held) when it
    // could not start.
    bool BeginResolve(LinuxOcp1Service &service);
    // Frees the service's resolve, if any, and gives its room on its client back.
    void DropResolve(LinuxOcp1Service &service);
    // The held service of that name answering for that interface, or nullptr.
    LinuxOcp1Service *FindHeld(const std::string &name, std::uint32_t interfaceIndex) const;
    bool RemoveService(const std::string &name, std::uint32_t interfaceIndex);
    Verify *FindVerify(const LinuxOcp1Service *service);
    // A found again from a resolver kept open: a change is reported as gone and found.
    void HandleChange(LinuxOcp1Service &service, const ResolveAnswer &answer);
    bool ApplyResolve(LinuxOcp1Service &service, const ResolveAnswer &answer);
    static bool SameAnswer(const LinuxOcp1Service &service, const ResolveAnswer &answer);
    void ReconfirmLocal();
    // Takes the first service the text names out of its list, its resolve dropped; reported
    // says whether it was reported found.
    LinuxOcp1Service *TakeMatch(const std::string &text, bool &reported);
    void VerifyBatch(std::size_t first, std::size_t end);
    void CloseBrowse();
    // The rounds of the thread, until Terminate or a failure.
    void RunRounds();
    // Run by the thread of an abandoned browse as it ends: its connection and its services go.
    void GiveUpAbandoned();
    // Closes the connection (the resolves go with it) and takes every service held out of the
    // lists, for the caller to give back.
    std::vector<LinuxOcp1Service *> CloseAndTakeHeld();

    std::vector<LinuxOcp1Service *> m_unresolved;
    // The services waiting for a resolve, the resolved ones, every service held (in any list or being verified) by name, and
    // the services of the resolvers running or kept open; of this source's own, so that the
    // library's exports name none of its internal types.
    struct Index;
    std::unique_ptr<Index> m_index;
    // Services being re-resolved by a reconfirmation pass.
    std::vector<Verify> m_verify;
    std::vector<std::string> m_pendingReconfirms;
    LinuxOcfMutex m_reconfirmMutex;
    std::uint32_t m_interfaceIndex = 0;
    // Set by Browse; true here so that the round steps resolve without a Browse in tests.
    bool m_resolve = true;
    // Guards the reply and the service pool against a Terminate that leaves the browse to its
    // thread (m_abandoned).
    std::mutex m_outsideMutex;
    IOcp1ServiceBrowser::IOcp1ServiceBrowseReply *m_pReply = nullptr;
    std::atomic<bool> m_abandoned { false };
    // Set by Terminate: no further resolve starts (m_running is also false while tests drive
    // the round steps without a thread).
    std::atomic<bool> m_terminating { false };
    LinuxOcfThread m_thread;
    bool m_threadStarted = false;
    std::atomic<bool> m_running { false };
    std::string m_domain;
    std::string m_registrationType;

    LinuxAvahiClient m_avahi;
    AvahiServiceBrowser *m_pBrowser = nullptr;
    // The clients the resolvers run on, on the loop of m_avahi.
    LinuxAvahiClientPool m_clients;
    ResolveStart m_resolveStart;
    std::uint32_t m_resolveAge = m_resolveTimeout;
    // A callback ran in this round.
    bool m_activity = false;
};
