#pragma once

#include "OcaCompound.h"

// A member of an OCA class named by its definition level and its index in that level.
template<typename Derived> class OcaLevelIndex : public OcaCompound<Derived>
{
public:
    OcaLevelIndex() = default;
    OcaLevelIndex(unsigned short level, unsigned short index)
        : m_level(level)
        , m_index(index)
    { }

    unsigned short GetDefLevel() const { return m_level; }
    void SetDefLevel(unsigned short value) { m_level = value; }
    unsigned short GetIndex() const { return m_index; }
    void SetIndex(unsigned short value) { m_index = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaLevelIndex::m_level, "level"),
                               OcaField(&OcaLevelIndex::m_index, "index"));
    }

private:
    unsigned short m_level = 0;
    unsigned short m_index = 0;
};
