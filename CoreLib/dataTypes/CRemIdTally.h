#pragma once

#include "strund_global.h"

#include <QHash>
#include <QMutex>

namespace quorvel::CoreLib::Tools {

// How many devices count under each remote id, for the check that finds one remote id in use
// more than once. A device layer gives each of its devices an Entry and moves it as the
// device changes; a device counts once at the most. Locked: the layers change their devices
// on their own threads. The mutex is taken last: nothing else is locked under it.
class STRUND_EXPORT CRemIdTally
{
public:
    // An entry's remote id when the device counts under none.
    static constexpr int NoRemId = -1;

    // One device's place in a tally: the tally it counts in (none at first) and its remote id
    // there. Destroying it takes the device out. Not copied with the device.
    class STRUND_EXPORT Entry
    {
    public:
        Entry() = default;
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;
        ~Entry();

        // The device counts in `tally` (none: in no tally) under `remId` from now on.
        void set(CRemIdTally *tally, int remId);
        // The same tally, another remote id.
        void update(int remId) { set(m_tally, remId); }
        CRemIdTally *tally() const { return m_tally; }

    private:
        CRemIdTally *m_tally = nullptr;
        int m_remId = NoRemId;
    };

    CRemIdTally() = default;
    CRemIdTally(const CRemIdTally &) = delete;
    CRemIdTally &operator=(const CRemIdTally &) = delete;

    // How many remote ids count at least twice.
    int sharedCount() const;
    // How many devices count under each remote id that any counts under.
    QHash<quint16, int> counts() const;

private:
    // One entry moves from remote id `from` to `to` (either may be NoRemId).
    void move(int from, int to);
    // Adds delta (+1 or -1) to the remote id's count (under the mutex).
    void add(quint16 remId, int delta);

    mutable QMutex m_mutex;
    QHash<quint16, int> m_counts;
    int m_shared = 0;
};

} // namespace quorvel::CoreLib::Tools
