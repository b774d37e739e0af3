#include "LinuxDnssdRegistration.h"

#include "LinuxDnssdText.h"
#include "OcfLog.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

namespace {
// Renames tried when the name is taken locally before the registration is given up.
constexpr int kMaxRenames = 32;
} // namespace

struct LinuxDnssdRegistration::AvahiCallbacks
{
    static void Client(AvahiClient *client, AvahiClientState state, void *context)
    {
        static_cast<LinuxDnssdRegistration *>(context)->OnClientState(client, state);
    }
    static void Group(AvahiEntryGroup *group, AvahiEntryGroupState state, void *context)
    {
        static_cast<LinuxDnssdRegistration *>(context)->OnGroupState(group, state);
    }
};

LinuxDnssdRegistration::LinuxDnssdRegistration(Reply reply)
    : m_reply(std::move(reply))
{
}

LinuxDnssdRegistration::~LinuxDnssdRegistration()
{
    // Only once the thread has ended or never ran (see LinuxAvahiTeardowns).
    m_thread.Terminate();
    Close();
}

bool LinuxDnssdRegistration::Prepare(std::uint32_t interfaceIndex, const std::string &name,
                                     const std::string &registrationType, std::uint16_t port,
                                     const std::string &domain,
                                     const std::vector<std::uint8_t> &record, int &error)
{
    m_requestedName = name;
    m_requestedType = registrationType;
    m_avahiPort = port;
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

bool LinuxDnssdRegistration::Start()
{
    if (!m_thread.Initialize(*this)) {
        OCA_LOG_ERROR("%s", "Initializing the register reply checking thread failed");
        return false;
    }
    m_running = true;
    if (!m_thread.Start()) {
        m_running = false;
        OCA_LOG_ERROR("%s", "Starting the register reply checking thread failed");
        return false;
    }
    m_threadStarted = true;
    return true;
}

void LinuxDnssdRegistration::Withdraw()
{
    // Waits for a reply that is running (the owner's code, not the daemon), never for the
    // thread's calls to the daemon.
    std::lock_guard<std::recursive_mutex> lock(m_withdrawMutex);
    m_reply = nullptr;
    m_running = false;
    m_avahi.Wakeup();
}

bool LinuxDnssdRegistration::JoinWithin(std::int32_t ms)
{
    return !m_threadStarted || m_thread.Join(ms);
}

bool LinuxDnssdRegistration::Open(int &error)
{
    // Each call here waits for the daemon: none is made once withdrawn.
    if (!m_running.load()) {
        error = AVAHI_OK;
        return false;
    }
    if (!m_avahi.Connect(&AvahiCallbacks::Client, this, error)) {
        return false;
    }
    if (!m_running.load()) {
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
    if (!m_running.load()) {
        error = AVAHI_OK;
        return false;
    }
    error = AddAndCommit();
    return error == AVAHI_OK;
}

void LinuxDnssdRegistration::LogFailure(int error) const
{
    OCA_LOG_ERROR("Registering the service failed (service name \"%s\", regtype \"%s\", port "
                  "%u), errorcode=%d",
                  m_requestedName.c_str(), m_requestedType.c_str(),
                  static_cast<unsigned>(m_avahiPort), error);
}

int LinuxDnssdRegistration::AddAndCommit()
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

void LinuxDnssdRegistration::Rename()
{
    char *alternative = avahi_alternative_service_name(m_avahiName.c_str());
    if (alternative != nullptr) {
        m_avahiName = alternative;
        avahi_free(alternative);
    }
}

void LinuxDnssdRegistration::Close()
{
    // Freeing the client closes its bus connection first and frees the entry group with it;
    // freeing the group on its own would wait for the daemon's answer.
    m_pGroup = nullptr;
    m_avahi.Close();
    if (m_pTxtList != nullptr) {
        avahi_string_list_free(m_pTxtList);
        m_pTxtList = nullptr;
    }
    m_readdWhenRunning = false;
}

void LinuxDnssdRegistration::OnClientState(AvahiClient *client, int state)
{
    // Also called from within avahi_client_new, before the client is stored.
    if (m_avahi.Get() == nullptr) {
        return;
    }
    switch (state) {
    case AVAHI_CLIENT_FAILURE:
        Answered(avahi_client_errno(client));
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
        if (m_readdWhenRunning && m_pGroup != nullptr && m_running.load()) {
            m_readdWhenRunning = false;
            const int result = AddAndCommit();
            if (result != AVAHI_OK) {
                Answered(result);
            }
        }
        break;
    default:
        break;
    }
}

void LinuxDnssdRegistration::OnGroupState(AvahiEntryGroup *group, int state)
{
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        Answered(AVAHI_OK);
        break;
    case AVAHI_ENTRY_GROUP_COLLISION: {
        if (!m_running.load()) {
            break;
        }
        // Another host holds the name: announce under the next alternative.
        Rename();
        avahi_entry_group_reset(group);
        const int result = AddAndCommit();
        if (result != AVAHI_OK) {
            Answered(result);
        }
        break;
    }
    case AVAHI_ENTRY_GROUP_FAILURE:
        Answered(avahi_client_errno(avahi_entry_group_get_client(group)));
        break;
    default:
        break;
    }
}

void LinuxDnssdRegistration::Answered(int error)
{
    Answer answer { error, {}, {}, {} };
    if (error == AVAHI_OK) {
        std::string domain = m_avahiDomain;
        if (domain.empty() && m_avahi.Get() != nullptr) {
            const char *clientDomain = avahi_client_get_domain_name(m_avahi.Get());
            domain = clientDomain != nullptr ? clientDomain : "";
        }
        answer.name = m_avahiName;
        answer.type = LinuxDnssdText::WithFinalDot(m_avahiType);
        answer.domain = LinuxDnssdText::WithFinalDot(domain);
    }
    std::lock_guard<std::recursive_mutex> lock(m_withdrawMutex);
    if (m_reply) {
        // A copy: the reply may withdraw, which clears the member.
        const Reply reply = m_reply;
        reply(answer);
    }
}

void LinuxDnssdRegistration::OnThreadExecute()
{
    int error = AVAHI_OK;
    if (Open(error)) {
        while (m_running.load()) {
            const int result = m_avahi.Iterate(-1);
            if (result < 0) {
                std::lock_guard<std::recursive_mutex> lock(m_withdrawMutex);
                if (m_running.load()) {
                    OCA_LOG_ERROR("Select failed, errorcode=%d", m_avahi.GetPollError());
                }
                break;
            }
            if (result > 0) {
                break;
            }
        }
    } else if (error != AVAHI_OK) {
        std::lock_guard<std::recursive_mutex> lock(m_withdrawMutex);
        if (m_running.load()) {
            LogFailure(error);
            Answered(error);
        }
    }
    std::lock_guard<std::recursive_mutex> lock(m_withdrawMutex);
    if (!m_running.load()) {
        // Withdrawn: the connection goes here, so that the caller did not wait for it. Under
        // the lock, since Withdraw wakes the loop that this frees.
        Close();
    }
}
