#include "AmpClock.h"

#include <time.h>

namespace {
constexpr std::uint64_t SecondsFrom1900To1970 = 2208988800ULL;

// A timespec as NTP seconds and fraction.
std::uint64_t ntpOf(const timespec &time, std::uint64_t seconds = 0)
{
    return (std::uint64_t(time.tv_sec) + seconds) << 32 |
        (std::uint64_t(time.tv_nsec) << 32) / 1000000000ULL;
}

std::uint64_t monotonic()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ntpOf(now);
}
} // namespace

AmpClock::AmpClock()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    m_offset = std::int64_t(ntpOf(now, SecondsFrom1900To1970) - monotonic());
}

OcaStatus AmpClock::GetDeviceTimeValue(std::uint64_t &value) const
{
    value = monotonic() + std::uint64_t(m_offset.load());
    return OCASTATUS_OK;
}

OcaStatus AmpClock::SetDeviceTimeValue(std::uint64_t value)
{
    m_offset = std::int64_t(value - monotonic());
    return OCASTATUS_OK;
}
