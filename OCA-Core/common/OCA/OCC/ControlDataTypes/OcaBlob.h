#pragma once

#include "IOcaMarshal.h"
#include "OcaString.h"
#include "astrel_global.h"

#include <vector>

// An opaque block of up to 65535 bytes; on the wire a uint16 size, then the bytes.
class ASTREL_EXPORT OcaBlob : public IOcaMarshal
{
public:
    OcaBlob() = default;
    OcaBlob(unsigned short size, unsigned char const *data);

    unsigned short GetDataSize() const { return static_cast<unsigned short>(m_data.size()); }
    // Null when the blob is empty.
    unsigned char const *GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    // Zeroes the bytes and empties the blob: for a key once it has been used.
    void Wipe();

    bool operator==(OcaBlob const &other) const { return m_data == other.m_data; }
    bool operator!=(OcaBlob const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
    virtual OcaString ToString() const;

private:
    std::vector<unsigned char> m_data;
};
