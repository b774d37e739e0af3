#pragma once

// CGatheredChanges: the facade's changed notices of amplifiers and their channels held while a
// slice of a device list is applied, and given back as one batch per type and changed members
// when the slice ends, so that the windows hear a slice's rows once instead of once per row.

#include "DataType.h"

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

    // A gathering begins; gatherings nest, the outermost end gives the batches back.
    void begin() { ++m_depth; }
    // True when the outermost gathering ended.
    bool end() { return m_depth > 0 && --m_depth == 0; }
    bool active() const { return m_depth > 0; }

    // Holds the notice when a gathering runs and the notice is of a kind held (an amplifier's
    // or a channel's change without an extra value); false when it must go out now.
    bool gather(DataType type, const QVariant &id, quint64 changes, const QVariant &extra);
    bool isEmpty() const { return m_batches.empty(); }
    // The held batches in the order of their first notice, each id in the order it came (an id
    // changed twice is there twice, as its notices were); the holder is empty afterwards.
    std::vector<Batch> take();

private:
    std::vector<Batch> m_batches;
    int m_depth = 0;
};

} // namespace P7742::Controller
