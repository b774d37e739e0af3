#pragma once

#include "OcaMapItem.h"
#include "OcaReadGuard.h"
#include "OcaValueTemplates.h"

#include <map>
#include <utility>

// Entries ordered by key, each key once; on the wire a uint16 count, then key and value of
// each entry in ascending key order.
template<typename K, typename V> class OcaMap : public IOcaMarshal
{
public:
    using Entries = std::map<K, V>;

    unsigned short GetCount() const { return static_cast<unsigned short>(m_entries.size()); }
    Entries const &GetEntries() const { return m_entries; }

    // An existing entry for the key stays unchanged.
    void Add(OcaMapItem<K, V> const &item) { m_entries.emplace(item.GetKey(), item.GetValue()); }
    void Remove(K const &key) { m_entries.erase(key); }
    void Clear() { m_entries.clear(); }

    bool operator==(OcaMap const &other) const { return m_entries == other.m_entries; }
    bool operator!=(OcaMap const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        writer.Write(GetCount(), cursor);
        for (auto const &entry : m_entries) {
            MarshalValue(entry.first, cursor, writer);
            entry.second.Marshal(cursor, writer);
        }
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        unsigned int size = writer.GetSize(GetCount());
        for (auto const &entry : m_entries) {
            size += GetSizeValue(entry.first, writer) + entry.second.GetSize(writer);
        }
        return size;
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        OcaReadGuard guard(bytesLeft, cursor);
        m_entries.clear();
        unsigned short count = 0;
        if (!reader.Read(bytesLeft, cursor, count) || !OcaCountFits<K>(count, bytesLeft)) {
            return false;
        }
        for (unsigned short i = 0; i < count; ++i) {
            K key = GetDefaultValue<K>();
            V value;
            if (!UnmarshalValue(key, bytesLeft, cursor, reader) ||
                !UnmarshalValue(value, bytesLeft, cursor, reader)) {
                m_entries.clear();
                return false;
            }
            m_entries.emplace(key, std::move(value));
        }
        return guard.Commit();
    }
    virtual OcaString ToString() const { return OcaCountText(GetCount()); }

private:
    Entries m_entries;
};
