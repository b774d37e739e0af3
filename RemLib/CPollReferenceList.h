#pragma once

#include <QtGlobal>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace quorvel::RemLib {

// A remote module's poll reference list: the reference counts of every monitored property by
// its object key. The keys of each device are held apart as well (the module's deviceOf tells
// the device part of a key), so that a device's entries go or move without a scan of the
// whole rig; every change goes through this class, which keeps the two in step.
//
// An entry's counts live in its table node (a node never moves while it is listed, so a
// pointer to them stays good until the entry is erased), and a device's keys in one vector:
// a property monitored costs one allocation of the table, not three.
template<typename Info>
class CPollReferenceList
{
public:
    // An entry's counts, reached as through a pointer (entry->monitorCount, *entry, get()).
    class CEntry
    {
    public:
        Info *operator->() { return &m_info; }
        const Info *operator->() const { return &m_info; }
        Info &operator*() { return m_info; }
        const Info &operator*() const { return m_info; }
        Info *get() { return &m_info; }
        const Info *get() const { return &m_info; }

    private:
        Info m_info {};
    };

    using Table = std::unordered_map<quint64, CEntry>;
    using iterator = typename Table::iterator;
    using const_iterator = typename Table::const_iterator;
    using DeviceOf = quint64 (*)(quint64 key);

    explicit CPollReferenceList(DeviceOf deviceOf)
        : m_deviceOf(deviceOf)
    { }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }

    iterator find(quint64 key) { return m_entries.find(key); }
    const_iterator find(quint64 key) const { return m_entries.find(key); }

    // The entry of key; a new one with zero counts when there was none.
    iterator insert(quint64 key)
    {
        auto [it, added] = m_entries.try_emplace(key);
        if (added)
            m_keysOfDevice[m_deviceOf(key)].push_back(key);
        return it;
    }

    iterator erase(iterator it)
    {
        forget(it->first);
        return m_entries.erase(it);
    }

    // The keys of the device's entries, in no particular order.
    std::vector<quint64> keysOfDevice(quint64 device) const
    {
        const auto held = m_keysOfDevice.find(device);
        if (held == m_keysOfDevice.end())
            return {};
        return held->second;
    }

    // Removes every entry of the device; the number removed.
    int eraseDevice(quint64 device)
    {
        const auto held = m_keysOfDevice.find(device);
        if (held == m_keysOfDevice.end())
            return 0;
        for (const quint64 key : held->second)
            m_entries.erase(key);
        const int removed = int(held->second.size());
        m_keysOfDevice.erase(held);
        return removed;
    }

    // The entry of from goes to the key to (nothing when from has none or they are one).
    // Where to holds an entry already, replace decides which one stays: the moved one, or the
    // one held (and the moved one is dropped).
    void move(quint64 from, quint64 to, bool replace)
    {
        if (from == to)
            return;
        const auto source = m_entries.find(from);
        if (source == m_entries.end())
            return;
        const CEntry entry = source->second;
        erase(source);
        const auto target = m_entries.find(to);
        if (target == m_entries.end())
            insert(to)->second = entry;
        else if (replace)
            target->second = entry;
    }

    void clear()
    {
        m_entries.clear();
        m_keysOfDevice.clear();
    }

private:
    void forget(quint64 key)
    {
        const auto held = m_keysOfDevice.find(m_deviceOf(key));
        if (held == m_keysOfDevice.end())
            return;
        // A device holds a few dozen keys: a walk of its vector is cheaper than a set's node.
        std::vector<quint64> &keys = held->second;
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found != keys.end()) {
            *found = keys.back();
            keys.pop_back();
        }
        if (keys.empty())
            m_keysOfDevice.erase(held);
    }

    DeviceOf m_deviceOf;
    Table m_entries;
    std::unordered_map<quint64, std::vector<quint64>> m_keysOfDevice;
};

} // namespace quorvel::RemLib
