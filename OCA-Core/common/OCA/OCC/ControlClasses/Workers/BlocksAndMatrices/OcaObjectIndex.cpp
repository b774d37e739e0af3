#include "OcaObjectIndex.h"

#include <cstdint>

namespace {
constexpr std::size_t FIRST_CAPACITY = 64;
}

// Fibonacci hashing: the top bits of the product spread consecutive numbers over the table.
std::size_t OcaObjectIndex::Home(unsigned int number) const
{
    return static_cast<std::size_t>((std::uint32_t(number) * 2654435769u) >> m_shift);
}

OcaRoot *OcaObjectIndex::Find(unsigned int number) const
{
    if (number == 0) {
        return m_zero;
    }
    if (m_slots.empty()) {
        return nullptr;
    }
    std::size_t const mask = m_slots.size() - 1;
    for (std::size_t at = Home(number);; at = (at + 1) & mask) {
        Slot const &slot = m_slots[at];
        if (slot.number == number) {
            return slot.object;
        }
        if (slot.number == 0) {
            return nullptr;
        }
    }
}

void OcaObjectIndex::Insert(unsigned int number, OcaRoot *object)
{
    if (number == 0) {
        m_zero = object;
        return;
    }
    // At most half full, so every probe ends at an empty slot.
    if ((m_count + 1) * 2 > m_slots.size()) {
        Grow();
    }
    std::size_t const mask = m_slots.size() - 1;
    for (std::size_t at = Home(number);; at = (at + 1) & mask) {
        Slot &slot = m_slots[at];
        if (slot.number == number) {
            slot.object = object;
            return;
        }
        if (slot.number == 0) {
            slot.number = number;
            slot.object = object;
            ++m_count;
            return;
        }
    }
}

bool OcaObjectIndex::Erase(unsigned int number, OcaRoot const *only)
{
    if (number == 0) {
        if (m_zero == nullptr || (only != nullptr && m_zero != only)) {
            return false;
        }
        m_zero = nullptr;
        return true;
    }
    if (m_slots.empty()) {
        return false;
    }
    std::size_t const mask = m_slots.size() - 1;
    std::size_t hole = Home(number);
    for (;; hole = (hole + 1) & mask) {
        if (m_slots[hole].number == number) {
            break;
        }
        if (m_slots[hole].number == 0) {
            return false;
        }
    }
    if (only != nullptr && m_slots[hole].object != only) {
        return false;
    }
    // Backward shift: move later entries of the run into the hole when their home allows it,
    // so no probe sequence is cut short and no tombstone is needed.
    for (std::size_t next = (hole + 1) & mask; m_slots[next].number != 0; next = (next + 1) & mask) {
        std::size_t const home = Home(m_slots[next].number);
        // Distance from home to `next` against distance from home to the hole, both cyclic.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = Slot();
    --m_count;
    return true;
}

void OcaObjectIndex::Clear()
{
    m_slots.clear();
    m_count = 0;
    m_shift = 32;
    m_zero = nullptr;
}

void OcaObjectIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    std::size_t const capacity = old.empty() ? FIRST_CAPACITY : old.size() * 2;
    m_slots.assign(capacity, Slot());
    m_shift = 32;
    for (std::size_t size = capacity; size > 1; size >>= 1) {
        --m_shift;
    }
    m_count = 0;
    for (Slot const &slot : old) {
        if (slot.number != 0) {
            Insert(slot.number, slot.object);
        }
    }
}
