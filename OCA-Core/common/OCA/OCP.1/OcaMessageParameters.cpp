#include "OcaMessageParameters.h"

#include "OcaReadGuard.h"
#include "OcfLog.h"
#include "OcfWipe.h"

#include <algorithm>
#include <cstring>

OcaMessageParameters::OcaMessageParameters(unsigned int capacity)
    : m_capacity(capacity)
    , m_storage(std::min(capacity, InitialStorage))
    , m_written(m_storage)
{
    m_buffer.reset(new unsigned char[m_storage > 0 ? m_storage : 1]);
}

void OcaMessageParameters::Reserve(unsigned int size)
{
    if (size <= m_storage) {
        return;
    }
    // Doubling keeps a buffer that grows value by value from copying often.
    const unsigned int grown = static_cast<unsigned int>(std::min<unsigned long long>(
        m_capacity, std::max<unsigned long long>(size, 2ULL * m_storage)));
    OcfWipe(m_buffer.get(), m_written);
    m_buffer.reset(new unsigned char[grown]);
    m_storage = grown;
    m_written = grown;
}

OcaMessageParameters::OcaMessageParameters(OcaMessageParameters const &other)
    : OcaMessageParameters(other.m_capacity)
{
    Assign(other);
}

OcaMessageParameters &OcaMessageParameters::operator=(OcaMessageParameters const &other)
{
    Assign(other);
    return *this;
}

bool OcaMessageParameters::Assign(OcaMessageParameters const &other)
{
    if (this == &other) {
        return true;
    }
    if (other.m_length > m_capacity) {
        m_count = 0;
        m_length = 0;
        return false;
    }
    Reserve(other.m_length);
    m_count = other.m_count;
    m_length = other.m_length;
    m_written = std::max(m_written, m_length);
    if (m_length > 0) {
        std::memcpy(m_buffer.get(), other.m_buffer.get(), m_length);
    }
    return true;
}

OcaMessageParameters::~OcaMessageParameters()
{
    OcfWipe(m_buffer.get(), m_written);
}

void OcaMessageParameters::Wipe()
{
    OcfWipe(m_buffer.get(), m_written);
    m_written = 0;
    m_count = 0;
    m_length = 0;
}

bool OcaMessageParameters::operator==(OcaMessageParameters const &other) const
{
    return m_count == other.m_count && m_length == other.m_length &&
        (m_length == 0 || std::memcmp(m_buffer.get(), other.m_buffer.get(), m_length) == 0);
}

void OcaMessageParameters::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(m_count, cursor);
    writer.Write(m_buffer.get(), m_length, cursor);
}

unsigned int OcaMessageParameters::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(m_count) + writer.GetSize(m_buffer.get(), m_length);
}

bool OcaMessageParameters::Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                                     IOcaReader const &reader)
{
    OcaReadGuard guard(remaining, cursor);
    unsigned char count = 0;
    bool ok = reader.Read(remaining, cursor, count);
    if (ok && m_capacity == 0) {
        m_count = count;
        m_length = 0;
        return guard.Commit();
    }
    unsigned int const length = remaining;
    if (ok && length <= m_capacity) {
        Reserve(length);
        m_written = std::max(m_written, length);
    }
    ok = ok && length <= m_capacity && reader.Read(remaining, cursor, length, m_buffer.get());
    if (!ok) {
        m_count = 0;
        m_length = 0;
        return false;
    }
    m_count = count;
    m_length = length;
    return guard.Commit();
}

bool OcaMessageParameters::ReportTooLarge(unsigned long long size) const
{
    OCA_LOG_ERROR("Marshaled parameters (size %u) do not fit in internal buffer (size %u)",
                  static_cast<unsigned int>(size), m_capacity);
    return false;
}

bool OcaMessageParameters::CountMatches(unsigned int requested, bool allowMore) const
{
    if (allowMore ? m_count >= requested : m_count == requested) {
        return true;
    }
    OCA_LOG_WARNING("Requested to read %u parameters, but class holds %u parameters", requested,
                    static_cast<unsigned int>(m_count));
    return false;
}
