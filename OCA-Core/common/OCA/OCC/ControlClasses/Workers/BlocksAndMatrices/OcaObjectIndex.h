#pragma once

#include <cstddef>
#include <vector>

class OcaRoot;

// Objects by object number in one flat table (open addressing, linear probing), so a look-up
// reads one or two cache lines. Number 0 is never a key of the table itself; it has a slot of
// its own. Not thread-safe: the owner locks.
class OcaObjectIndex
{
public:
    OcaRoot *Find(unsigned int number) const;
    bool Contains(unsigned int number) const { return Find(number) != nullptr; }
    // Adds or replaces the number's entry.
    void Insert(unsigned int number, OcaRoot *object);
    // Removes the number's entry; with a non-null `only`, only when it names that object.
    // Answers whether an entry went.
    bool Erase(unsigned int number, OcaRoot const *only = nullptr);
    void Clear();
    std::size_t Size() const { return m_count + (m_zero != nullptr ? 1 : 0); }

private:
    struct Slot
    {
        unsigned int number = 0;
        OcaRoot *object = nullptr;
    };

    std::size_t Home(unsigned int number) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    unsigned int m_shift = 32;
    OcaRoot *m_zero = nullptr;
};
