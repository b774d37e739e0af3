#pragma once

// For its lifetime, file permissions bind this thread even when it runs as root: root's
// capabilities to pass them by (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave the effective
// set and come back at the end. A file of mode 000 is then truly unreadable to the thread.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class WithoutAccessOverride
{
public:
    WithoutAccessOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = { m_saved[0], m_saved[1] };
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutAccessOverride()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutAccessOverride(const WithoutAccessOverride &) = delete;
    WithoutAccessOverride &operator=(const WithoutAccessOverride &) = delete;

    // Permissions bind: not root, or root without the two capabilities now.
    bool binding() const { return ::geteuid() != 0 || m_lowered; }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_lowered = false;
};
