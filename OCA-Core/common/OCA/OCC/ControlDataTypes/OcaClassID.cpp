#include "OcaClassID.h"

#include "IOcaReader.h"
#include "IOcaWriter.h"
#include "OcaReadGuard.h"

#include <algorithm>
#include <string>

OcaClassID::OcaClassID(unsigned short fieldCount, unsigned short const *fields)
    : m_fieldCount(fields ? std::min(fieldCount, MaxFields) : 0)
{
    std::copy(fields, fields + m_fieldCount, m_fields.begin());
}

bool OcaClassID::operator==(OcaClassID const &other) const
{
    return m_fieldCount == other.m_fieldCount &&
        std::equal(m_fields.begin(), m_fields.begin() + m_fieldCount, other.m_fields.begin());
}

void OcaClassID::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(m_fieldCount, cursor);
    for (unsigned short i = 0; i < m_fieldCount; ++i) {
        writer.Write(m_fields[i], cursor);
    }
}

unsigned int OcaClassID::GetSize(IOcaWriter const &writer) const
{
    unsigned int size = writer.GetSize(m_fieldCount);
    for (unsigned short i = 0; i < m_fieldCount; ++i) {
        size += writer.GetSize(m_fields[i]);
    }
    return size;
}

bool OcaClassID::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                           IOcaReader const &reader)
{
    OcaReadGuard guard(bytesLeft, cursor);
    m_fieldCount = 0;
    unsigned short count = 0;
    if (!reader.Read(bytesLeft, cursor, count) || count == 0 || count > MaxFields) {
        return false;
    }
    std::array<unsigned short, MaxFields> fields {};
    for (unsigned short i = 0; i < count; ++i) {
        if (!reader.Read(bytesLeft, cursor, fields[i])) {
            return false;
        }
    }
    if (fields[0] != 1) {
        return false;
    }
    m_fields = fields;
    m_fieldCount = count;
    return guard.Commit();
}

OcaString OcaClassID::ToString() const
{
    std::string text;
    for (unsigned short i = 0; i < m_fieldCount; ++i) {
        if (i > 0) {
            text += '.';
        }
        text += std::to_string(m_fields[i]);
    }
    return OcaString(text);
}
