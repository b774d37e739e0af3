#pragma once

#include "astrel_global.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Hands a mutex that one thread takes again and again (the OCA loop over its sessions) over to
// the other threads that wait for it. A mutex is not fair: a thread that releases it and takes it
// again at once keeps it, while the one that waited is only being woken, and on a busy machine
// it may wait for many rounds. Every thread that takes the mutex says so around the take
// (Waiting, Entered); the busy thread asks Wanted between two pieces of its work and, without
// the mutex, lets the waiting threads in first (LetIn).
class ASTREL_EXPORT OcfHandOver
{
public:
    // The longest a busy thread waits for a waiting thread to take the mutex (one that is not
    // given a processor meanwhile): the busy thread goes on then.
    static constexpr std::chrono::milliseconds LetInBound { 50 };

    OcfHandOver() = default;
    OcfHandOver(const OcfHandOver &) = delete;
    OcfHandOver &operator=(const OcfHandOver &) = delete;

    // Before a thread takes the mutex: it counts as waiting until Entered.
    void Waiting() { m_waiting.fetch_add(1, std::memory_order_acq_rel); }
    // After it took the mutex.
    void Entered();
    // True while another thread waits for the mutex.
    bool Wanted() const { return m_waiting.load(std::memory_order_acquire) > 0; }
    // Called without the mutex by the busy thread (one thread alone calls it) before it takes
    // it again: returns once a thread that waited has taken the mutex, none waits any more, or
    // after the bound.
    void LetIn(std::chrono::milliseconds bound = LetInBound);

private:
    std::atomic<std::uint32_t> m_waiting { 0 };
    std::atomic<bool> m_lettingIn { false };
    std::mutex m_mutex;
    std::condition_variable m_entered;
    // Takes of the mutex by waiting threads while the busy thread lets them in.
    std::uint64_t m_entries = 0;
};
