#pragma once

#include <QVarLengthArray>
#include <QtGlobal>

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

// The requests of one property still on the wire, by handle, each with its kind. A property
// has a few at a time: they are kept in place, in the order they were sent, with no table to
// allocate at the first request, no node per request, and nothing to free node by node when
// the property goes (a rig lists tens of thousands of properties).
template<typename Kind, int InPlace = 3> class TOcaHandleTable
{
public:
    struct Entry
    {
        quint32 handle;
        Kind kind;
    };

    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return m_entries.size(); }
    const Entry *begin() const { return m_entries.cbegin(); }
    const Entry *end() const { return m_entries.cend(); }

    // The kind of the handle; none when it is not listed.
    Kind value(quint32 handle, Kind none) const
    {
        const Entry *found = find(handle);
        return found != end() ? found->kind : none;
    }
    // Lists the handle, or gives a listed one its new kind.
    void insert(quint32 handle, Kind kind)
    {
        for (Entry &entry : m_entries) {
            if (entry.handle == handle) {
                entry.kind = kind;
                return;
            }
        }
        m_entries.append(Entry { handle, kind });
    }
    void remove(quint32 handle)
    {
        const Entry *found = find(handle);
        if (found != end()) {
            m_entries.erase(found);
        }
    }
    void clear() { m_entries.clear(); }
    // Takes out every entry that drop(entry) holds for, once for each in order, and keeps the
    // order of the rest; drop must leave the table alone.
    template<typename Drop> void removeIf(Drop drop)
    {
        int kept = 0;
        for (int i = 0; i < m_entries.size(); ++i) {
            if (!drop(m_entries.at(i))) {
                m_entries[kept++] = m_entries.at(i);
            }
        }
        m_entries.resize(kept);
    }

private:
    const Entry *find(quint32 handle) const
    {
        return std::find_if(begin(), end(),
                            [handle](const Entry &entry) { return entry.handle == handle; });
    }

    QVarLengthArray<Entry, InPlace> m_entries;
};

} // namespace quorvel::RemLib::OcaLib
