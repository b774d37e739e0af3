#pragma once

// CUsageList: use counts of values, for the most used one among several items.

#include <QHash>

namespace P7742::GUI::Views::RemoteView::Dock {

template<class T> class CUsageList
{
public:
    void append(const T &value) { m_counts[value] = m_counts.value(value, 0) + 1; }
    // The value counted most often; the first met in the hash's order among equal counts,
    // a default value when nothing was counted.
    T mostOftenUsed() const
    {
        T best = T();
        int bestCount = 0;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
            if (it.value() > bestCount) {
                best = it.key();
                bestCount = it.value();
            }
        }
        return best;
    }
    int count(const T &value) const { return m_counts.value(value, 0); }

private:
    QHash<T, int> m_counts;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
