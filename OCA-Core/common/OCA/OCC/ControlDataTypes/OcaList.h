#pragma once

#include "OcaReadGuard.h"
#include "OcaValueTemplates.h"

#include <algorithm>
#include <deque>
#include <type_traits>
#include <utility>
#include <vector>

// An ordered sequence of values; on the wire a uint16 count, then the items.
template<typename T> class OcaList : public IOcaMarshal
{
public:
    // bool items live in a deque so that GetItem can hand out real references.
    using Items = std::conditional_t<std::is_same<T, bool>::value, std::deque<T>, std::vector<T>>;

    OcaList() = default;
    OcaList(unsigned short count, T const *items)
        : m_items(items, items + count)
    { }

    unsigned short GetCount() const { return static_cast<unsigned short>(m_items.size()); }
    // No bounds check: index must be below GetCount().
    T const &GetItem(unsigned short index) const { return m_items[index]; }
    T &GetItem(unsigned short index) { return m_items[index]; }
    Items const &GetItems() const { return m_items; }

    void Add(T const &item) { m_items.push_back(item); }
    void Insert(unsigned short index, T const &item)
    {
        m_items.insert(m_items.begin() + std::min<std::size_t>(index, m_items.size()), item);
    }
    void RemovePosition(unsigned short index)
    {
        if (index < m_items.size()) {
            m_items.erase(m_items.begin() + index);
        }
    }
    void RemoveElement(T const &item)
    {
        auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found != m_items.end()) {
            m_items.erase(found);
        }
    }
    bool Contains(T const &item) const
    {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
    }
    void Clear() { m_items.clear(); }
    void Reserve(unsigned short count)
    {
        if constexpr (!std::is_same<T, bool>::value) {
            m_items.reserve(count);
        }
    }

    // Items compare with their own operator== (floats exactly).
    bool operator==(OcaList const &other) const { return m_items == other.m_items; }
    bool operator!=(OcaList const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        writer.Write(GetCount(), cursor);
        OcaMarshalItems(m_items, cursor, writer);
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        return writer.GetSize(GetCount()) + OcaItemsSize(m_items, writer);
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        OcaReadGuard guard(bytesLeft, cursor);
        m_items.clear();
        unsigned short count = 0;
        if (!reader.Read(bytesLeft, cursor, count) || !OcaCountFits<T>(count, bytesLeft)) {
            return false;
        }
        Reserve(count);
        for (unsigned short i = 0; i < count; ++i) {
            T item = GetDefaultValue<T>();
            if (!UnmarshalValue(item, bytesLeft, cursor, reader)) {
                m_items.clear();
                return false;
            }
            m_items.push_back(std::move(item));
        }
        return guard.Commit();
    }
    virtual OcaString ToString() const { return OcaCountText(GetCount()); }

private:
    Items m_items;
};
