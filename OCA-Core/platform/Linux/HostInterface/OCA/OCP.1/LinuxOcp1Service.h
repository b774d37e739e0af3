#pragma once

#include "IOcfThread.h"
#include "IOcp1Service.h"
#include "LinuxAvahiClient.h"
#include "astrel_global.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct AvahiEntryGroup;
struct AvahiServiceResolver;
struct AvahiStringList;
class LinuxOcfThread;

// A DNS-SD service on the Avahi client library: one's own registration, announced through an
// entry group whose answers a reply thread of its own watches, or a remote service that a
// browser fills in (the resolver slot then holds the browser's running resolve).
class ASTREL_NO_EXPORT LinuxOcp1Service : public IOcp1Service, public IOcfThread::IOcfThreadStart
{
public:
    // Longest wait of one poll of the reply thread (seconds).
    static constexpr int m_selectTime = LinuxAvahiClient::MaxPollMs / 1000;
    // Wait for the reply thread at Shutdown (ms).
    static constexpr std::int32_t m_joinTime = 5000;

    LinuxOcp1Service() = default;
    ~LinuxOcp1Service() override;
    LinuxOcp1Service(const LinuxOcp1Service &) = delete;
    LinuxOcp1Service &operator=(const LinuxOcp1Service &) = delete;

    ZeroConfStatusCode Register(std::uint32_t interfaceIndex, const std::string &name,
                                const std::string &registrationType, std::uint16_t port,
                                const std::vector<std::string> &txtRecords,
                                const std::string &domain,
                                IOcp1ServiceRegisterReply *reply) override;
    // The text getters return references that stay valid until the next register reply.
    const std::string &GetName() const override;
    const std::string &GetRegistrationType() const override;
    std::string GetFullName() const override;
    const std::string &GetHostName() const override;
    const std::string &GetHostIpAddress() const override;
    std::uint16_t GetPort() const override;
    const std::vector<std::string> &GetTxtRecord() const override;
    const std::string &GetDomainName() const override;
    std::uint32_t GetInterfaceIndex() const override;
    void Dispose() override;
    void SetBrowsedParameters(std::uint32_t interfaceIndex, const std::string &name,
                              const std::string &registrationType,
                              const std::string &domain) override;
    bool SetParameters(const std::string &fullName, const std::string &hostName, std::uint16_t port,
                       const std::vector<std::string> &txtRecords) override;
    void SetIPAddress(const std::string &address) override;

    // The reply thread.
    void OnThreadExecute() override;

    // Stops the reply thread, withdraws the registration and forgets everything but the
    // interface index and the last-seen tick.
    void Shutdown();
    // False while never browsed; else whether at least ms have passed since browsing (at
    // tick `now` in the second form).
    bool IsAgedOut(std::uint32_t ms) const;
    bool IsAgedOut(std::uint32_t ms, std::uint32_t now) const;
    // Dates the service as browsed at `tick` (SetBrowsedParameters takes the current tick).
    void SetLastSeenTick(std::uint32_t tick);

    // The browser's resolve, running or kept open for changes (owned; freed by
    // DeallocateResolver or Shutdown, or with the browser's client once forgotten here).
    void SetResolver(AvahiServiceResolver *resolver) { m_pResolver = resolver; }
    AvahiServiceResolver *GetResolver() const { return m_pResolver; }
    void DeallocateResolver();
    // The slot of the browser's client that the resolve takes room on (the browser's own
    // bookkeeping; none while the service holds no resolve).
    void SetClientSlot(std::size_t slot) { m_clientSlot = slot; }
    std::size_t GetClientSlot() const { return m_clientSlot; }

    static bool FindNoCase(const std::string &text, const std::string &part);
    // DNS-SD and Avahi error codes as ZeroConfStatusCode; unknown ones are logged.
    static ZeroConfStatusCode ConvertErrorCode(int error);

private:
    // Register's part that waits for no answer: the loop, the names and the TXT list.
    bool PrepareRegistration(std::uint32_t interfaceIndex, const std::string &name,
                             const std::string &registrationType, const std::string &domain,
                             const std::vector<std::uint8_t> &record, int &error);
    // Run first by the reply thread: connects the client and commits the entry group. False
    // with the Avahi error, or with AVAHI_OK when Shutdown came meanwhile.
    bool OpenRegistration(int &error);
    void LogRegisterFailure(int error) const;
    int AddAndCommit();
    void Rename();
    void CloseRegistration();
    void OnServiceRegisterReply(int error);
    void OnClientState(AvahiClient *client, int state);
    void OnGroupState(AvahiEntryGroup *group, int state);
    // The Avahi callbacks, passing each answer to the object given as context.
    struct AvahiCallbacks;
    friend struct AvahiCallbacks;

    // Guards the fields that the reply thread writes.
    mutable std::mutex m_fieldMutex;
    AvahiServiceResolver *m_pResolver = nullptr;
    std::size_t m_clientSlot = static_cast<std::size_t>(-1);
    IOcp1ServiceRegisterReply *m_pReply = nullptr;
    std::string m_name;
    std::string m_registrationType;
    std::string m_domain;
    std::string m_hostName;
    std::string m_hostIpAddress;
    std::uint16_t m_port = 0;
    std::uint32_t m_interfaceIndex = 0;
    std::vector<std::string> m_txtRecord;
    std::uint32_t m_lastSeenTick = 0;
    bool m_browsed = false;
    LinuxOcfThread *m_pThread = nullptr;
    std::atomic<bool> m_running { false };

    // The registration; touched by the caller before the reply thread starts and after it
    // ended, else by the reply thread alone.
    LinuxAvahiClient m_avahi;
    AvahiEntryGroup *m_pGroup = nullptr;
    AvahiStringList *m_pTxtList = nullptr;
    int m_avahiInterface = -1;
    std::string m_avahiName;
    // The name and type as Register was given them, for its log lines.
    std::string m_requestedName;
    std::string m_requestedType;
    std::string m_avahiType;
    std::string m_avahiDomain;
    std::uint16_t m_avahiPort = 0;
    bool m_readdWhenRunning = false;
};
