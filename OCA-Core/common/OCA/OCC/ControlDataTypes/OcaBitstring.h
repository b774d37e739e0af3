#pragma once

#include "IOcaMarshal.h"
#include "OcaString.h"
#include "astrel_global.h"

#include <vector>

// A sequence of bits, the first bit being the most significant bit of the first byte.
class ASTREL_EXPORT OcaBitstring : public IOcaMarshal
{
public:
    OcaBitstring() = default;
    explicit OcaBitstring(unsigned short nrBits);
    OcaBitstring(unsigned short nrBits, unsigned char const *data);

    unsigned short GetNrBits() const { return m_nrBits; }
    unsigned short GetNrBytes() const { return NrBytes(m_nrBits); }
    // Null when there are no bits.
    unsigned char const *GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    bool GetBit(unsigned short index) const;
    void SetBit(unsigned short index, bool value);

    bool operator==(OcaBitstring const &other) const;
    bool operator!=(OcaBitstring const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
    virtual OcaString ToString() const;

private:
    static unsigned short NrBytes(unsigned short nrBits)
    {
        return nrBits == 0 ? 0 : static_cast<unsigned short>((nrBits - 1) / 8 + 1);
    }

    unsigned short m_nrBits = 0;
    std::vector<unsigned char> m_data;
};
