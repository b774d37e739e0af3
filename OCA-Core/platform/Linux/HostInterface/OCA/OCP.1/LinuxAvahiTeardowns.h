#pragma once

#include "astrel_global.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The connections to the mDNS daemon that are being let go, each on a thread of its own that
// may still wait for the daemon's answer: whoever lets one go hands it over here and returns at
// once. They are freed as their threads end (looked at whenever another comes), and joined
// within a bound at process exit; one whose thread is still waiting then stays allocated for
// the rest of the process, so that it never meets freed memory when the answer comes late.
class ASTREL_NO_EXPORT LinuxAvahiTeardowns
{
public:
    // What is handed over: a teardown running on its own thread.
    class Teardown
    {
    public:
        virtual ~Teardown() = default;
        // True once the thread has ended (waiting at most ms for it); the object may then be
        // destroyed on any thread.
        virtual bool JoinWithin(std::int32_t ms) = 0;
    };

    // Wait for every teardown at process exit (ms).
    static constexpr std::int32_t m_exitJoinTime = 2000;

    // Keeps the teardown until its thread has ended; frees those that have ended meanwhile.
    static void Adopt(std::unique_ptr<Teardown> teardown);
    // Waits at most ms in all for the teardowns held and frees those that ended: the number
    // still running.
    static std::size_t WaitForAll(std::int32_t ms);

private:
    struct Held;
    static Held &Instance();
    static void JoinAtExit();
};
