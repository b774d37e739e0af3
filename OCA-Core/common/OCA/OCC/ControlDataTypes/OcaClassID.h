#pragma once

#include "IOcaMarshal.h"
#include "OcaString.h"
#include "astrel_global.h"

#include <array>

// The ID of an OCA class: up to 16 uint16 fields, the first of them 1 (the root class).
class ASTREL_EXPORT OcaClassID : public IOcaMarshal
{
public:
    static constexpr unsigned short MaxFields = 16;

    OcaClassID() = default;
    // Fields beyond the sixteenth are cut off.
    OcaClassID(unsigned short fieldCount, unsigned short const *fields);

    unsigned short GetFieldCount() const { return m_fieldCount; }
    unsigned short const *GetFields() const { return m_fields.data(); }

    bool operator==(OcaClassID const &other) const;
    bool operator!=(OcaClassID const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
    // The fields in decimal joined by ".", for example 1.1.1.5.
    virtual OcaString ToString() const;

private:
    unsigned short m_fieldCount = 0;
    std::array<unsigned short, MaxFields> m_fields {};
};
