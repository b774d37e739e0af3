#pragma once

#include "OcaHostMutexPool.h"
#include "OcaValueTemplates.h"
#include "astrel_global.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <type_traits>

// Marks an empty parameter list: std::tuple<null_type>.
struct null_type
{
};

// The arguments of one message, already marshalled, in a buffer of fixed capacity. The
// storage starts small and grows up to the capacity as larger values are written: a pool
// buffer of 64 KB that mostly carries a few bytes would otherwise cost 64 KB of memory (and
// its page faults) for every message read or sent while many are in flight.
class ASTREL_EXPORT OcaMessageParameters : public IOcaMarshal
{
public:
    class Pool;

    // Bytes a new buffer holds before anything is written (at most its capacity).
    static constexpr unsigned int InitialStorage = 128;

    explicit OcaMessageParameters(unsigned int capacity);
    OcaMessageParameters(OcaMessageParameters const &other);
    // Zeroes what the buffer holds before it is freed.
    ~OcaMessageParameters() override;
    // Copies count and used bytes; when they do not fit, the target is emptied instead.
    OcaMessageParameters &operator=(OcaMessageParameters const &other);
    bool Assign(OcaMessageParameters const &other);
    // Empties the parameters and zeroes every byte of the buffer: the whole buffer the first
    // time, then only the bytes written since the last wipe (the rest is still zero).
    void Wipe();

    unsigned char GetParameterCount() const { return m_count; }
    unsigned int GetLength() const { return m_length; }
    unsigned int GetCapacity() const { return m_capacity; }
    // Bytes the buffer holds now: GetBuffer() may be read that far.
    unsigned int GetStorageSize() const { return m_storage; }
    unsigned char const *GetBuffer() const { return m_buffer.get(); }

    bool operator==(OcaMessageParameters const &other) const;
    bool operator!=(OcaMessageParameters const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    // Reads the count byte; every byte left after it is parameter data.
    bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;

    // Marshals the values into the buffer; refused (and logged) when they do not fit.
    template<typename Tuple> bool WriteParameters(Tuple const &values, IOcaWriter const &writer);

    // Reads the values back. With allowMore the buffer may hold further values after them.
    template<typename Tuple>
    bool ReadParameters(Tuple &values, IOcaReader const &reader, bool allowMore) const;

private:
    template<typename T>
    static constexpr bool IsNull = std::is_same<std::decay_t<T>, null_type>::value;

    template<typename Tuple> struct Counter;
    template<typename... Ts> struct Counter<std::tuple<Ts...>>
    {
        static constexpr unsigned int value = (0u + ... + (IsNull<Ts> ? 0u : 1u));
    };
    template<typename Tuple> static constexpr unsigned int CountOf()
    {
        return Counter<std::remove_cv_t<Tuple>>::value;
    }

    bool ReportTooLarge(unsigned long long size) const;
    bool CountMatches(unsigned int requested, bool allowMore) const;
    // Makes the storage hold at least size bytes (at most the capacity); what it held is
    // zeroed before it is freed, since it may have carried a secret.
    void Reserve(unsigned int size);

    unsigned char m_count = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
    unsigned int m_length = 0;
    unsigned int m_capacity;
    unsigned int m_storage;
    // Bytes from the start that may be non-zero: all of new storage, then those written
    // since the last wipe.
    unsigned int m_written;
};

// Parameter objects with buffers of one size; count 0 makes an unbounded pool.
class ASTREL_EXPORT OcaMessageParameters::Pool : public OcaHostMutexPool<OcaMessageParameters>
{
public:
    // Buffers an unbounded pool (count 0) keeps for reuse. Every command sent and every
    // answer read takes a buffer or two: made new each time, a burst of requests would
    // allocate, zero and free a buffer of bufferSize bytes per request. A few threads at once
    // use a few buffers each.
    static constexpr unsigned short UnboundedSpares = 8;

    Pool(unsigned short count, unsigned int bufferSize)
        : OcaHostMutexPool<OcaMessageParameters>(count, UnboundedSpares)
        , m_bufferSize(bufferSize)
    { }

    unsigned int GetBufferSize() const { return m_bufferSize; }

protected:
    OcaMessageParameters *CreateObject() const override
    {
        return new OcaMessageParameters(m_bufferSize);
    }

private:
    unsigned int m_bufferSize;
};

template<typename Tuple>
bool OcaMessageParameters::WriteParameters(Tuple const &values, IOcaWriter const &writer)
{
    m_count = 0;
    m_length = 0;
    unsigned long long size = 0;
    std::apply(
        [&](auto const &...v) {
            [[maybe_unused]] auto add = [&](auto const &value) {
                if constexpr (!IsNull<decltype(value)>) {
                    size += GetSizeValue(value, writer);
                }
            };
            (add(v), ...);
        },
        values);
    if (size > m_capacity) {
        return ReportTooLarge(size);
    }
    Reserve(static_cast<unsigned int>(size));
    m_written = std::max(m_written, static_cast<unsigned int>(size));
    unsigned char *cursor = m_buffer.get();
    std::apply(
        [&](auto const &...v) {
            [[maybe_unused]] auto marshal = [&](auto const &value) {
                if constexpr (!IsNull<decltype(value)>) {
                    MarshalValue(value, &cursor, writer);
                }
            };
            (marshal(v), ...);
        },
        values);
    m_count = static_cast<unsigned char>(CountOf<Tuple>());
    m_length = static_cast<unsigned int>(size);
    return true;
}

template<typename Tuple>
bool OcaMessageParameters::ReadParameters(Tuple &values, IOcaReader const &reader,
                                          bool allowMore) const
{
    constexpr unsigned int requested = CountOf<Tuple>();
    if (requested == 0) {
        return m_count == 0 && m_length == 0;
    }
    if (!CountMatches(requested, allowMore)) {
        return false;
    }
    unsigned int remaining = m_length;
    unsigned char const *cursor = m_buffer.get();
    bool ok = std::apply(
        [&](auto &...v) {
            [[maybe_unused]] auto unmarshal = [&](auto &value) {
                if constexpr (IsNull<decltype(value)>) {
                    return true;
                } else {
                    return UnmarshalValue(value, remaining, &cursor, reader);
                }
            };
            return (true && ... && unmarshal(v));
        },
        values);
    return ok && (allowMore || remaining == 0);
}
