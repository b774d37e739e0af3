#include "LinuxOcp1ServiceBrowser.h"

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
} // namespace

struct LinuxOcp1ServiceBrowser::AvahiCallbacks
{
    static void Client(AvahiClient *client, AvahiClientState state, void *context)
    {
        auto *browser = static_cast<LinuxOcp1ServiceBrowser *>(context);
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
        auto *browser = static_cast<LinuxOcp1ServiceBrowser *>(context);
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

    static void Resolve(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol,
                        AvahiResolverEvent event, const char *name, const char *type,
                        const char *domain, const char *hostName, const AvahiAddress *address,
                        uint16_t port, AvahiStringList *txt, AvahiLookupResultFlags, void *context)
    {
        auto *browser = static_cast<LinuxOcp1ServiceBrowser *>(context);
        browser->m_activity = true;
        int error = AVAHI_OK;
        if (event != AVAHI_RESOLVER_FOUND) {
            error = avahi_client_errno(avahi_service_resolver_get_client(resolver));
            error = error != AVAHI_OK ? error : AVAHI_ERR_FAILURE;
        }
        browser->OnResolved(resolver, error, name, type, domain, hostName, AddressText(address),
                            port, txt);
    }
};

LinuxOcp1ServiceBrowser::LinuxOcp1ServiceBrowser(std::uint16_t maxServices)
{
    m_unresolved.reserve(maxServices);
    m_resolved.reserve(maxServices);
}

LinuxOcp1ServiceBrowser::~LinuxOcp1ServiceBrowser()
{
    // The owner terminates first; this only makes sure no thread outlives the object.
    Terminate(false);
}

void LinuxOcp1ServiceBrowser::SetResolveStart(ResolveStart start)
{
    m_resolveStart = std::move(start);
}

ZeroConfStatusCode LinuxOcp1ServiceBrowser::Browse(std::uint32_t interfaceIndex,
                                                   const std::string &registrationType,
                                                   const std::string &domain, bool resolve,
                                                   IOcp1ServiceBrowseReply &reply)
{
    if (m_pReply != nullptr) {
        OCA_LOG_ERROR("%s", "Calling Browse twice on the same service browser");
        return ZeroConfStatusRefused;
    }
    m_pReply = &reply;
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

bool LinuxOcp1ServiceBrowser::ReconfirmService(const std::string &hostOrName)
{
    m_reconfirmMutex.Take();
    m_pendingReconfirms.push_back(hostOrName);
    m_reconfirmMutex.Release();
    return true;
}

void LinuxOcp1ServiceBrowser::Terminate(bool notify)
{
    m_running = false;
    if (m_threadStarted) {
        m_avahi.Wakeup();
        if (!m_thread.Join(m_joinTime)) {
            OCA_LOG_WARNING("%s", "Joining the browse/resolve reply checking thread failed");
        }
        m_thread.Terminate();
        m_threadStarted = false;
    }
    for (Verify &verify : m_verify) {
        if (verify.state != VerifyState::Removed) {
            m_resolved.push_back(verify.service);
        }
    }
    m_verify.clear();
    const auto lists = { &m_resolved, &m_unresolved, &m_toResolve };
    // The resolves still running go with the client (see CloseBrowse), before the services do.
    for (std::vector<LinuxOcp1Service *> *list : lists) {
        for (LinuxOcp1Service *service : *list) {
            service->SetResolver(nullptr);
        }
    }
    CloseBrowse();
    for (std::vector<LinuxOcp1Service *> *list : lists) {
        for (LinuxOcp1Service *service : *list) {
            if (notify) {
                Report(ZeroConfStatusSuccess, false, service);
            }
            Release(service);
        }
        list->clear();
    }
    m_reconfirmMutex.Take();
    m_pendingReconfirms.clear();
    m_reconfirmMutex.Release();
    m_pReply = nullptr;
}

// Freeing the client frees its browser and resolvers with it, after closing its bus
// connection, so without a round trip to the daemon (which forgets a client's objects as the
// client goes); freeing the browser on its own would first wait for the daemon's answer.
void LinuxOcp1ServiceBrowser::CloseBrowse()
{
    m_pBrowser = nullptr;
    m_avahi.Close();
}

bool LinuxOcp1ServiceBrowser::OpenBrowse()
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

void LinuxOcp1ServiceBrowser::OnThreadExecute()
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

void LinuxOcp1ServiceBrowser::Report(ZeroConfStatusCode status, bool added, IOcp1Service *service)
{
    if (m_pReply != nullptr) {
        m_pReply->OnServiceBrowseReply(status, added, service);
    }
}

void LinuxOcp1ServiceBrowser::ReportStopped(int error)
{
    const ZeroConfStatusCode status = LinuxOcp1Service::ConvertErrorCode(error);
    Report(status, false, nullptr);
    if (m_pReply != nullptr) {
        m_pReply->OnServiceBrowseStopped(status);
    }
}

void LinuxOcp1ServiceBrowser::Release(LinuxOcp1Service *service)
{
    service->DeallocateResolver();
    Ocp1HostInterface::GetInstance()->ReleaseRegistrationService(service);
}

void LinuxOcp1ServiceBrowser::HandleBrowseEvent(bool added, std::uint32_t interfaceIndex,
                                                const std::string &name,
                                                const std::string &registrationType,
                                                const std::string &domain)
{
    if (m_interfaceIndex != 0 && interfaceIndex != 0 && interfaceIndex != m_interfaceIndex) {
        return;
    }
    if (!added) {
        if (!RemoveService(m_resolved, name, interfaceIndex) &&
            !RemoveService(m_unresolved, name, interfaceIndex) &&
            !RemoveService(m_toResolve, name, interfaceIndex) &&
            !RemoveVerified(name, interfaceIndex)) {
            OCA_LOG_WARNING(
                "Removed a service that was not discovered by browsing (servicename %s)",
                name.c_str());
        }
        return;
    }
    IOcp1Service *object = Ocp1HostInterface::GetInstance()->RetrieveRegistrationService();
    auto *service = dynamic_cast<LinuxOcp1Service *>(object);
    if (service == nullptr) {
        if (object != nullptr) {
            Ocp1HostInterface::GetInstance()->ReleaseRegistrationService(object);
        }
        OCA_LOG_WARNING("Unable to resolve service %s, no more service objects available",
                        name.c_str());
        return;
    }
    service->SetBrowsedParameters(interfaceIndex, name,
                                  LinuxDnssdText::WithFinalDot(registrationType),
                                  LinuxDnssdText::WithFinalDot(domain));
    if (m_resolve) {
        m_toResolve.push_back(service);
    } else {
        // Kept without a resolve and never aged.
        m_unresolved.push_back(service);
        Report(ZeroConfStatusSuccess, true, service);
    }
}

bool LinuxOcp1ServiceBrowser::RemoveService(std::vector<LinuxOcp1Service *> &list,
                                            const std::string &name, std::uint32_t interfaceIndex)
{
    // One answer per interface: a removal names the interface it came from.
    const auto found = std::find_if(list.begin(), list.end(), [&](LinuxOcp1Service *service) {
        const std::uint32_t index = service->GetInterfaceIndex();
        return service->GetName() == name &&
            (interfaceIndex == 0 || index == 0 || index == interfaceIndex);
    });
    if (found == list.end()) {
        return false;
    }
    LinuxOcp1Service *service = *found;
    list.erase(found);
    Report(ZeroConfStatusSuccess, false, service);
    Release(service);
    return true;
}

bool LinuxOcp1ServiceBrowser::RemoveVerified(const std::string &name, std::uint32_t interfaceIndex)
{
    for (Verify &verify : m_verify) {
        if (verify.state == VerifyState::Removed) {
            continue;
        }
        const std::uint32_t index = verify.service->GetInterfaceIndex();
        if (verify.service->GetName() == name &&
            (interfaceIndex == 0 || index == 0 || index == interfaceIndex)) {
            verify.state = VerifyState::Removed;
            Report(ZeroConfStatusSuccess, false, verify.service);
            Release(verify.service);
            verify.service = nullptr;
            return true;
        }
    }
    return false;
}

bool LinuxOcp1ServiceBrowser::StartAvahiResolve(LinuxOcp1Service &service)
{
    if (m_avahi.Get() == nullptr) {
        return false;
    }
    const std::string type = LinuxDnssdText::WithoutFinalDot(service.GetRegistrationType());
    const std::string domain = LinuxDnssdText::WithoutFinalDot(service.GetDomainName());
    AvahiServiceResolver *resolver = avahi_service_resolver_new(
        m_avahi.Get(), ToAvahiIndex(service.GetInterfaceIndex()), AVAHI_PROTO_INET,
        service.GetName().c_str(), type.c_str(), domain.empty() ? nullptr : domain.c_str(),
        AVAHI_PROTO_INET, AvahiLookupFlags(0), &AvahiCallbacks::Resolve, this);
    service.SetResolver(resolver);
    return resolver != nullptr;
}

void LinuxOcp1ServiceBrowser::StartResolves()
{
    if (m_unresolved.size() + 2 > m_maxResolves || m_toResolve.empty()) {
        return;
    }
    do {
        LinuxOcp1Service *service = m_toResolve.front();
        m_toResolve.erase(m_toResolve.begin());
        const bool started =
            m_resolveStart ? m_resolveStart(*service) : StartAvahiResolve(*service);
        if (started) {
            m_unresolved.push_back(service);
        } else {
            OCA_LOG_ERROR("Resolving the service failed, errorcode=%d",
                          m_avahi.Get() != nullptr ? avahi_client_errno(m_avahi.Get())
                                                   : AVAHI_ERR_FAILURE);
            Release(service);
        }
    } while (!m_toResolve.empty() && m_unresolved.size() < m_maxResolves);
}

void LinuxOcp1ServiceBrowser::AgeOutUnresolved()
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

void LinuxOcp1ServiceBrowser::OnResolved(AvahiServiceResolver *resolver, int error,
                                         const char *name, const char *type, const char *domain,
                                         const char *hostName, const std::string &address,
                                         std::uint16_t port, AvahiStringList *txt)
{
    const auto unresolved = std::find_if(
        m_unresolved.begin(), m_unresolved.end(),
        [resolver](LinuxOcp1Service *service) { return service->GetResolver() == resolver; });
    const auto verify = std::find_if(m_verify.begin(), m_verify.end(), [resolver](const Verify &v) {
        return v.service != nullptr && v.service->GetResolver() == resolver;
    });
    const bool found = error == AVAHI_OK;
    if (!found && verify == m_verify.end()) {
        Report(LinuxOcp1Service::ConvertErrorCode(error), false, nullptr);
    }
    if (unresolved == m_unresolved.end() && verify == m_verify.end()) {
        if (found) {
            OCA_LOG_WARNING("Resolved a service that was not discovered by browsing (fullname %s, "
                            "hosttarget %s)",
                            OrEmpty(name), OrEmpty(hostName));
        }
        return;
    }
    LinuxOcp1Service *service = unresolved != m_unresolved.end() ? *unresolved : verify->service;
    // A resolver answers once; freeing it from its own callback is allowed.
    service->DeallocateResolver();
    const bool applied =
        found && ApplyResolve(*service, name, type, domain, hostName, address, port, txt);
    if (verify != m_verify.end()) {
        verify->state = applied ? VerifyState::Answered : VerifyState::Failed;
        return;
    }
    if (!found) {
        // Stays in the unresolved list until it ages out.
        return;
    }
    m_unresolved.erase(unresolved);
    if (!applied) {
        Release(service);
        return;
    }
    m_resolved.push_back(service);
    if (m_running.load()) {
        Report(ZeroConfStatusSuccess, true, service);
    }
}

bool LinuxOcp1ServiceBrowser::ApplyResolve(LinuxOcp1Service &service, const char *name,
                                           const char *type, const char *domain,
                                           const char *hostName, const std::string &address,
                                           std::uint16_t port, AvahiStringList *txt)
{
    char escaped[AVAHI_DOMAIN_NAME_MAX] = {};
    if (avahi_service_name_join(escaped, sizeof(escaped), OrEmpty(name), OrEmpty(type),
                                OrEmpty(domain)) < 0) {
        escaped[0] = '\0';
    }
    const std::string fullName = LinuxDnssdText::WithFinalDot(LinuxDnssdText::Unescape(escaped));
    if (!service.SetParameters(fullName, OrEmpty(hostName), port, TxtStrings(txt))) {
        Report(ZeroConfStatusBadParameter, true, &service);
        return false;
    }
    // Only a service with an address is reported.
    if (address.empty()) {
        return false;
    }
    service.SetIPAddress(address);
    return true;
}

void LinuxOcp1ServiceBrowser::ReconfirmLocal()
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
    for (const std::string &text : texts) {
        if (LinuxOcp1Service *service = TakeMatch(text)) {
            m_verify.push_back({ service, VerifyState::Waiting });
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
        service->DeallocateResolver();
        if (!m_running.load()) {
            // Interrupted by Terminate: kept as they were.
            m_resolved.push_back(service);
        } else if (verify.state == VerifyState::Answered) {
            m_resolved.push_back(service);
            Report(ZeroConfStatusSuccess, true, service);
        } else {
            Report(ZeroConfStatusSuccess, false, service);
            Release(service);
        }
    }
    m_verify.clear();
}

LinuxOcp1Service *LinuxOcp1ServiceBrowser::TakeMatch(const std::string &text)
{
    for (std::vector<LinuxOcp1Service *> *list : { &m_resolved, &m_unresolved }) {
        const auto found = std::find_if(list->begin(), list->end(), [&text](LinuxOcp1Service *s) {
            return s->GetHostName() == text || s->GetHostIpAddress() == text ||
                s->GetName() == text;
        });
        if (found != list->end()) {
            LinuxOcp1Service *service = *found;
            list->erase(found);
            service->DeallocateResolver();
            return service;
        }
    }
    return nullptr;
}

void LinuxOcp1ServiceBrowser::VerifyBatch(std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        // Entries removed while an earlier batch waited are skipped.
        if (m_verify[i].state != VerifyState::Waiting) {
            continue;
        }
        LinuxOcp1Service &service = *m_verify[i].service;
        const bool started = m_resolveStart ? m_resolveStart(service) : StartAvahiResolve(service);
        if (!started) {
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
