#pragma once

#include "COcaDeviceAddress.h"
#include "COcaDeviceIdent.h"

#include <QHash>

namespace quorvel::RemLib::OcaLib {

// Every device discovery reports now, by address key; owns its ident copies.
class TOLVAR_EXPORT CDevicesPresentList
{
public:
    using Table = QHash<unsigned int, COcaDeviceIdent *>;

    class CKeyIterator
    {
    public:
        CKeyIterator(Table *table, Table::iterator it)
            : m_table(table)
            , m_it(it)
        { }
        COcaDeviceIdent *ident() const { return m_it.value(); }
        unsigned int addressKey() const { return m_it.key(); }
        CKeyIterator &operator++()
        {
            ++m_it;
            return *this;
        }
        // Hash iterators only step forward: the previous position is found from the start.
        CKeyIterator &operator--()
        {
            Table::iterator previous = m_table->begin();
            for (Table::iterator it = previous; it != m_it; ++it) {
                previous = it;
            }
            m_it = previous;
            return *this;
        }
        bool operator==(const CKeyIterator &other) const { return m_it == other.m_it; }
        bool operator!=(const CKeyIterator &other) const { return m_it != other.m_it; }
        Table::iterator position() const { return m_it; }

    private:
        Table *m_table;
        Table::iterator m_it;
    };

    CDevicesPresentList() = default;
    ~CDevicesPresentList();
    CDevicesPresentList(const CDevicesPresentList &) = delete;
    CDevicesPresentList &operator=(const CDevicesPresentList &) = delete;

    // Overwrites a stored ident in place (its interface index kept), else stores a copy.
    void addDevice(COcaDeviceIdent ident, const COcaDeviceAddress &address);
    void removeDevice(const COcaDeviceAddress &address);
    bool contains(const COcaDeviceAddress &address) const;
    void clear();
    int count() const { return m_idents.size(); }
    const COcaDeviceIdent *ident(const COcaDeviceAddress &address) const
    {
        return m_idents.value(address.addressKey(), nullptr);
    }

    CKeyIterator beginKey() { return CKeyIterator(&m_idents, m_idents.begin()); }
    CKeyIterator endKey() { return CKeyIterator(&m_idents, m_idents.end()); }
    CKeyIterator constBeginKey() const
    {
        return CKeyIterator(&mutableTable(), mutableTable().begin());
    }
    CKeyIterator constEndKey() const { return CKeyIterator(&mutableTable(), mutableTable().end()); }
    CKeyIterator erase(CKeyIterator position);

private:
    // The iterator type is shared by both forms; the table is not changed through it.
    Table &mutableTable() const { return const_cast<Table &>(m_idents); }

    Table m_idents;
};

} // namespace quorvel::RemLib::OcaLib
