#pragma once

#include "OcaCompound.h"
#include "OcaPortMode.h"

// A port named by its mode (input or output) and its index; a reader accepts mode 1 or 2 only.
template<typename Derived> class OcaModeIndex : public OcaCompound<Derived>
{
public:
    OcaModeIndex() = default;
    OcaModeIndex(OcaPortMode mode, unsigned short index)
        : m_mode(mode)
        , m_index(index)
    { }

    OcaPortMode GetMode() const { return m_mode; }
    void SetMode(OcaPortMode value) { m_mode = value; }
    unsigned short GetIndex() const { return m_index; }
    void SetIndex(unsigned short value) { m_index = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaModeIndex::m_mode, "mode"),
                               OcaField(&OcaModeIndex::m_index, "index"));
    }

private:
    OcaPortMode m_mode = GetDefaultValue<OcaPortMode>();
    unsigned short m_index = 0;
};
