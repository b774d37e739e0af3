#include "OcfHandOver.h"

void OcfHandOver::Entered()
{
    m_waiting.fetch_sub(1, std::memory_order_acq_rel);
    // Only a thread that the busy one waits for tells it.
    if (!m_lettingIn.load(std::memory_order_acquire)) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        ++m_entries;
    }
    m_entered.notify_all();
}

void OcfHandOver::LetIn(std::chrono::milliseconds bound)
{
    if (!Wanted()) {
        return;
    }
    std::unique_lock<std::mutex> guard(m_mutex);
    const std::uint64_t seen = m_entries;
    // Set before the waiting count is looked at again: a thread that enters from now on tells.
    m_lettingIn.store(true, std::memory_order_release);
    m_entered.wait_for(guard, bound, [&] { return m_entries != seen || !Wanted(); });
    m_lettingIn.store(false, std::memory_order_release);
}
