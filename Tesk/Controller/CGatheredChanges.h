#pragma once

// CGatheredChanges: the facade's changed notices of amplifiers and their channels held while a
// slice of a device list is applied, and given back as one batch per type and changed members
// when the slice ends, so that the windows hear a slice's rows once instead of once per row.
// A project's open holds the same across the adds of amplifiers and channels that come
// meanwhile: one list of amplifiers and one of channels per kind of change for each part.

#include "DataType.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace P7742::Controller {

class CGatheredChanges
{
public:
    struct Batch
    {
        DataType type;
        quint64 changes;
        QVariantList ids;
    };

    // What a gathering holds: a slice's amplifier and channel changes, or (a project's open)
    // the same, letting the adds of amplifiers and channels pass.
    enum Scope : int { GS_Slice = 0, GS_DeviceRecords = 1 };
    // What a notice that is not held does to the held ones.
    enum Notice : int { N_Added, N_Changed, N_Removal };

    // A gathering begins; gatherings nest (of either scope, a slice's scope holding for both),
    // the outermost end gives the batches back.
    void begin(Scope scope = GS_Slice) { ++m_depth[scope]; }
    // True when the outermost gathering ended.
    bool end(Scope scope = GS_Slice);
    bool active() const { return m_depth[GS_Slice] > 0 || m_depth[GS_DeviceRecords] > 0; }

    // Holds the notice when a gathering runs and the notice is of a kind held (an amplifier's
    // or a channel's change without an extra value); false when it must go out now.
    bool gather(DataType type, const QVariant &id, quint64 changes, const QVariant &extra);
    // Whether a notice of type that is not held goes out before the held ones: a device
    // property's always; in an open's gathering (no slice's inside it), the adds of amplifiers
    // and channels (an added one has no held change). Any other notice, a channel's change with
    // an extra value among them, has the held ones go first.
    bool passes(DataType type, Notice notice) const;
    bool isEmpty() const { return m_batches.empty(); }
    // The held batches in the order of their first notice, each id in the order it came (an id
    // changed again is there again, unless every member of its later change waits for it
    // already: the windows read the record when they hear it, after both changes, so it is held
    // once); the holder is empty afterwards.
    std::vector<Batch> take();

private:
    std::vector<Batch> m_batches;
    // The members each held id waits with so far, over all its batches: amplifiers [0] and
    // channels [1], by the id's text.
    QHash<QString, quint64> m_waiting[2];
    int m_depth[2] = { 0, 0 };
};

} // namespace P7742::Controller
