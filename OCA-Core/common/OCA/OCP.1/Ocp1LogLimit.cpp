// The rate limit of the log lines that peers can cause.
#include "Ocp1LogLimit.h"

#include "IOcfTimer.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct Kind
{
    bool written = false;
    std::uint32_t lastWritten = 0;
    unsigned int held = 0;
};

struct Limit
{
    std::mutex mutex;
    std::map<std::pair<std::string, int>, Kind> kinds;
};

Limit &TheLimit()
{
    static Limit limit;
    return limit;
}

} // namespace

namespace Ocp1LogLimit {

bool Admit(const char *what, int code, unsigned int &held)
{
    Limit &limit = TheLimit();
    std::lock_guard<std::mutex> lock(limit.mutex);
    Kind &kind = limit.kinds[std::make_pair(std::string(what), code)];
    if (kind.written && IOcfTimer::TicksSince(kind.lastWritten) < IntervalMs) {
        ++kind.held;
        return false;
    }
    held = kind.held;
    kind.held = 0;
    kind.written = true;
    kind.lastWritten = IOcfTimer::GetTimerTickCount();
    return true;
}

std::string HeldText(unsigned int held)
{
    return held == 0 ? std::string()
                     : " (" + std::to_string(held) + " more since the last report)";
}

} // namespace Ocp1LogLimit
