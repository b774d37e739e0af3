#include "LinuxAvahiTeardowns.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

struct LinuxAvahiTeardowns::Held
{
    std::mutex mutex;
    std::vector<std::unique_ptr<Teardown>> running;
};

LinuxAvahiTeardowns::Held &LinuxAvahiTeardowns::Instance()
{
    // Never destroyed: a thread still waiting for the daemon at exit keeps its teardown, which
    // stays reachable here (not a leak) and valid until the process is gone.
    static Held *const held = [] {
        auto *made = new Held();
        std::atexit(&LinuxAvahiTeardowns::JoinAtExit);
        return made;
    }();
    return *held;
}

void LinuxAvahiTeardowns::JoinAtExit()
{
    WaitForAll(m_exitJoinTime);
}

void LinuxAvahiTeardowns::Adopt(std::unique_ptr<Teardown> teardown)
{
    if (!teardown) {
        return;
    }
    Held &held = Instance();
    std::vector<std::unique_ptr<Teardown>> ended;
    {
        std::lock_guard<std::mutex> lock(held.mutex);
        for (auto it = held.running.begin(); it != held.running.end();) {
            if ((*it)->JoinWithin(0)) {
                ended.push_back(std::move(*it));
                it = held.running.erase(it);
            } else {
                ++it;
            }
        }
        held.running.push_back(std::move(teardown));
    }
    // Freed outside the lock: freeing a connection closes it without asking the daemon, but
    // need not be done under it.
    ended.clear();
}

std::size_t LinuxAvahiTeardowns::WaitForAll(std::int32_t ms)
{
    Held &held = Instance();
    std::vector<std::unique_ptr<Teardown>> waiting;
    {
        std::lock_guard<std::mutex> lock(held.mutex);
        waiting.swap(held.running);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    std::vector<std::unique_ptr<Teardown>> still;
    for (std::unique_ptr<Teardown> &teardown : waiting) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const std::int32_t leftMs = left.count() > 0 ? static_cast<std::int32_t>(left.count()) : 0;
        if (teardown->JoinWithin(leftMs)) {
            teardown.reset();
        } else {
            still.push_back(std::move(teardown));
        }
    }
    const std::size_t count = still.size();
    std::lock_guard<std::mutex> lock(held.mutex);
    for (std::unique_ptr<Teardown> &teardown : still) {
        held.running.push_back(std::move(teardown));
    }
    return count;
}
