#include "LinuxOcp1Service.h"

#include "IOcfTimer.h"
#include "LinuxDnssdText.h"
#include "LinuxOcfThread.h"
#include "OcfLog.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

#include <algorithm>
#include <cctype>

namespace {
// DNS-SD error codes.
constexpr int kDnssdUnknown = -65537;
constexpr int kDnssdNoMemory = -65539;
constexpr int kDnssdBadParam = -65540;
constexpr int kDnssdIncompatible = -65551;
constexpr int kDnssdRefused = -65553;
// Renames tried when the name is taken locally before the registration is given up.
constexpr int kMaxRenames = 32;

bool IsInvalidArgument(int error)
{
    switch (error) {
    case AVAHI_ERR_INVALID_HOST_NAME:
    case AVAHI_ERR_INVALID_DOMAIN_NAME:
    case AVAHI_ERR_INVALID_TTL:
    case AVAHI_ERR_INVALID_RECORD:
    case AVAHI_ERR_INVALID_SERVICE_NAME:
    case AVAHI_ERR_INVALID_SERVICE_TYPE:
    case AVAHI_ERR_INVALID_PORT:
    case AVAHI_ERR_INVALID_KEY:
    case AVAHI_ERR_INVALID_ADDRESS:
    case AVAHI_ERR_INVALID_OPERATION:
    case AVAHI_ERR_INVALID_OBJECT:
    case AVAHI_ERR_INVALID_INTERFACE:
    case AVAHI_ERR_INVALID_PROTOCOL:
    case AVAHI_ERR_INVALID_FLAGS:
    case AVAHI_ERR_INVALID_CONFIG:
    case AVAHI_ERR_INVALID_SERVICE_SUBTYPE:
    case AVAHI_ERR_INVALID_PACKET:
    case AVAHI_ERR_INVALID_DNS_ERROR:
    case AVAHI_ERR_INVALID_RDATA:
    case AVAHI_ERR_INVALID_DNS_CLASS:
    case AVAHI_ERR_INVALID_DNS_TYPE:
    case AVAHI_ERR_INVALID_ARGUMENT:
        return true;
    default:
        return false;
    }
}
} // namespace

struct LinuxOcp1Service::AvahiCallbacks
{
    static void Client(AvahiClient *client, AvahiClientState state, void *context)
    {
        static_cast<LinuxOcp1Service *>(context)->OnClientState(client, state);
    }
    static void Group(AvahiEntryGroup *group, AvahiEntryGroupState state, void *context)
    {
        static_cast<LinuxOcp1Service *>(context)->OnGroupState(group, state);
    }
};

LinuxOcp1Service::~LinuxOcp1Service()
{
    Shutdown();
}

ZeroConfStatusCode LinuxOcp1Service::Register(std::uint32_t interfaceIndex, const std::string &name,
                                              const std::string &registrationType,
                                              std::uint16_t port,
                                              const std::vector<std::string> &txtRecords,
                                              const std::string &domain,
                                              IOcp1ServiceRegisterReply *reply)
{
    std::vector<std::uint8_t> record;
    const bool recordFits = LinuxDnssdText::BuildTxtRecord(txtRecords, record);
    if (!recordFits) {
        OCA_LOG_ERROR("%s", "TXT Record is too large");
    }
    // A registration whose thread failed to start counts as running too, until Shutdown.
    if (m_pThread != nullptr) {
        OCA_LOG_ERROR("%s", "Calling Register twice on the same service object");
        return ZeroConfStatusRefused;
    }
    if (!recordFits) {
        return ConvertErrorCode(kDnssdBadParam);
    }
    {
        std::lock_guard<std::mutex> lock(m_fieldMutex);
        m_pReply = reply;
        m_port = port;
        m_txtRecord = txtRecords;
    }
    m_avahiPort = port;
    // The connection waits for the bus and the daemon: the reply thread makes it and the
    // announcement (OpenRegistration) and reports a failure as it would a later one. Only
    // what needs no answer is done here.
    int error = AVAHI_OK;
    if (!PrepareRegistration(interfaceIndex, name, registrationType, domain, record, error)) {
        LogRegisterFailure(error);
        CloseRegistration();
        return ConvertErrorCode(error);
    }
    m_pThread = new LinuxOcfThread();
    if (!m_pThread->Initialize(*this)) {
        OCA_LOG_ERROR("%s", "Initializing the register reply checking thread failed");
        return ZeroConfStatusUnknownError;
    }
    m_running = true;
    if (!m_pThread->Start()) {
        OCA_LOG_ERROR("%s", "Starting the register reply checking thread failed");
        return ZeroConfStatusUnknownError;
    }
    return ZeroConfStatusSuccess;
}

bool LinuxOcp1Service::PrepareRegistration(std::uint32_t interfaceIndex, const std::string &name,
                                           const std::string &registrationType,
                                           const std::string &domain,
                                           const std::vector<std::uint8_t> &record, int &error)
{
    m_requestedName = name;
    m_requestedType = registrationType;
    if (!m_avahi.OpenLoop(error)) {
        return false;
    }
    m_avahiInterface = interfaceIndex == 0 ? AVAHI_IF_UNSPEC : static_cast<int>(interfaceIndex);
    m_avahiType = LinuxDnssdText::WithoutFinalDot(registrationType);
    m_avahiDomain = LinuxDnssdText::WithoutFinalDot(domain);
    m_avahiName = name;
    if (!record.empty()) {
        error = avahi_string_list_parse(record.data(), record.size(), &m_pTxtList);
        if (error < 0) {
            return false;
        }
    }
    return true;
}

bool LinuxOcp1Service::OpenRegistration(int &error)
{
    if (!m_avahi.Connect(&AvahiCallbacks::Client, this, error)) {
        return false;
    }
    if (!m_running.load()) {
        // Shut down while connecting: Shutdown frees the client.
        error = AVAHI_OK;
        return false;
    }
    if (m_avahiName.empty()) {
        const char *hostName = avahi_client_get_host_name(m_avahi.Get());
        m_avahiName = hostName != nullptr ? hostName : "";
    }
    m_pGroup = avahi_entry_group_new(m_avahi.Get(), &AvahiCallbacks::Group, this);
    if (m_pGroup == nullptr) {
        error = avahi_client_errno(m_avahi.Get());
        return false;
    }
    error = AddAndCommit();
    return error == AVAHI_OK;
}

void LinuxOcp1Service::LogRegisterFailure(int error) const
{
    OCA_LOG_ERROR("Registering the service failed (service name \"%s\", regtype \"%s\", port "
                  "%u), errorcode=%d",
                  m_requestedName.c_str(), m_requestedType.c_str(),
                  static_cast<unsigned>(m_avahiPort), error);
}

int LinuxOcp1Service::AddAndCommit()
{
    for (int attempt = 0; attempt < kMaxRenames; ++attempt) {
        const int result = avahi_entry_group_add_service_strlst(
            m_pGroup, m_avahiInterface, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
            m_avahiName.c_str(), m_avahiType.c_str(),
            m_avahiDomain.empty() ? nullptr : m_avahiDomain.c_str(), nullptr, m_avahiPort,
            m_pTxtList);
        if (result == AVAHI_ERR_COLLISION) {
            // The name is held by another local service: take the next alternative.
            Rename();
            continue;
        }
        if (result < 0) {
            return result;
        }
        return avahi_entry_group_commit(m_pGroup);
    }
    return AVAHI_ERR_COLLISION;
}

void LinuxOcp1Service::Rename()
{
    char *alternative = avahi_alternative_service_name(m_avahiName.c_str());
    if (alternative != nullptr) {
        m_avahiName = alternative;
        avahi_free(alternative);
    }
}

void LinuxOcp1Service::CloseRegistration()
{
    if (m_pGroup != nullptr) {
        avahi_entry_group_free(m_pGroup);
        m_pGroup = nullptr;
    }
    m_avahi.Close();
    if (m_pTxtList != nullptr) {
        avahi_string_list_free(m_pTxtList);
        m_pTxtList = nullptr;
    }
    m_readdWhenRunning = false;
}

void LinuxOcp1Service::OnClientState(AvahiClient *client, int state)
{
    // Also called from within avahi_client_new, before the client is stored.
    if (m_avahi.Get() == nullptr) {
        return;
    }
    switch (state) {
    case AVAHI_CLIENT_FAILURE:
        OnServiceRegisterReply(avahi_client_errno(client));
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The daemon changes its host name: announce again once it runs.
        if (m_pGroup != nullptr) {
            avahi_entry_group_reset(m_pGroup);
            m_readdWhenRunning = true;
        }
        break;
    case AVAHI_CLIENT_S_RUNNING:
        if (m_readdWhenRunning && m_pGroup != nullptr) {
            m_readdWhenRunning = false;
            const int result = AddAndCommit();
            if (result != AVAHI_OK) {
                OnServiceRegisterReply(result);
            }
        }
        break;
    default:
        break;
    }
}

void LinuxOcp1Service::OnGroupState(AvahiEntryGroup *group, int state)
{
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        OnServiceRegisterReply(AVAHI_OK);
        break;
    case AVAHI_ENTRY_GROUP_COLLISION: {
        // Another host holds the name: announce under the next alternative.
        Rename();
        avahi_entry_group_reset(group);
        const int result = AddAndCommit();
        if (result != AVAHI_OK) {
            OnServiceRegisterReply(result);
        }
        break;
    }
    case AVAHI_ENTRY_GROUP_FAILURE:
        OnServiceRegisterReply(avahi_client_errno(avahi_entry_group_get_client(group)));
        break;
    default:
        break;
    }
}

void LinuxOcp1Service::OnServiceRegisterReply(int error)
{
    IOcp1ServiceRegisterReply *reply = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_fieldMutex);
        if (error != AVAHI_OK) {
            m_port = 0;
            m_txtRecord.clear();
        } else {
            std::string domain = m_avahiDomain;
            if (domain.empty() && m_avahi.Get() != nullptr) {
                const char *clientDomain = avahi_client_get_domain_name(m_avahi.Get());
                domain = clientDomain != nullptr ? clientDomain : "";
            }
            m_name = m_avahiName;
            m_registrationType = LinuxDnssdText::WithFinalDot(m_avahiType);
            m_domain = LinuxDnssdText::WithFinalDot(domain);
            m_hostName = "localhost";
            m_hostIpAddress = "127.0.0.1";
        }
        reply = m_pReply;
    }
    if (reply != nullptr) {
        reply->OnServiceRegisterReply(ConvertErrorCode(error), this);
    }
}

void LinuxOcp1Service::OnThreadExecute()
{
    int error = AVAHI_OK;
    if (!OpenRegistration(error)) {
        if (error != AVAHI_OK && m_running.load()) {
            LogRegisterFailure(error);
            OnServiceRegisterReply(error);
        }
        return;
    }
    while (m_running.load()) {
        const int result = m_avahi.Iterate(-1);
        if (result < 0) {
            OCA_LOG_ERROR("Select failed, errorcode=%d", m_avahi.GetPollError());
            return;
        }
        if (result > 0) {
            return;
        }
    }
}

void LinuxOcp1Service::Shutdown()
{
    m_running = false;
    if (m_pThread != nullptr) {
        m_avahi.Wakeup();
        if (!m_pThread->Join(m_joinTime)) {
            OCA_LOG_WARNING("%s", "Joining the register reply checking thread failed");
        }
        m_pThread->Terminate();
        delete m_pThread;
        m_pThread = nullptr;
    }
    DeallocateResolver();
    CloseRegistration();
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    m_name.clear();
    m_registrationType.clear();
    m_domain.clear();
    m_hostName.clear();
    m_hostIpAddress.clear();
    m_port = 0;
    m_txtRecord.clear();
    m_pReply = nullptr;
}

void LinuxOcp1Service::Dispose()
{
    Shutdown();
}

void LinuxOcp1Service::DeallocateResolver()
{
    if (m_pResolver != nullptr) {
        avahi_service_resolver_free(m_pResolver);
        m_pResolver = nullptr;
    }
}

const std::string &LinuxOcp1Service::GetName() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_name;
}

const std::string &LinuxOcp1Service::GetRegistrationType() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_registrationType;
}

std::string LinuxOcp1Service::GetFullName() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    if (m_name.empty() || m_registrationType.empty() || m_domain.empty()) {
        return std::string();
    }
    return m_name + "." + m_registrationType + m_domain;
}

const std::string &LinuxOcp1Service::GetHostName() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_hostName;
}

const std::string &LinuxOcp1Service::GetHostIpAddress() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_hostIpAddress;
}

std::uint16_t LinuxOcp1Service::GetPort() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_port;
}

const std::vector<std::string> &LinuxOcp1Service::GetTxtRecord() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_txtRecord;
}

const std::string &LinuxOcp1Service::GetDomainName() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_domain;
}

std::uint32_t LinuxOcp1Service::GetInterfaceIndex() const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_interfaceIndex;
}

void LinuxOcp1Service::SetBrowsedParameters(std::uint32_t interfaceIndex, const std::string &name,
                                            const std::string &registrationType,
                                            const std::string &domain)
{
    // A pooled object holds no resolve and no reply handler; nothing is freed here.
    m_pResolver = nullptr;
    m_clientSlot = static_cast<std::size_t>(-1);
    m_running = false;
    const std::uint32_t now = IOcfTimer::GetTimerTickCount();
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    m_pReply = nullptr;
    m_interfaceIndex = interfaceIndex;
    m_name = name;
    m_registrationType = registrationType;
    m_domain = domain;
    m_hostName.clear();
    m_hostIpAddress.clear();
    m_txtRecord.clear();
    m_port = 0;
    m_lastSeenTick = now;
    m_browsed = true;
}

void LinuxOcp1Service::SetLastSeenTick(std::uint32_t tick)
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    m_lastSeenTick = tick;
    m_browsed = true;
}

bool LinuxOcp1Service::SetParameters(const std::string &fullName, const std::string &hostName,
                                     std::uint16_t port, const std::vector<std::string> &txtRecords)
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    if (!FindNoCase(fullName, m_name)) {
        OCA_LOG_ERROR("Service name \"%s\" not part of full name \"%s\"", m_name.c_str(),
                      fullName.c_str());
        return false;
    }
    if (!FindNoCase(fullName, m_registrationType)) {
        OCA_LOG_ERROR("Registration type \"%s\" not part of full name \"%s\"",
                      m_registrationType.c_str(), fullName.c_str());
        return false;
    }
    if (!FindNoCase(fullName, m_domain)) {
        OCA_LOG_ERROR("Domain \"%s\" not part of full name \"%s\"", m_domain.c_str(),
                      fullName.c_str());
        return false;
    }
    m_hostName = hostName;
    m_port = port;
    m_txtRecord = txtRecords;
    return true;
}

void LinuxOcp1Service::SetIPAddress(const std::string &address)
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    m_hostIpAddress = address;
}

bool LinuxOcp1Service::IsAgedOut(std::uint32_t ms) const
{
    return IsAgedOut(ms, IOcfTimer::GetTimerTickCount());
}

bool LinuxOcp1Service::IsAgedOut(std::uint32_t ms, std::uint32_t now) const
{
    std::lock_guard<std::mutex> lock(m_fieldMutex);
    return m_browsed && IOcfTimer::TicksBetween(m_lastSeenTick, now) >= ms;
}

bool LinuxOcp1Service::FindNoCase(const std::string &text, const std::string &part)
{
    const auto lower = [](std::string value) {
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) {
            return static_cast<char>(c < 0x80 ? std::tolower(c) : c);
        });
        return value;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

ZeroConfStatusCode LinuxOcp1Service::ConvertErrorCode(int error)
{
    switch (error) {
    case AVAHI_OK:
        return ZeroConfStatusSuccess;
    case kDnssdUnknown:
        return ZeroConfStatusUnknownError;
    case kDnssdNoMemory:
    case AVAHI_ERR_NO_MEMORY:
        return ZeroConfStatusOutOfMemory;
    case kDnssdBadParam:
        return ZeroConfStatusBadParameter;
    case kDnssdIncompatible:
    case AVAHI_ERR_VERSION_MISMATCH:
    case AVAHI_ERR_NOT_SUPPORTED:
        return ZeroConfStatusIncompatible;
    case kDnssdRefused:
    case AVAHI_ERR_ACCESS_DENIED:
    case AVAHI_ERR_NOT_PERMITTED:
        return ZeroConfStatusRefused;
    default:
        break;
    }
    if (IsInvalidArgument(error)) {
        return ZeroConfStatusBadParameter;
    }
    OCA_LOG_ERROR("Multicast DNS specific error %d received", error);
    return ZeroConfStatusUnknownError;
}
