#include "OcaBitstring.h"

#include "OcaByteBlock.h"
#include "OcaValueTemplates.h"

OcaBitstring::OcaBitstring(unsigned short nrBits)
    : m_nrBits(nrBits)
    , m_data(NrBytes(nrBits), 0)
{ }

OcaBitstring::OcaBitstring(unsigned short nrBits, unsigned char const *data)
    : m_nrBits(nrBits)
    , m_data(NrBytes(nrBits), 0)
{
    if (data) {
        m_data.assign(data, data + m_data.size());
    }
}

bool OcaBitstring::GetBit(unsigned short index) const
{
    if (index >= m_nrBits) {
        return false;
    }
    return (m_data[index / 8] & (0x80u >> (index % 8))) != 0;
}

void OcaBitstring::SetBit(unsigned short index, bool value)
{
    if (index >= m_nrBits) {
        return;
    }
    unsigned char const mask = static_cast<unsigned char>(0x80u >> (index % 8));
    if (value) {
        m_data[index / 8] |= mask;
    } else {
        m_data[index / 8] &= static_cast<unsigned char>(~mask);
    }
}

bool OcaBitstring::operator==(OcaBitstring const &other) const
{
    return m_nrBits == other.m_nrBits && m_data == other.m_data;
}

void OcaBitstring::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    OcaByteBlock::Marshal(m_nrBits, m_data, cursor, writer);
}

unsigned int OcaBitstring::GetSize(IOcaWriter const &writer) const
{
    return OcaByteBlock::GetSize(m_nrBits, m_data, writer);
}

bool OcaBitstring::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                             IOcaReader const &reader)
{
    return OcaByteBlock::Unmarshal(m_nrBits, m_data, NrBytes, bytesLeft, cursor, reader);
}

OcaString OcaBitstring::ToString() const
{
    OcaString text("nrBits: ");
    text += ValueToString(m_nrBits);
    return text;
}
