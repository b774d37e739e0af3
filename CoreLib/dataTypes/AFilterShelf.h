#pragma once

#include "dataTypes/CEqFilterStream.h"
#include "dataTypes/CSingleBandFilter.h"

namespace quorvel::CoreLib::DataTypes {

// Shelving filter: frequency, gain and order; it occupies two bands.
class STRUND_EXPORT AFilterShelf : public CSingleBandFilter
{
    Q_OBJECT

public:
    static const qint16 m_streamVersion;

    AFilterShelf() = default;
    AFilterShelf(quint16 band, double frequency, double gain, quint8 order, bool enabled,
                 bool markChanged);
    AFilterShelf(const AFilterShelf &other) = default;
    AFilterShelf &operator=(const AFilterShelf &other) = default;
    using CEqFilter::operator=;

    quint16 bandConsumption() const override;
    int type() const override = 0;
};

inline QDataStream &operator<<(QDataStream &stream, const AFilterShelf &filter)
{
    return CEqFilterStream::put(stream, filter);
}
inline QDataStream &operator>>(QDataStream &stream, AFilterShelf &filter)
{
    return CEqFilterStream::get(stream, filter);
}

} // namespace quorvel::CoreLib::DataTypes
