#include "OcaString.h"

#include "IOcaReader.h"
#include "IOcaWriter.h"
#include "OcaReadGuard.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utf8.h>

namespace {
// Bytes of the UTF-8 sequence that starts with this byte; 1 for anything not a lead byte.
unsigned int SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}
} // namespace

OcaString::OcaString(char const *text)
{
    Assign(text, text ? std::strlen(text) : 0);
}

OcaString::OcaString(unsigned char const *text)
    : OcaString(reinterpret_cast<char const *>(text))
{ }

OcaString::OcaString(std::string const &text)
{
    // Text ends at its first zero byte, as with the C-string constructors.
    Assign(text.c_str(), std::strlen(text.c_str()));
}

void OcaString::Assign(char const *bytes, std::size_t length)
{
    m_text.assign(bytes ? bytes : "", length);
    m_valid = IsWellFormed(m_text);
    if (!m_valid) {
        std::string repaired;
        utf8::replace_invalid(m_text.begin(), m_text.end(), std::back_inserter(repaired), 7u);
        m_text.swap(repaired);
    }
}

bool OcaString::IsWellFormed(std::string const &text)
{
    return utf8::find_invalid(text.begin(), text.end()) == text.end();
}

unsigned short OcaString::GetLength() const
{
    std::size_t count = std::count_if(m_text.begin(), m_text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return static_cast<unsigned short>(count);
}

OcaString &OcaString::operator+=(OcaString const &other)
{
    m_text += other.m_text;
    return *this;
}

bool OcaString::operator==(OcaString const &other) const
{
    return m_valid == other.m_valid && m_text == other.m_text;
}

void OcaString::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(GetLength(), cursor);
    writer.Write(reinterpret_cast<unsigned char const *>(m_text.data()), GetByteLength(), cursor);
}

unsigned int OcaString::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(GetLength()) +
        writer.GetSize(reinterpret_cast<unsigned char const *>(m_text.data()), GetByteLength());
}

bool OcaString::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                          IOcaReader const &reader)
{
    OcaReadGuard guard(bytesLeft, cursor);
    unsigned short count = 0;
    if (!reader.Read(bytesLeft, cursor, count)) {
        m_text.clear();
        return false;
    }
    m_text.clear();
    // Never reserve more than the bytes present can fill.
    m_text.reserve(std::min<std::size_t>(count * 4u, bytesLeft) + 1);
    bool complete = true;
    for (unsigned int i = 0; i < count && complete; ++i) {
        unsigned char bytes[4] = { 0, 0, 0, 0 };
        complete = reader.Read(bytesLeft, cursor, bytes[0]);
        unsigned int length = complete ? SequenceLength(bytes[0]) : 0;
        if (complete && length > 1) {
            complete = reader.Read(bytesLeft, cursor, length - 1, bytes + 1);
        }
        if (complete) {
            m_text.append(reinterpret_cast<char const *>(bytes), length);
        }
    }
    if (!complete) {
        m_text.clear();
        return false;
    }
    m_valid = IsWellFormed(m_text);
    if (!m_valid) {
        m_text.clear();
        return false;
    }
    return guard.Commit();
}
