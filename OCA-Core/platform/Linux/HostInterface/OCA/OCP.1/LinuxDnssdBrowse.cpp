#include "LinuxDnssdBrowse.h"

#include "IOcfTimer.h"
#include "LinuxDnssdText.h"
#include "LinuxOcp1Service.h"
#include "OcfLog.h"
#include "Ocp1HostInterface.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/domain.h>
#include <avahi-common/error.h>
#include <avahi-common/strlst.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>


namespace {
std::uint32_t ToIndex(AvahiIfIndex interface)
{
    return interface < 0 ? 0 : static_cast<std::uint32_t>(interface);
}

AvahiIfIndex ToAvahiIndex(std::uint32_t interfaceIndex)
{
    return interfaceIndex == 0 ? AVAHI_IF_UNSPEC : static_cast<AvahiIfIndex>(interfaceIndex);
}

const char *OrEmpty(const char *text)
{
    return text != nullptr ? text : "";
}

std::string AddressText(const AvahiAddress *address)
{
    if (address == nullptr) {
        return std::string();
    }
    if (address->proto == AVAHI_PROTO_INET) {
        return LinuxDnssdText::FormatAddress(
            reinterpret_cast<const std::uint8_t *>(&address->data.ipv4.address), 4);
    }
    if (address->proto == AVAHI_PROTO_INET6) {
        return LinuxDnssdText::FormatAddress(address->data.ipv6.address, 16);
    }
    return std::string();
}

// The strings of a resolved TXT record in their order on the wire. The resolver's list holds
// them head first, unlike the lists avahi builds itself (head last), which serialise reversed;
// so the serialised record is split and turned round.
std::vector<std::string> TxtStrings(AvahiStringList *txt)
{
    std::size_t size = 0;
    for (AvahiStringList *entry = txt; entry != nullptr;
         entry = avahi_string_list_get_next(entry)) {
        size += 1 + std::min<std::size_t>(avahi_string_list_get_size(entry), 255);
    }
    std::vector<std::uint8_t> record(size);
    size = record.empty() ? 0 : avahi_string_list_serialize(txt, record.data(), record.size());
    std::vector<std::string> strings =
        LinuxDnssdText::SplitTxtRecord(record.data(), std::min(size, record.size()));
    std::reverse(strings.begin(), strings.end());
    return strings;
}

// A service as the browser's indexes hold it: a type of this source alone, so that what the
// standard containers make of it stays inside the library.
struct Held
{
    Held(LinuxOcp1Service *held)
        : service(held)
    {
    }
    operator LinuxOcp1Service *() const { return service; }
    LinuxOcp1Service &operator*() const { return *service; }
    LinuxOcp1Service *operator->() const { return service; }
    friend bool operator==(const Held &one, const Held &other) { return one.service == other.service; }

    LinuxOcp1Service *service;
};

struct HeldHash
{
    std::size_t operator()(const Held &held) const
    {
        return std::hash<LinuxOcp1Service *>()(held.service);
    }
};
} // namespace

struct LinuxDnssdBrowse::Index
{
    std::deque<Held> toResolve;
    std::unordered_set<Held, HeldHash> resolved;
    std::unordered_multimap<std::string, Held> byName;
    std::unordered_map<AvahiServiceResolver *, Held> byResolver;
};

struct LinuxDnssdBrowse::AvahiCallbacks
{
    static void Client(AvahiClient *client, AvahiClientState state, void *context)
    {
        auto *browser = static_cast<LinuxDnssdBrowse *>(context);
        // Also called from within avahi_client_new, before the client is stored.
        if (state == AVAHI_CLIENT_FAILURE && browser->m_avahi.Get() != nullptr) {
            browser->m_activity = true;
            browser->ReportStopped(avahi_client_errno(client));
        }
    }

    static void Browse(AvahiServiceBrowser *serviceBrowser, AvahiIfIndex interface, AvahiProtocol,
                       AvahiBrowserEvent event, const char *name, const char *type,
                       const char *domain, AvahiLookupResultFlags, void *context)
    {
        auto *browser = static_cast<LinuxDnssdBrowse *>(context);
        browser->m_activity = true;
        switch (event) {
        case AVAHI_BROWSER_NEW:
        case AVAHI_BROWSER_REMOVE:
            browser->HandleBrowseEvent(event == AVAHI_BROWSER_NEW, ToIndex(interface),
                                       OrEmpty(name), OrEmpty(type), OrEmpty(domain));
            break;
        case AVAHI_BROWSER_FAILURE:
            browser->ReportStopped(
                avahi_client_errno(avahi_service_browser_get_client(serviceBrowser)));
            break;
        default:
            break;
        }
    }

    // A client of the pool that the resolvers run on.
    static void ResolveClient(AvahiClient *client, AvahiClientState state, void *)
    {
        // The resolvers on it answer no more; the browser's own client reports a daemon gone.
        if (state == AVAHI_CLIENT_FAILURE) {
            OCA_LOG_WARNING("A resolve connection to the mDNS daemon failed, errorcode=%d",
                            avahi_client_errno(client));
        }
    }

    static void Resolve(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol,
                        AvahiResolverEvent event, const char *name, const char *type,
                        const char *domain, const char *hostName, const AvahiAddress *address,
                        uint16_t port, AvahiStringList *txt, AvahiLookupResultFlags, void *context)
    {
        auto *browser = static_cast<LinuxDnssdBrowse *>(context);
        browser->m_activity = true;
        int error = AVAHI_OK;
        if (event != AVAHI_RESOLVER_FOUND) {
            error = avahi_client_errno(avahi_service_resolver_get_client(resolver));
            error = error != AVAHI_OK ? error : AVAHI_ERR_FAILURE;
        }
        const auto held = browser->m_index->byResolver.find(resolver);
        if (held == browser->m_index->byResolver.end()) {
            if (error != AVAHI_OK) {
                browser->Report(LinuxOcp1Service::ConvertErrorCode(error), false, nullptr);
            } else {
                OCA_LOG_WARNING("Resolved a service that was not discovered by browsing "
                                "(fullname %s, hosttarget %s)",
                                OrEmpty(name), OrEmpty(hostName));
            }
            return;
        }
        ResolveAnswer answer;
        if (error == AVAHI_OK) {
            answer = ResolveAnswer { OrEmpty(name),     OrEmpty(type),        OrEmpty(domain),
                                     OrEmpty(hostName), AddressText(address), port,
                                     TxtStrings(txt) };
        }
        browser->HandleResolve(*held->second, error, answer);
    }
};

LinuxDnssdBrowse::LinuxDnssdBrowse(std::uint16_t maxServices)
    : m_index(std::make_unique<Index>())
{
    m_unresolved.reserve(maxServices);
    m_index->resolved.reserve(maxServices);
}

LinuxDnssdBrowse::~LinuxDnssdBrowse()
{
    if (m_abandoned.load()) {
        // Destroyed once its thread has ended (see LinuxAvahiTeardowns), which may have ended
        // before it saw itself abandoned.
        m_thread.Terminate();
        GiveUpAbandoned();
        return;
    }
    // The owner terminates first; this only makes sure no thread outlives the object.
    Terminate(false);
}

std::size_t LinuxDnssdBrowse::GetQueuedCount() const
{
    return m_index->toResolve.size();
}

std::size_t LinuxDnssdBrowse::GetResolvedCount() const
{
    return m_index->resolved.size();
}

void LinuxDnssdBrowse::SetResolveStart(ResolveStart start)
{
    m_resolveStart = std::move(start);
}

ZeroConfStatusCode LinuxDnssdBrowse::Browse(std::uint32_t interfaceIndex,
                                                   const std::string &registrationType,
                                                   const std::string &domain, bool resolve,
                                                   IOcp1ServiceBrowser::IOcp1ServiceBrowseReply &reply)
{
    if (m_pReply != nullptr) {
        OCA_LOG_ERROR("%s", "Calling Browse twice on the same service browser");
        return ZeroConfStatusRefused;
    }
    m_pReply = &reply;
    m_terminating = false;
    m_resolve = resolve;
    m_interfaceIndex = interfaceIndex;
    m_domain = domain;
    m_registrationType = registrationType;

    // The connection waits for the bus and the daemon: the browse thread makes it (OpenBrowse)
    // and reports a failure as it would a later one. Only the loop is made here.
    int error = AVAHI_OK;
    if (!m_avahi.OpenLoop(error)) {
        OCA_LOG_ERROR("Browsing for services of type %s failed, errorcode=%d",
                      registrationType.c_str(), error);
        CloseBrowse();
        return LinuxOcp1Service::ConvertErrorCode(error);
    }

    m_running = true;
    if (!m_thread.Initialize(*this)) {
        OCA_LOG_ERROR("%s", "Initializing the browse reply checking thread failed");
        m_running = false;
        return ZeroConfStatusUnknownError;
    }
    m_threadStarted = true;
    if (!m_thread.Start()) {
        OCA_LOG_ERROR("%s", "Starting the browse reply checking thread failed");
        m_running = false;
        return ZeroConfStatusUnknownError;
    }
    return ZeroConfStatusSuccess;
}

bool LinuxDnssdBrowse::ReconfirmService(const std::string &hostOrName)
{
    m_reconfirmMutex.Take();
    m_pendingReconfirms.push_back(hostOrName);
    m_reconfirmMutex.Release();
    return true;
}

bool LinuxDnssdBrowse::Terminate(bool notify)
{
    if (m_abandoned.load()) {
        // Left to its thread already: only the end of that thread is awaited (by the holder).
        return JoinWithin(0);
    }
    m_terminating = true;
    m_running = false;
    if (m_threadStarted) {
        m_avahi.Wakeup();
        if (!m_thread.Join(notify ? m_joinTime : m_quietJoinTime)) {
            // Inside a call to the daemon: waiting for its answer would hold the caller.
            std::lock_guard<std::mutex> lock(m_outsideMutex);
            m_pReply = nullptr;
            m_abandoned = true;
            return false;
        }
        m_thread.Terminate();
        m_threadStarted = false;
    }
    for (LinuxOcp1Service *service : CloseAndTakeHeld()) {
        if (notify) {
            Report(ZeroConfStatusSuccess, false, service);
        }
        Release(service);
    }
    m_index->byName.clear();
    m_reconfirmMutex.Take();
    m_pendingReconfirms.clear();
    m_reconfirmMutex.Release();
    m_pReply = nullptr;
    return true;
}

bool LinuxDnssdBrowse::JoinWithin(std::int32_t ms)
{
    return !m_threadStarted || m_thread.Join(ms);
}

void LinuxDnssdBrowse::GiveUpAbandoned()
{
    for (LinuxOcp1Service *service : CloseAndTakeHeld()) {
        Release(service);
    }
    m_index->byName.clear();
}

std::vector<LinuxOcp1Service *> LinuxDnssdBrowse::CloseAndTakeHeld()
{
    for (Verify &verify : m_verify) {
        if (verify.state != VerifyState::Removed) {
            m_index->resolved.insert(verify.service);
        }
    }
    m_verify.clear();
    std::vector<LinuxOcp1Service *> held(m_index->resolved.begin(), m_index->resolved.end());
    held.insert(held.end(), m_unresolved.begin(), m_unresolved.end());
    held.insert(held.end(), m_index->toResolve.begin(), m_index->toResolve.end());
    m_index->resolved.clear();
    m_unresolved.clear();
    m_index->toResolve.clear();
    // The resolves running or kept open go with their clients (see CloseBrowse), before the
    // services do.
    for (LinuxOcp1Service *service : held) {
        service->SetResolver(nullptr);
        service->SetClientSlot(LinuxAvahiClientPool::m_noSlot);
    }
    m_index->byResolver.clear();
    CloseBrowse();
    return held;
}

// Freeing a client frees its browser or resolvers with it, after closing its bus connection,
// so without a round trip to the daemon (which forgets a client's objects as the client goes);
// freeing the browser on its own would first wait for the daemon's answer. The resolvers'
// clients go before the loop that they run on.
void LinuxDnssdBrowse::CloseBrowse()
{
    m_pBrowser = nullptr;
    m_clients.Close();
    m_avahi.Close();
}

bool LinuxDnssdBrowse::OpenBrowse()
{
    int error = AVAHI_OK;
    if (m_avahi.Connect(&AvahiCallbacks::Client, this, error)) {
        if (!m_running.load()) {
            // Terminated while connecting: Terminate frees the client.
            return false;
        }
        const std::string type = LinuxDnssdText::WithoutFinalDot(m_registrationType);
        const std::string browseDomain = LinuxDnssdText::WithoutFinalDot(m_domain);
        // Every interface, IPv4: the stored index only filters the answers.
        m_pBrowser = avahi_service_browser_new(
            m_avahi.Get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type.c_str(),
            browseDomain.empty() ? nullptr : browseDomain.c_str(), AvahiLookupFlags(0),
            &AvahiCallbacks::Browse, this);
        if (m_pBrowser == nullptr) {
            error = avahi_client_errno(m_avahi.Get());
        }
    }
    if (m_pBrowser != nullptr) {
        return true;
    }
    OCA_LOG_ERROR("Browsing for services of type %s failed, errorcode=%d",
                  m_registrationType.c_str(), error);
    if (m_running.load()) {
        ReportStopped(error);
    }
    return false;
}

void LinuxDnssdBrowse::OnThreadExecute()
{
    RunRounds();
    if (m_abandoned.load()) {
        GiveUpAbandoned();
    }
}

void LinuxDnssdBrowse::RunRounds()
{
    if (!OpenBrowse()) {
        return;
    }
    while (m_running.load()) {
        if (m_resolve) {
            StartResolves();
        }
        m_activity = false;
        const int result = m_avahi.Iterate(-1);
        if (result < 0) {
            m_running = false;
            OCA_LOG_ERROR("Select failed, errorcode=%d", m_avahi.GetPollError());
            return;
        }
        // Ageing happens only in rounds that delivered an answer.
        if (m_activity && m_resolve) {
            AgeOutUnresolved();
        }
        ReconfirmLocal();
    }
}

void LinuxDnssdBrowse::Report(ZeroConfStatusCode status, bool added, IOcp1Service *service)
{
    std::lock_guard<std::mutex> lock(m_outsideMutex);
    if (m_pReply != nullptr) {
        m_pReply->OnServiceBrowseReply(status, added, service);
    }
}

void LinuxDnssdBrowse::ReportStopped(int error)
{
    const ZeroConfStatusCode status = LinuxOcp1Service::ConvertErrorCode(error);
    Report(status, false, nullptr);
    std::lock_guard<std::mutex> lock(m_outsideMutex);
    if (m_pReply != nullptr) {
        m_pReply->OnServiceBrowseStopped(status);
    }
}

void LinuxDnssdBrowse::Release(LinuxOcp1Service *service)
{
    DropResolve(*service);
    const auto named = m_index->byName.equal_range(service->GetName());
    for (auto it = named.first; it != named.second; ++it) {
        if (it->second.service == service) {
            m_index->byName.erase(it);
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_outsideMutex);
        if (!m_abandoned.load()) {
            Ocp1HostInterface::GetInstance()->ReleaseRegistrationService(service);
            return;
        }
    }
    // The pool may be gone: what it handed out is freed as its owner would.
    service->Dispose();
    delete service;
}

bool LinuxDnssdBrowse::BeginResolve(LinuxOcp1Service &service)
{
    service.SetClientSlot(m_clients.Take());
    const bool started = m_resolveStart ? m_resolveStart(service) : StartAvahiResolve(service);
    if (!started) {
        DropResolve(service);
    }
    return started;
}

void LinuxDnssdBrowse::DropResolve(LinuxOcp1Service &service)
{
    if (AvahiServiceResolver *resolver = service.GetResolver()) {
        m_index->byResolver.erase(resolver);
        // Freeing a resolver from its own callback is allowed.
        service.DeallocateResolver();
    }
    if (service.GetClientSlot() != LinuxAvahiClientPool::m_noSlot) {
        m_clients.Give(service.GetClientSlot());
        service.SetClientSlot(LinuxAvahiClientPool::m_noSlot);
    }
}

void LinuxDnssdBrowse::HandleBrowseEvent(bool added, std::uint32_t interfaceIndex,
                                                const std::string &name,
                                                const std::string &registrationType,
                                                const std::string &domain)
{
    if (m_interfaceIndex != 0 && interfaceIndex != 0 && interfaceIndex != m_interfaceIndex) {
        return;
    }
    if (!added) {
        if (!RemoveService(name, interfaceIndex)) {
            OCA_LOG_WARNING(
                "Removed a service that was not discovered by browsing (servicename %s)",
                name.c_str());
        }
        return;
    }
    LinuxOcp1Service *service = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_outsideMutex);
        if (m_abandoned.load()) {
            return;
        }
        IOcp1Service *object = Ocp1HostInterface::GetInstance()->RetrieveRegistrationService();
        service = dynamic_cast<LinuxOcp1Service *>(object);
        if (service == nullptr && object != nullptr) {
            Ocp1HostInterface::GetInstance()->ReleaseRegistrationService(object);
        }
    }
    if (service == nullptr) {
        OCA_LOG_WARNING("Unable to resolve service %s, no more service objects available",
                        name.c_str());
        return;
    }
    service->SetBrowsedParameters(interfaceIndex, name,
                                  LinuxDnssdText::WithFinalDot(registrationType),
                                  LinuxDnssdText::WithFinalDot(domain));
    m_index->byName.emplace(name, service);
    if (m_resolve) {
        m_index->toResolve.push_back(service);
    } else {
        // Kept without a resolve and never aged.
        m_unresolved.push_back(service);
        Report(ZeroConfStatusSuccess, true, service);
    }
}

LinuxOcp1Service *LinuxDnssdBrowse::FindHeld(const std::string &name,
                                                    std::uint32_t interfaceIndex) const
{
    // One answer per interface: a removal names the interface it came from.
    const auto named = m_index->byName.equal_range(name);
    for (auto it = named.first; it != named.second; ++it) {
        const std::uint32_t index = it->second->GetInterfaceIndex();
        if (interfaceIndex == 0 || index == 0 || index == interfaceIndex) {
            return it->second;
        }
    }
    return nullptr;
}

bool LinuxDnssdBrowse::RemoveService(const std::string &name, std::uint32_t interfaceIndex)
{
    LinuxOcp1Service *service = FindHeld(name, interfaceIndex);
    if (service == nullptr) {
        return false;
    }
    if (m_index->resolved.erase(service) == 0) {
        const auto unresolved = std::find(m_unresolved.begin(), m_unresolved.end(), service);
        const auto queued = std::find(m_index->toResolve.begin(), m_index->toResolve.end(), Held(service));
        if (unresolved != m_unresolved.end()) {
            m_unresolved.erase(unresolved);
        } else if (queued != m_index->toResolve.end()) {
            m_index->toResolve.erase(queued);
        } else if (Verify *verify = FindVerify(service)) {
            verify->state = VerifyState::Removed;
            verify->service = nullptr;
        }
    }
    Report(ZeroConfStatusSuccess, false, service);
    Release(service);
    return true;
}

LinuxDnssdBrowse::Verify *LinuxDnssdBrowse::FindVerify(const LinuxOcp1Service *service)
{
    for (Verify &verify : m_verify) {
        if (verify.service == service && verify.state != VerifyState::Removed) {
            return &verify;
        }
    }
    return nullptr;
}

bool LinuxDnssdBrowse::StartAvahiResolve(LinuxOcp1Service &service)
{
    int error = AVAHI_OK;
    AvahiClient *client =
        m_avahi.Get() == nullptr
        ? nullptr
        : m_clients.Connect(service.GetClientSlot(), m_avahi.GetPollApi(),
                            &AvahiCallbacks::ResolveClient, this, error);
    if (client == nullptr) {
        return false;
    }
    const std::string type = LinuxDnssdText::WithoutFinalDot(service.GetRegistrationType());
    const std::string domain = LinuxDnssdText::WithoutFinalDot(service.GetDomainName());
    AvahiServiceResolver *resolver = avahi_service_resolver_new(
        client, ToAvahiIndex(service.GetInterfaceIndex()), AVAHI_PROTO_INET,
        service.GetName().c_str(), type.c_str(), domain.empty() ? nullptr : domain.c_str(),
        AVAHI_PROTO_INET, AvahiLookupFlags(0), &AvahiCallbacks::Resolve, this);
    if (resolver == nullptr) {
        OCA_LOG_ERROR("Resolving the service failed, errorcode=%d", avahi_client_errno(client));
        return false;
    }
    service.SetResolver(resolver);
    m_index->byResolver.emplace(resolver, &service);
    return true;
}

void LinuxDnssdBrowse::StartResolves()
{
    if (m_unresolved.size() + 2 > m_maxResolves || m_index->toResolve.empty()) {
        return;
    }
    do {
        LinuxOcp1Service *service = m_index->toResolve.front();
        m_index->toResolve.pop_front();
        if (BeginResolve(*service)) {
            m_unresolved.push_back(service);
        } else {
            OCA_LOG_ERROR("Not able to start resolving device %s",
                          service->GetFullName().c_str());
            Release(service);
        }
        // Each start waits for the daemon's answer: none is started after a Terminate.
    } while (!m_index->toResolve.empty() && m_unresolved.size() < m_maxResolves &&
             !m_terminating.load());
}

void LinuxDnssdBrowse::AgeOutUnresolved()
{
    struct Names
    {
        std::uint32_t interfaceIndex;
        std::string name;
        std::string type;
        std::string domain;
    };
    std::vector<Names> again;
    for (auto it = m_unresolved.begin(); it != m_unresolved.end();) {
        LinuxOcp1Service *service = *it;
        if (!service->IsAgedOut(m_resolveAge)) {
            ++it;
            continue;
        }
        OCA_LOG_ERROR("Not able to resolve device %s", service->GetFullName().c_str());
        again.push_back({ service->GetInterfaceIndex(), service->GetName(),
                          service->GetRegistrationType(), service->GetDomainName() });
        it = m_unresolved.erase(it);
        Release(service);
    }
    for (const Names &names : again) {
        HandleBrowseEvent(true, names.interfaceIndex, names.name, names.type, names.domain);
    }
}

void LinuxDnssdBrowse::HandleResolve(LinuxOcp1Service &service, int error,
                                            const ResolveAnswer &answer)
{
    const bool found = error == AVAHI_OK;
    if (Verify *verify = FindVerify(&service)) {
        if (!found) {
            // A failure after the answer (records going) is left to the browser's removal.
            if (verify->state == VerifyState::Waiting) {
                DropResolve(service);
                verify->state = VerifyState::Failed;
            }
            return;
        }
        if (verify->reported && !answer.address.empty() && !SameAnswer(service, answer)) {
            Report(ZeroConfStatusSuccess, false, &service);
            verify->reported = false;
        }
        verify->state = ApplyResolve(service, answer) ? VerifyState::Answered : VerifyState::Failed;
        return;
    }
    const auto unresolved = std::find(m_unresolved.begin(), m_unresolved.end(), &service);
    if (unresolved == m_unresolved.end()) {
        if (found && m_index->resolved.count(&service) != 0) {
            HandleChange(service, answer);
        }
        // A kept resolver's failure (the records went, or went quiet) is left to the browser's
        // removal: the resolver stays and answers again if they come back.
        return;
    }
    if (!found) {
        Report(LinuxOcp1Service::ConvertErrorCode(error), false, nullptr);
        // Stays in the unresolved list until it ages out.
        DropResolve(service);
        return;
    }
    m_unresolved.erase(unresolved);
    if (!ApplyResolve(service, answer)) {
        Release(&service);
        return;
    }
    m_index->resolved.insert(&service);
    if (m_running.load()) {
        Report(ZeroConfStatusSuccess, true, &service);
    }
}

void LinuxDnssdBrowse::HandleChange(LinuxOcp1Service &service, const ResolveAnswer &answer)
{
    // Only a service with an address is reported; an answer without one changes nothing.
    if (answer.address.empty() || SameAnswer(service, answer)) {
        return;
    }
    OCA_LOG_INFO("The record of service %s changed: host %s, address %s, port %u",
                 service.GetFullName().c_str(), answer.hostName.c_str(), answer.address.c_str(),
                 static_cast<unsigned>(answer.port));
    Report(ZeroConfStatusSuccess, false, &service);
    if (!ApplyResolve(service, answer)) {
        m_index->resolved.erase(&service);
        Release(&service);
        return;
    }
    Report(ZeroConfStatusSuccess, true, &service);
}

bool LinuxDnssdBrowse::SameAnswer(const LinuxOcp1Service &service,
                                         const ResolveAnswer &answer)
{
    return service.GetHostName() == answer.hostName &&
        service.GetHostIpAddress() == answer.address && service.GetPort() == answer.port &&
        service.GetTxtRecord() == answer.txt;
}

bool LinuxDnssdBrowse::ApplyResolve(LinuxOcp1Service &service, const ResolveAnswer &answer)
{
    char escaped[AVAHI_DOMAIN_NAME_MAX] = {};
    if (avahi_service_name_join(escaped, sizeof(escaped), answer.name.c_str(),
                                answer.type.c_str(), answer.domain.c_str()) < 0) {
        escaped[0] = '\0';
    }
    const std::string fullName = LinuxDnssdText::WithFinalDot(LinuxDnssdText::Unescape(escaped));
    if (!service.SetParameters(fullName, answer.hostName, answer.port, answer.txt)) {
        Report(ZeroConfStatusBadParameter, true, &service);
        return false;
    }
    // Only a service with an address is reported.
    if (answer.address.empty()) {
        return false;
    }
    service.SetIPAddress(answer.address);
    return true;
}

void LinuxDnssdBrowse::ReconfirmLocal()
{
    if (!m_running.load()) {
        return;
    }
    std::vector<std::string> texts;
    m_reconfirmMutex.Take();
    texts.swap(m_pendingReconfirms);
    m_reconfirmMutex.Release();
    if (texts.empty() || (m_domain != "local" && m_domain != "local.")) {
        return;
    }
    // Only the services named are resolved afresh. The daemon's browser already reports every
    // removal from its cache, so resolving the others again would only repeat answers it
    // holds, a round trip to the daemon per known service for each request.
    // A host name or address names every service of that host.
    for (const std::string &text : texts) {
        bool reported = false;
        while (LinuxOcp1Service *service = TakeMatch(text, reported)) {
            m_verify.push_back({ service, VerifyState::Waiting, reported });
        }
    }
    if (m_verify.empty()) {
        return;
    }
    for (std::size_t first = 0; first < m_verify.size() && m_running.load();
         first += m_maxResolves) {
        VerifyBatch(first, std::min(first + m_maxResolves, m_verify.size()));
    }
    for (Verify &verify : m_verify) {
        LinuxOcp1Service *service = verify.service;
        if (verify.state == VerifyState::Removed) {
            continue;
        }
        if (!m_running.load()) {
            // Interrupted by Terminate: kept as they were.
            m_index->resolved.insert(service);
        } else if (verify.state == VerifyState::Answered) {
            // Its resolver stays open.
            m_index->resolved.insert(service);
            Report(ZeroConfStatusSuccess, true, service);
        } else {
            Report(ZeroConfStatusSuccess, false, service);
            Release(service);
        }
    }
    m_verify.clear();
}

LinuxOcp1Service *LinuxDnssdBrowse::TakeMatch(const std::string &text, bool &reported)
{
    // A rescan names no service (nor the services that have no host yet).
    if (text.empty()) {
        return nullptr;
    }
    const auto matches = [&text](LinuxOcp1Service *s) {
        return s->GetHostName() == text || s->GetHostIpAddress() == text || s->GetName() == text;
    };
    LinuxOcp1Service *service = nullptr;
    // A service name is looked up; a host name or address is searched for.
    LinuxOcp1Service *named = FindHeld(text, 0);
    auto resolved = named != nullptr ? m_index->resolved.find(named) : m_index->resolved.end();
    if (resolved == m_index->resolved.end()) {
        resolved = std::find_if(m_index->resolved.begin(), m_index->resolved.end(), matches);
    }
    if (resolved != m_index->resolved.end()) {
        service = *resolved;
        m_index->resolved.erase(resolved);
        reported = true;
    } else {
        const auto unresolved = std::find_if(m_unresolved.begin(), m_unresolved.end(), matches);
        if (unresolved == m_unresolved.end()) {
            return nullptr;
        }
        service = *unresolved;
        m_unresolved.erase(unresolved);
        reported = !m_resolve;
    }
    DropResolve(*service);
    return service;
}

void LinuxDnssdBrowse::VerifyBatch(std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        // Entries removed while an earlier batch waited are skipped.
        if (m_verify[i].state != VerifyState::Waiting) {
            continue;
        }
        if (!BeginResolve(*m_verify[i].service)) {
            m_verify[i].state = VerifyState::Failed;
        }
    }
    const auto waiting = [this, first, end]() {
        for (std::size_t i = first; i < end; ++i) {
            if (m_verify[i].state == VerifyState::Waiting) {
                return true;
            }
        }
        return false;
    };
    const std::uint32_t start = IOcfTimer::GetTimerTickCount();
    while (m_running.load() && waiting()) {
        const std::uint32_t elapsed = IOcfTimer::TicksSince(start);
        if (elapsed >= static_cast<std::uint32_t>(m_reconfirmWait)) {
            break;
        }
        if (m_avahi.Iterate(m_reconfirmWait - static_cast<int>(elapsed)) < 0) {
            break;
        }
    }
}
