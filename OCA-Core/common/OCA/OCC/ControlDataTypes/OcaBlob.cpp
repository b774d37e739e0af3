#include "OcaBlob.h"

#include "OcaByteBlock.h"
#include "OcaValueTemplates.h"
#include "OcfWipe.h"

OcaBlob::OcaBlob(unsigned short size, unsigned char const *data)
    : m_data(data ? data : nullptr, data ? data + size : nullptr)
{ }

void OcaBlob::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    OcaByteBlock::Marshal(GetDataSize(), m_data, cursor, writer);
}

unsigned int OcaBlob::GetSize(IOcaWriter const &writer) const
{
    return OcaByteBlock::GetSize(GetDataSize(), m_data, writer);
}

bool OcaBlob::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                        IOcaReader const &reader)
{
    unsigned short size = 0;
    return OcaByteBlock::Unmarshal(
        size, m_data, [](unsigned short n) { return n; }, bytesLeft, cursor, reader);
}

void OcaBlob::Wipe()
{
    OcfWipe(m_data.data(), m_data.size());
    std::vector<unsigned char>().swap(m_data);
}

OcaString OcaBlob::ToString() const
{
    OcaString text("size: ");
    text += ValueToString(GetDataSize());
    return text;
}
