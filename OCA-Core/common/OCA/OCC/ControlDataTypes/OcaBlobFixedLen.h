#pragma once

#include "OcaValueTemplates.h"

#include <algorithm>
#include <array>

// Exactly N bytes held inline; on the wire the bytes without a length.
template<unsigned short N> class OcaBlobFixedLen : public IOcaMarshal
{
public:
    OcaBlobFixedLen() { m_data.fill(0); }
    explicit OcaBlobFixedLen(unsigned char const *data)
    {
        std::copy(data, data + N, m_data.begin());
    }

    unsigned char const *GetData() const { return m_data.data(); }
    unsigned char *GetData() { return m_data.data(); }

    bool operator==(OcaBlobFixedLen const &other) const { return m_data == other.m_data; }
    bool operator!=(OcaBlobFixedLen const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        writer.Write(m_data.data(), N, cursor);
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        if (reader.Read(bytesLeft, cursor, N, m_data.data())) {
            return true;
        }
        m_data.fill(0);
        return false;
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        return writer.GetSize(m_data.data(), N);
    }
    virtual OcaString ToString() const
    {
        OcaString text("size: ");
        text += ValueToString(N);
        return text;
    }

private:
    std::array<unsigned char, N> m_data;
};
