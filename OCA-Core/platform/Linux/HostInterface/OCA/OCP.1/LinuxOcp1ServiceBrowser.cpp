#include "LinuxOcp1ServiceBrowser.h"

#include "LinuxAvahiTeardowns.h"

LinuxOcp1ServiceBrowser::LinuxOcp1ServiceBrowser(std::uint16_t maxServices)
    : m_maxServices(maxServices)
    , m_browse(MakeBrowse())
{
}

LinuxOcp1ServiceBrowser::~LinuxOcp1ServiceBrowser()
{
    Terminate(false);
}

std::unique_ptr<LinuxDnssdBrowse> LinuxOcp1ServiceBrowser::MakeBrowse() const
{
    auto browse = std::make_unique<LinuxDnssdBrowse>(m_maxServices);
    browse->SetResolveStart(m_resolveStart);
    browse->SetResolveTimeout(m_resolveAge);
    return browse;
}

ZeroConfStatusCode LinuxOcp1ServiceBrowser::Browse(std::uint32_t interfaceIndex,
                                                   const std::string &registrationType,
                                                   const std::string &domain, bool resolve,
                                                   IOcp1ServiceBrowseReply &reply)
{
    return m_browse->Browse(interfaceIndex, registrationType, domain, resolve, reply);
}

bool LinuxOcp1ServiceBrowser::ReconfirmService(const std::string &hostOrName)
{
    std::lock_guard<std::mutex> lock(m_browseMutex);
    return m_browse->ReconfirmService(hostOrName);
}

void LinuxOcp1ServiceBrowser::Terminate(bool notify)
{
    if (m_browse->Terminate(notify)) {
        return;
    }
    // Its thread waits for the daemon: it ends on its own, and the next Browse uses a new one.
    std::unique_ptr<LinuxDnssdBrowse> left;
    {
        std::lock_guard<std::mutex> lock(m_browseMutex);
        left = std::move(m_browse);
        m_browse = MakeBrowse();
    }
    LinuxAvahiTeardowns::Adopt(std::move(left));
}

void LinuxOcp1ServiceBrowser::SetResolveStart(ResolveStart start)
{
    m_resolveStart = std::move(start);
    m_browse->SetResolveStart(m_resolveStart);
}

void LinuxOcp1ServiceBrowser::SetResolveTimeout(std::uint32_t ms)
{
    m_resolveAge = ms;
    m_browse->SetResolveTimeout(ms);
}

