#pragma once

#include "OcaCompound.h"

// A volume of a library.
class OcaLibVolIdentifier : public OcaCompound<OcaLibVolIdentifier>
{
public:
    OcaLibVolIdentifier() = default;
    OcaLibVolIdentifier(unsigned int library, unsigned int id)
        : m_library(library)
        , m_id(id)
    { }

    unsigned int GetLibrary() const { return m_library; }
    void SetLibrary(unsigned int value) { m_library = value; }
    unsigned int GetID() const { return m_id; }
    void SetID(unsigned int value) { m_id = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaLibVolIdentifier::m_library, "library"),
                               OcaField(&OcaLibVolIdentifier::m_id, "id"));
    }

private:
    unsigned int m_library = GetDefaultValue<unsigned int>();
    unsigned int m_id = GetDefaultValue<unsigned int>();
};
