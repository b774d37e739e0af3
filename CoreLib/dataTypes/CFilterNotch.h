#pragma once

#include "dataTypes/CEqFilterStream.h"
#include "dataTypes/CSingleBandFilter.h"

namespace quorvel::CoreLib::DataTypes {

// Notch filter; it has no gain of its own.
class STRUND_EXPORT CFilterNotch : public CSingleBandFilter
{
    Q_OBJECT

public:
    static const qint16 m_streamVersion;

    CFilterNotch() = default;
    // Starts with gain 0.0 and every value marked changed.
    CFilterNotch(quint16 band, double frequency, double quality, bool enabled);
    CFilterNotch(const CFilterNotch &other) = default;
    CFilterNotch &operator=(const CFilterNotch &other) = default;
    using CEqFilter::operator=;

    static void registerClass();

    int type() const override;
};

inline QDataStream &operator<<(QDataStream &stream, const CFilterNotch &filter)
{
    return CEqFilterStream::put(stream, filter);
}
inline QDataStream &operator>>(QDataStream &stream, CFilterNotch &filter)
{
    return CEqFilterStream::get(stream, filter);
}

} // namespace quorvel::CoreLib::DataTypes
