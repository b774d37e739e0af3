#include "LinuxAvahiClient.h"

#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>

#include <dbus/dbus.h>

#include <cerrno>
#include <poll.h>

namespace {
// libdbus sets its locks up at its first call, behind a check that is not safe between threads:
// two clients connecting at once on their own threads (a browse and a registration) race on
// it. Set up once here, on the thread that makes the loops, before any of their threads runs.
void SetUpDbusLocks()
{
    static const bool ready = dbus_threads_init_default() != 0;
    (void)ready;
}
} // namespace

LinuxAvahiClient::~LinuxAvahiClient()
{
    Close();
}

bool LinuxAvahiClient::OpenLoop(int &error)
{
    SetUpDbusLocks();
    Close();
    m_pPoll = avahi_simple_poll_new();
    if (m_pPoll == nullptr) {
        error = AVAHI_ERR_NO_MEMORY;
        return false;
    }
    avahi_simple_poll_set_func(m_pPoll, &LinuxAvahiClient::Poll, this);
    return true;
}

bool LinuxAvahiClient::Connect(AvahiClientCallback callback, void *context, int &error)
{
    if (m_pClient != nullptr) {
        avahi_client_free(m_pClient);
        m_pClient = nullptr;
    }
    if (m_pPoll == nullptr && !OpenLoop(error)) {
        return false;
    }
    m_pClient = avahi_client_new(avahi_simple_poll_get(m_pPoll), AvahiClientFlags(0), callback,
                                 context, &error);
    return m_pClient != nullptr;
}

void LinuxAvahiClient::Close()
{
    if (m_pClient != nullptr) {
        avahi_client_free(m_pClient);
        m_pClient = nullptr;
    }
    if (m_pPoll != nullptr) {
        avahi_simple_poll_free(m_pPoll);
        m_pPoll = nullptr;
    }
}

const AvahiPoll *LinuxAvahiClient::GetPollApi() const
{
    return m_pPoll != nullptr ? avahi_simple_poll_get(m_pPoll) : nullptr;
}

int LinuxAvahiClient::Iterate(int maxMs)
{
    if (m_pPoll == nullptr) {
        return -1;
    }
    return avahi_simple_poll_iterate(m_pPoll, maxMs < 0 || maxMs > MaxPollMs ? MaxPollMs : maxMs);
}

void LinuxAvahiClient::Wakeup()
{
    if (m_pPoll != nullptr) {
        avahi_simple_poll_wakeup(m_pPoll);
    }
}

int LinuxAvahiClient::Poll(pollfd *descriptors, unsigned int count, int timeoutMs, void *context)
{
    const int bounded = timeoutMs < 0 || timeoutMs > MaxPollMs ? MaxPollMs : timeoutMs;
    const int result = poll(descriptors, count, bounded);
    if (result < 0) {
        if (errno == EINTR) {
            return 0;
        }
        static_cast<LinuxAvahiClient *>(context)->m_pollError = errno;
    }
    return result;
}
