#pragma once

#include "IOcp1Service.h"
#include "LinuxDnssdRegistration.h"
#include "astrel_global.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AvahiServiceResolver;

// A DNS-SD service on the Avahi client library: one's own registration (see
// LinuxDnssdRegistration, whose reply thread does every call that waits for the daemon), or a
// remote service that a browser fills in (the resolver slot then holds the browser's running
// resolve).
class ASTREL_NO_EXPORT LinuxOcp1Service : public IOcp1Service
{
public:
    // Longest wait of one poll of the reply thread (seconds). Shutdown waits for the thread no
    // more: it ends on its own (see LinuxAvahiTeardowns).
    static constexpr int m_selectTime = LinuxAvahiClient::MaxPollMs / 1000;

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

    // Withdraws the registration without waiting for the daemon (its reply thread frees the
    // connection and ends on its own) and forgets everything but the interface index and the
    // last-seen tick. A Register after it starts a new registration at once.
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
    // The registration's answer, on its reply thread.
    void OnServiceRegisterReply(const LinuxDnssdRegistration::Answer &answer);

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

    // The registration running; a Shutdown hands it to LinuxAvahiTeardowns.
    std::unique_ptr<LinuxDnssdRegistration> m_registration;
};
