#include "LinuxOcp1Service.h"

#include "IOcfTimer.h"
#include "LinuxAvahiTeardowns.h"
#include "LinuxDnssdText.h"
#include "OcfLog.h"

#include <avahi-client/lookup.h>
#include <avahi-common/error.h>

#include <algorithm>
#include <cctype>

namespace {
// DNS-SD error codes.
constexpr int kDnssdUnknown = -65537;
constexpr int kDnssdNoMemory = -65539;
constexpr int kDnssdBadParam = -65540;
constexpr int kDnssdIncompatible = -65551;
constexpr int kDnssdRefused = -65553;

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
    if (m_registration) {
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
    // The connection waits for the bus and the daemon: the reply thread makes it and the
    // announcement, and reports a failure as it would a later one. Only what needs no answer
    // is done here.
    auto registration = std::make_unique<LinuxDnssdRegistration>(
        [this](const LinuxDnssdRegistration::Answer &answer) { OnServiceRegisterReply(answer); });
    int error = AVAHI_OK;
    if (!registration->Prepare(interfaceIndex, name, registrationType, port, domain, record,
                               error)) {
        registration->LogFailure(error);
        return ConvertErrorCode(error);
    }
    const bool started = registration->Start();
    m_registration = std::move(registration);
    return started ? ZeroConfStatusSuccess : ZeroConfStatusUnknownError;
}

void LinuxOcp1Service::OnServiceRegisterReply(const LinuxDnssdRegistration::Answer &answer)
{
    IOcp1ServiceRegisterReply *reply = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_fieldMutex);
        if (answer.error != AVAHI_OK) {
            m_port = 0;
            m_txtRecord.clear();
        } else {
            m_name = answer.name;
            m_registrationType = answer.type;
            m_domain = answer.domain;
            m_hostName = "localhost";
            m_hostIpAddress = "127.0.0.1";
        }
        reply = m_pReply;
    }
    if (reply != nullptr) {
        reply->OnServiceRegisterReply(ConvertErrorCode(answer.error), this);
    }
}

void LinuxOcp1Service::Shutdown()
{
    if (m_registration) {
        // No reply runs after this; the thread lets the connection go on its own.
        m_registration->Withdraw();
        LinuxAvahiTeardowns::Adopt(std::move(m_registration));
    }
    DeallocateResolver();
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
