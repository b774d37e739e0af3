#include "LinuxAvahiClientPool.h"

#include <avahi-common/error.h>

LinuxAvahiClientPool::LinuxAvahiClientPool(std::size_t budget)
    : m_budget(budget > 0 ? budget : 1)
{ }

LinuxAvahiClientPool::~LinuxAvahiClientPool()
{
    Close();
}

std::size_t LinuxAvahiClientPool::Take()
{
    // A handful of slots even for thousands of objects: a walk is cheaper than an index.
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (m_slots[slot].objects < m_budget) {
            ++m_slots[slot].objects;
            return slot;
        }
    }
    m_slots.push_back(Slot { nullptr, 1 });
    return m_slots.size() - 1;
}

void LinuxAvahiClientPool::Give(std::size_t slot)
{
    if (slot < m_slots.size() && m_slots[slot].objects > 0) {
        --m_slots[slot].objects;
    }
}

AvahiClient *LinuxAvahiClientPool::Connect(std::size_t slot, const AvahiPoll *poll,
                                           AvahiClientCallback callback, void *context,
                                           int &error)
{
    if (slot >= m_slots.size() || poll == nullptr) {
        error = AVAHI_ERR_INVALID_OBJECT;
        return nullptr;
    }
    Slot &entry = m_slots[slot];
    if (entry.client == nullptr) {
        entry.client = avahi_client_new(poll, AvahiClientFlags(0), callback, context, &error);
    }
    return entry.client;
}

void LinuxAvahiClientPool::Close()
{
    for (Slot &slot : m_slots) {
        if (slot.client != nullptr) {
            avahi_client_free(slot.client);
        }
    }
    m_slots.clear();
}

std::vector<std::size_t> LinuxAvahiClientPool::GetLoads() const
{
    std::vector<std::size_t> loads;
    loads.reserve(m_slots.size());
    for (const Slot &slot : m_slots) {
        loads.push_back(slot.objects);
    }
    return loads;
}

std::size_t LinuxAvahiClientPool::GetConnectedCount() const
{
    std::size_t connected = 0;
    for (const Slot &slot : m_slots) {
        connected += slot.client != nullptr ? 1 : 0;
    }
    return connected;
}
