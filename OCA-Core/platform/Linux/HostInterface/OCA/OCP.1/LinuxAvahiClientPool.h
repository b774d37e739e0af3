#pragma once

#include "astrel_global.h"

#include <avahi-client/client.h>

#include <cstddef>
#include <vector>

// Clients of the mDNS daemon on one poll loop, over which long-lived objects (a browser's
// resolvers) are spread: the daemon refuses a client more objects than its
// objects-per-client-max (1,024 by default), so no client here holds more than a budget well
// under it. Room is taken and given back by slot; a slot's client connects at its first use.
// Belongs to the thread that iterates the loop.
class LinuxAvahiClientPool
{
public:
    // Objects a client holds at most.
    static constexpr std::size_t m_defaultBudget = 500;
    // A slot that is none.
    static constexpr std::size_t m_noSlot = static_cast<std::size_t>(-1);

    explicit LinuxAvahiClientPool(std::size_t budget = m_defaultBudget);
    ~LinuxAvahiClientPool();
    LinuxAvahiClientPool(const LinuxAvahiClientPool &) = delete;
    LinuxAvahiClientPool &operator=(const LinuxAvahiClientPool &) = delete;

    // Room for one object on the first client that has it (a new slot when none has): its slot.
    std::size_t Take();
    // Gives the room of one object of the slot back.
    void Give(std::size_t slot);
    // The slot's client, connected on the poll loop at its first use (waits for the daemon's
    // answer); nullptr with the Avahi error when it cannot connect (the slot stays, to be tried
    // again).
    AvahiClient *Connect(std::size_t slot, const AvahiPoll *poll, AvahiClientCallback callback,
                         void *context, int &error);
    // Frees every client, and with it the objects on it, after closing its bus connection, so
    // without a round trip to the daemon; the slots go.
    void Close();
    // Objects held per slot.
    std::vector<std::size_t> GetLoads() const;
    std::size_t GetConnectedCount() const;
    std::size_t GetBudget() const { return m_budget; }

private:
    struct Slot
    {
        AvahiClient *client = nullptr;
        std::size_t objects = 0;
    };

    std::vector<Slot> m_slots;
    std::size_t m_budget;
};
